#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <vector>

namespace app {

// The level-pack page: one pack per row of st_level_pack, opened at the row's player level,
// first free and then once more for `buy_diamond`. The server's two 32-bit sets (bit k-1 for
// row k) say which free packs were taken and which repeats were bought; a successful claim
// sets the row's bit in the activity's data so the red dot and later openings follow it.
class Activity_5 : public ActivityPage {
 public:
  enum Kind { kFree = 1, kRepeat = 2 };
  static constexpr int kTrackedRows = 32;

  // Rows 1 to count of a 32-bit set, and back; rows past 32 read and write nothing.
  static std::vector<int> GetStatus(std::uint32_t bits, int count);
  static std::uint32_t GetStatusValue(const std::vector<int>& rows);
  // The row the page opens on for a player level over the rows' levels (in table order).
  static int startingRow(int playerLevel, const std::vector<int>& levels);

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnExit() override;

  int row() const { return configId_; }
  void step(int delta);
  void receive();

 private:
  int rows() const;
  int playerLevel() const;

  ActivityData* data_ = nullptr;
  int type_ = 5;
  int configId_ = 1;
  int tag_ = kFree;
  int claimKind_ = kFree;  // the claim sent last, and its row
  int claimRow_ = 0;
  std::vector<int> received_, bought_;
  std::vector<RewardInfo> rewards_;
  UiMap map_;
};

}  // namespace app
