#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <string>

namespace app {

class CFightData;

// The two-sided result of the strategy hub's player battles (melee arena, guild battle, mine
// robbing): who won on each side, both players' names, in the melee arena their levels and
// score changes, and per fighter of both lineups three bars (healing done, damage dealt,
// damage taken), each relative to the best value of the battle. A plain layer: no dim, no
// touch swallowing. Its confirm button goes to the mode's screen through `navigate`.
class ReplayResultLayer : public engine::Node {
 public:
  static constexpr const char* kLayout = "StrategyUIall/StrategyUIView_Daluandou_fightResult";
  static constexpr const char* key_behurt = "bear";
  static constexpr int kRows = 5;
  struct Stat {
    double cure = 0;
    double hurt = 0;
    double bear = 0;
  };
  using Stats = std::map<std::string, Stat>;  // by fighter position as text, "1" to "6"
  struct Scores {
    int left = 0;
    int right = 0;
  };

  ReplayResultLayer(bool win, const Stats& our, const Stats& peer, const CFightData& fight, Scores scores,
                    std::function<void(int navigationId)> navigate);

  void initData(const Stats& our, const Stats& peer);
  void setCell(engine::Node& row, const Stat& data, std::int64_t heroId, int advance);

  double max_cure = 0;
  double max_hurt = 0;
  double max_behurt = 0;
  UiMap& uimap() { return uimap_; }

  // The screen the confirm button leads to for a kind of player battle (Define::PVP_TYPE).
  static int navigationFor(int pvpType);
  // "+12" for a gain or none, "-8" for a loss.
  static std::string scoreText(int change);

 private:
  void fillSide(const Stats& stats, int camp, const char* rowPrefix, const CFightData& fight);

  UiMap uimap_;
};

}  // namespace app
