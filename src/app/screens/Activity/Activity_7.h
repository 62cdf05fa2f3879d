#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include <array>
#include <string>
#include <vector>

namespace app {

// The open-server fund page: bought once (VIP 2 or more), then a diamond amount at each of six
// player levels. Row n of the fund table (by level) is claim bit n - 1 of `fund_reward`.
class Activity_7 : public ActivityPage {
 public:
  static constexpr int kRows = 6;
  static constexpr int kTotal = 10000;
  static constexpr int kLevels[kRows] = {10, 25, 35, 45, 55, 60};
  // The claim bit (0 to 5) of a fund level; -1 when the level has none.
  static int bitOfLevel(int level);

  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnExit() override;

  const std::vector<UiMap>& cells() const { return cells_; }

 private:
  struct FundRow {
    int level = 0;
    long long diamond = 0;
  };
  void UpDataScrollView();
  void SetCellData(UiMap& cell, const FundRow& row, bool claimed);
  bool bought() const;

  ActivityData* data_ = nullptr;
  int viplevel_ = 0;
  std::array<bool, kRows> clicktable_{};
  std::vector<FundRow> fundTable_;
  int tag_ = 0;
  UiMap map_;
  std::vector<UiMap> cells_;
  std::string vipFormat_, leftFormat_, takenFormat_;
};

}  // namespace app
