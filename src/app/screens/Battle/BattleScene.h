#pragma once

#include "app/records/Battle/BattleStatistics.h"
#include "app/records/Battle/BattleStories.h"
#include "app/roads/SceneView.h"
#include "app/screens/Battle/BattleHeroesLayer.h"

#include "fight/BattleController.h"
#include "fight/FightPack.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class BattleUILayer;
class CFightData;
class StoryNode;
struct BattleServices;

// The scene every battle is shown in. It creates the client's copy of the battle engine from
// the hand-over record, asks it for one step at a time and plays each step's packs on the
// battlefield before it asks for the next: the packs before the step's first skill at once,
// the skill paced by its animation, a follow-up skill held until the first caster walked back.
// The presentation never changes what the engine computes. At the end of a wave it brings in
// the next one; at the end of the battle it shows the ending of the battle kind, whose outcome
// for live battles is the server's star list, and returns home.
class BattleScene : public SceneView, public BattlePlaybackHost {
 public:
  static constexpr float kStartPaoqiuTime = 2;
  static constexpr float kStartMoveDis = 512;
  static constexpr float kNextMoveTime = 3;
  static constexpr float kNextMoveDis = 512;
  static constexpr float kBattleOverDelay = 2;
  static constexpr float kNextWaveDelay = 1;
  static constexpr float kShakeStrength = 15;
  // The pet that speaks its ball skill: two lines, the second this long after the first.
  static constexpr int kVoicedBallPet = 6016;
  static constexpr float kBallVoiceGap = 1.2f;
  // The walk-in time, shared by all battle scenes: 3, or 0 in the first tutorial battle.
  static float START_MOVE_TIME;
  static constexpr const char* kHomeScene = "HomeScene";
  static constexpr const char* kStrategyScene = "StrategyScene";
  static constexpr const char* kGuildScene = "GuildScene";
  // Where a test battle of the bench goes back to (the ordinary kind has no screen of its own).
  static constexpr const char* kTestBenchScene = "TestBattleScene";
  static constexpr const char* kTimeScaleKey = "Time_Scale";

  BattleScene(MyApp& app, std::string name);
  ~BattleScene() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;

  void starBattleEx();
  void starBattle();
  void updateLogic();
  void playUntilSkill(float delaySeconds) override;
  std::pair<int, int> playNextData(float delaySeconds, int mandatoryPos) override;
  void playSkill();
  void doNextAction();
  void skillFinished() override;
  double playbackSpeed() const override;
  void goNextFight();
  // The endings. `endBattleWin` and `battleLose` take the way of the stage: the strategy
  // hub's reports with their result popups, or the common result. The common result (also
  // where the skip button leads): the engine runs out without playback, the server's result is
  // shown. Watched battles end on `VideoOver`, with the two-sided result when the record names
  // both players. Only the first ending of a battle is carried out.
  void endBattleWin();
  void battleWin(int star);
  void battleLose();
  void toldServerRet(int star);
  void PKOver();
  void showWin();
  void showLose();
  void VideoOver(bool win);
  void assaultBattleOver(bool userLeave);
  void towerBattleOver(bool userLeave);
  void spaceCrackBattleOver(int star);
  // The screen the battle kind returns to (home when that screen is not in the client).
  void backHome();
  void backToStrategyLayer();
  void stopLogic() { running_ = false; }
  void userLeave();
  void shakeEffect(float seconds) override;
  void openPause();

  // The openings and closings of the first tutorial battle. `showGauntlet` shows the picture
  // story (true) in that battle only; `showPH` the closing picture, then the tutorial
  // dialogues 121 to 126, each started when the previous one is tapped away, then naming.
  bool showGauntlet();
  // The boss of a campaign stage not cleared yet: the aim mark on it, then its presentation;
  // the first step follows when the presentation is closed. Records the pet met in the stage
  // for the handbook button. False (the intro goes on by itself) when there is no boss.
  bool ShowBossDes();
  // The pet met in this stage, shown again from the HUD's handbook button.
  void ShowHandBookheroes();
  void skipGauntlet();
  void showPH();
  void checkGuide();

  // The story: before each step (false: a text holds the loop or the story ended the battle)
  // and at the end of a wave (the wave's closing rows, then `then`).
  bool checkStory();
  // A story fighter's figure comes in or goes (when its record carries the mark); the step
  // goes on at once.
  void showEnterHeroStory(const StoryRow& row);
  void showLeaveHeroStory(const StoryRow& row);
  void showEndStory(std::function<void()> then);
  // The battle's one story overlay, made on first need over the HUD.
  StoryNode& getStoryNode();
  void checkHolyCup(const fight::FightPack& pack);
  void storyForcedEnd();
  static constexpr const char* kNamingScene = "SpaceScene";
  static constexpr std::int64_t kFirstClosingStep = 121;
  static constexpr std::int64_t kLastClosingStep = 126;
  static constexpr std::int64_t kStepAfterClosing = 7;

  bool running() const { return running_; }
  bool refused() const { return refused_; }
  bool ended() const { return ended_; }
  int logicResult() const { return logicResult_; }
  int sceneIndex() const { return sceneIndex_; }
  int totalRound() const { return totalRound_; }
  // The round the field has begun (0 until the first step after the entrance).
  int currentRound() const { return currentRound_; }
  fight::BattleController* battle() { return battle_.get(); }
  BattleHeroesLayer* heroesLayer() { return heroes_.get(); }
  BattleUILayer* uiLayer() { return ui_.get(); }
  // The packs handed to the battlefield, one list per wave, in order.
  const std::vector<std::vector<fight::FightPack>>& handedWaves() const { return handed_; }
  // Every pack the engine emitted, one list per wave (skipped steps included).
  const std::vector<std::vector<fight::FightPack>>& engineWaves() const { return emitted_; }
  bool ballPauseActive() const { return ballPause_; }
  const BattleStatistics& statistics() const { return statistics_; }

 private:
  void refuse(const std::string& reason);
  // The story stage's rows: the battle's copy, its fighters handed to the record; once per start.
  void initStory();
  bool buildEngine();
  void addAvatars();
  // A boss wave of a developer's replay shows its boss's strips on the HUD.
  void attachBossStrips();
  std::vector<fight::FightPack> takeEnginePacks();
  void showPack(const fight::FightPack& pack, bool isMandatory, bool played = true);
  void castBallSkill(const fight::FightPack& pack, BattleHeroNode* caster);
  void ballSkillPause(const fight::FightPack& pack);
  void playBallSkillVoice();
  void battleEnded();
  void finalWin();
  bool nextWave();
  int nextWaveMode() const;
  void runEngineToEnd();
  void keepBattleLog();
  void setTimeScale(double scale);
  void showReplayResult(bool win);
  // Holds the battlefield at speed 1 while a pet is presented; `then` once it is closed (at
  // once when the client cannot present it).
  void presentPet(std::int64_t heroId, std::function<void()> then);
  void sendReport(std::uint32_t cmd, const google::protobuf::Message& request);
  int ourLivingCount() const;
  int stageId() const;
  int kind() const;

  BattleServices& services_;
  CFightData& fight_;
  std::unique_ptr<fight::BattleController> battle_;
  std::shared_ptr<const fight::BattleTables> tables_;
  std::shared_ptr<engine::Node> shakeNode_;
  std::shared_ptr<BattleHeroesLayer> heroes_;
  std::shared_ptr<BattleUILayer> ui_;
  std::deque<fight::FightPack> nextDatas_;
  std::vector<std::vector<fight::FightPack>> handed_;
  std::vector<std::vector<fight::FightPack>> emitted_;
  int sceneIndex_ = 1;
  int currentRound_ = 0;
  int totalRound_ = 20;
  int logicResult_ = 1;
  bool running_ = false;
  bool refused_ = false;
  bool ended_ = false;
  bool isExiting_ = false;
  bool ballPause_ = false;
  bool waveQueued_ = false;  // a won wave's successor is in the record, not yet in the engine
  float shakeTime_ = 0;
  std::shared_ptr<engine::Node> gauntlet_;
  BattleStories storys_;
  std::shared_ptr<StoryNode> storyNode_;
  bool gauntletDone_ = false;
  int pendingDisplays_ = 0;
  bool finishWhenShown_ = false;
  BattleStatistics statistics_;
};

// The battle scene by name and the battle starts that enter it.
void registerBattleViews();

}  // namespace app
