#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/UILayer.h"

#include <array>
#include <vector>

namespace app {

class DyTollgate;

// The earlier popup of a chapter's three star chests: a page per chest with its rewards, the
// chapter's stars against the chest's threshold and a claim button. Claimed chests are kept as
// the bits of the chapter record's older mask. No screen opens it.
class ChapterRewardLayer : public UILayer {
 public:
  static constexpr std::array<int, 3> kThresholds{6, 12, 18};
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kPageWidth = 500;

  ChapterRewardLayer(DyTollgate& tollgate, int chapterId);

  // Shows page `index` (clamped to 1..3), sliding to it.
  void setRewardIndex(int index);
  void close();

  int currentIndex() const { return cur_index_; }
  int stars() const { return stars_; }

  void onEnter() override;
  void onExit() override;

 private:
  void buildPages();
  void claim();
  void onClaimed(int ret);
  void refreshPage();
  int firstPage() const;

  DyTollgate& tollgate_;
  int chapter_ = 0;
  int stars_ = 0;
  int cur_index_ = 1;
  bool sliding_ = false;
  std::array<std::vector<RewardInfo>, 3> rewards_;
  std::function<void()> stopListening_;
};

}  // namespace app
