#pragma once

#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/Battle/BattleResultSources.h"
#include "app/screens/kit/UILayer.h"

#include "engine/scene/TimerHandle.h"

#include "fight/ResultDetail.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ArmatureNode;
class Text;
}  // namespace engine

namespace app {

// What the battle scene hands the victory screen: the stars the server decided (their count
// and which conditions were met), the rewards, the expected experience and gold.
struct VictoryRecord {
  int star = 0;
  std::vector<StarEntry> star_result;
  std::vector<RewardInfo> rewards;
  std::int64_t nExp = 0;
  std::int64_t nGlod = 0;
};

// The engine's final detail of a daily stage with the number of rounds fought.
struct VictoryDetail {
  fight::ResultDetail detail;
  int nRound = 0;
};

// The victory screen over the battlefield. It shows what the server granted before the battle,
// revealed in timed steps by battle kind (stage, arena, robbing, daily, counter-attack, raider,
// tower, world boss), switches to the victory music, and once the reveal is complete fires
// `QelEvent.BattleExit` on a tap. A tap on a shown reward icon opens the item information popup
// instead. It sends nothing and changes no record.
class BattleSuccessLayer : public UILayer {
 public:
  static constexpr const char* kLayout = "TollgateUIall/win";
  // Every delay of every reveal is a multiple of it.
  static constexpr float EACH_DELAY = 0.1f;
  static constexpr int kTitleTag = 765;
  static constexpr int kStarTag = 843;
  static constexpr int kStageCells = 6;
  static constexpr int kDailyCells = 2;
  static constexpr const char* kWorldBossIcon = "UI/icon/daoju/39013.png";

  BattleSuccessLayer(VictoryRecord wininfo, std::optional<VictoryDetail> detail, BattleResultSources sources);

  // The reveal the battle kind chose ("showReward", "showRewardPVP", ...).
  const std::string& reveal() const { return reveal_; }
  bool isOver() const { return isOver_; }
  // The level bar's per-frame fill is still running.
  bool levelBarRunning() const { return static_cast<bool>(barTimer_); }

  // The evaluation line i (1 to 3) of a stage.
  std::string getEvaluationDes(int i) const;
  // What the player achieved on a daily stage of that result type.
  std::string getDailyTollgateDes(int resultType) const;

 private:
  // The layout, the player figure, the kind's panel shown and the others' hidden, the tap that
  // leaves.
  void frame(const char* reveal, const char* panel, std::initializer_list<const char*> hiddenPanels);
  // The title movement, then the kind's first step two steps after it completes.
  void titleThen(const char* movement, std::function<void()> firstStep);
  void showAt(const char* name, float seconds);
  void showAt(engine::Node* node, float seconds);
  void after(float seconds, std::function<void()> step);
  // Fills cell i (1-based) for reward i, hidden, for as many rewards as there are cells; the
  // rest are logged and not shown.
  int prepareCells(const std::string& pattern, int cells);
  void showCells(const std::string& pattern, int filled);
  void prepareExpRows();
  void prepareLevelTexts();
  void finalStep(bool levelBar);
  void runLevelBar();
  void showCurrentRecord();

  void showRival(engine::Text& name, const char* table);
  void showReward();
  void showRewardPVP();
  void showRewardRob();
  void showRewardDaily();
  void showRewardFightBack();
  void showRewardRockets();
  void showRewardTower();
  void showRewardWorldboss();
  // The panel of daily, counter-attack and raider results; `third` shows the third line too.
  void dailyFrame(const char* reveal, const char* title, bool third);

  bool iselite() const;
  bool isYCelite() const;

  VictoryRecord wininfo_;
  std::optional<VictoryDetail> detail_;
  BattleResultSources sources_;
  std::string reveal_;
  bool isOver_ = false;
  bool snapshot_ = false;
  std::int64_t playerGetExp_ = 0;
  int snapshotLevel_ = 0;
  std::int64_t snapshotExp_ = 0;
  std::int64_t playerExpMax_ = DEFAULT_MAX_EXP;
  std::optional<ExpBarFill> fill_;
  engine::TimerHandle barTimer_;
};

}  // namespace app
