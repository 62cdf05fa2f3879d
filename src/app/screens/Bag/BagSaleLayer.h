#pragma once

#include "app/records/DataCenter/BagData.h"
#include "app/screens/kit/UILayer.h"
#include "pro_item.pb.h"

#include <google/protobuf/message.h>

#include <cstdint>

namespace app {

// Sells a chosen count (1 to the stack) of one bag entry for its unit price. Plus and minus
// repeat while held; the popup stays until the server answers, closing on success (after the
// sale event and one toast per reward) and keeping its count on a refusal.
class BagSaleLayer : public UILayer {
 public:
  static constexpr float kRepeatSeconds = 0.5f;

  explicit BagSaleLayer(ItemData entry);

  std::int64_t count() const { return select_num_; }
  void step(int delta);
  void sellAll();
  void sell();

 private:
  void refresh();
  void hold(engine::Node* button, int delta);
  void onReply(const pro_item::SSaleItem* msg);

  ItemData item_data_;
  std::int64_t select_num_ = 1;
  std::int64_t price_ = 0;
  int holding_ = 0;
  float held_ = 0;
};

}  // namespace app
