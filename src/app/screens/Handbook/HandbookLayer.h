#pragma once

#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/UILayer.h"

#include <memory>

namespace app {

// The older handbook on four career tabs, in one of two kinds: the recommended lineups of the
// career (six heads, the main pet always in place 5, how many of them the player owns), or the
// career's collectable pets in quality blocks with collection counts.
class HandbookLayer : public UILayer {
 public:
  enum class Kind { Handbook = 1, Recommend = 2 };
  static constexpr int kFirstCareer = 3;

  static std::shared_ptr<HandbookLayer> showRecommend();
  static std::shared_ptr<HandbookLayer> showhandbook();
  explicit HandbookLayer(Kind kind);

  int career() const { return career_; }
  void selectCareer(int career);
  int blocks() const { return blocks_; }

 private:
  void buildRecommend();
  void buildHandbook();

  Kind kind_;
  int career_ = 0;
  int blocks_ = 0;
  ImageCheckBox::GroupPtr tabs_;
};

}  // namespace app
