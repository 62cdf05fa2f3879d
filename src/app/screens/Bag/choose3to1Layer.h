#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <map>
#include <vector>

namespace app {

class ConfigData;

// What the choose-one popup decides on its own.
namespace choose_one {

struct Choice {
  int sub_id = 0;
  int item_type = 0;  // an Item_Type value
  std::int64_t item_id = 0;
  std::int64_t number = 0;
};
// The choices of a choice prop, by their number within the prop's list (rows without one count
// in list order from 1), at most four.
std::vector<Choice> choicesOf(const ConfigData& config, std::int64_t propId);
// Tapping a choice's box: the only ticked one, or none when it was ticked already.
inline int toggle(int chosen, int tapped) { return chosen == tapped ? 0 : tapped; }

enum class Claim { LevelTooLow, NoChoice, Nothing, Send };
// The newcomer gift waits for its level; then a choice and a count above 0 are needed.
Claim claim(bool newcomerGift, int level, int neededLevel, int chosen, std::int64_t count);

}  // namespace choose_one

// The choose-one-reward popup of a choice prop: up to four rewards with a tick box each, one of
// which the player picks, and the count of props to open with it.
class choose3to1Layer : public UILayer {
 public:
  static constexpr int kSlots = 4;

  explicit choose3to1Layer(std::int64_t propId);
  std::int64_t propId() const { return propId_; }

  void choose(int subId);
  void step(std::int64_t delta);
  void claim();

  int curSeleReward() const { return curSeleReward_; }
  std::int64_t curSeleNumber() const { return curSeleNumber_; }

 private:
  void showCount();
  void preview(const choose_one::Choice& choice);

  std::int64_t propId_;
  std::vector<choose_one::Choice> rewards_;
  std::map<int, engine::Node*> boxes_;  // sub id -> tick box
  int curSeleReward_ = 0;
  std::int64_t curSeleNumber_ = 1;
  std::int64_t item_number_Max_ = 0;
};

}  // namespace app
