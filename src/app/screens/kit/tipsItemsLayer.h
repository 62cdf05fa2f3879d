#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>

namespace app {

// The item information popup opened by a tap on a cell: the item's cell, name in its quality
// colour, description and owned count; or, for a prop that opens into several rewards, the
// list of what it holds. Only its button closes it.
class tipsItemsLayer : public UILayer {
 public:
  // `kind` is a bag kind, or the table index 1-8 of one (another number reads as an item).
  static std::shared_ptr<tipsItemsLayer> showToRunningScene(std::int64_t itemId, int kind);
  tipsItemsLayer(std::int64_t itemId, int kind);

  void close();
  bool isContentsView() const { return contents_; }

 private:
  void update_1(std::int64_t itemId, int kind);
  void update_2(std::int64_t itemId);
  void closeBy(const char* buttonName);
  bool contents_ = false;
  bool closing_ = false;
};

}  // namespace app
