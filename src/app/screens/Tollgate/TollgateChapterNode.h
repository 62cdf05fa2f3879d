#pragma once

#include "app/records/Tollgate/MapPathTable.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class DyTollgate;

// The map of one main-line chapter: the scrolling background with its stage buttons and stage
// chests and, on the chapter the player is playing, the avatar that stands on the last stage
// won and walks the chapter's path table to the stage or chest the player picks. The end of a
// walk opens the stage dialog or the chest. Every touch-lock hold taken for a walk or a chest
// is released on every reply, success or error.
class TollgateChapterNode : public engine::Node {
 public:
  static constexpr int kViewWidth = 1200;
  static constexpr int m_MapMaxW = 1800;

  explicit TollgateChapterNode(int chapterId);
  ~TollgateChapterNode() override;

  void jumpToRight();
  void chooseTollgate(int i);
  // Walks the entry `tenths` (a key in tenths: 21 is 2.1).
  void moveSp(int tenths, bool isMoveOpenBox);
  void sendPKTollgate(int i);
  void openGetExtraReward(int stage, bool isMoveOpenBox);
  void openExtraReward(int stage);
  static int getMapX(int x) { return mapScrollOffsetFor(x); }
  int getTollgateId(int i) const;
  void checkGuide();
  // A login that finds a chapter's boss won at its challenge's saved step moves the step on
  // past the win; true when it did.
  bool resumeAfterWonBoss(double& step);

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // What tests look at.
  int positionTenths() const { return position_; }
  bool isWalking() const { return bisMoveSP; }
  bool isClaiming() const { return bisGetBoxRewarding; }
  bool isDialogOpen() const { return isopenMessage; }
  bool showsAvatar() const;
  engine::Node* avatar() const { return avatar_.get(); }
  const std::string& pose() const { return pose_; }
  static std::shared_ptr<engine::Node> makeAvatar(bool boy);
  // The icon animation node of a stage button (tag 100 in its monster panel); null without one.
  static engine::Node* stageIcon(engine::Node& button);
  int stageButtons() const { return buttons_; }
  UiMap& ui() { return ui_; }

 private:
  void buildButtons();
  void buildChests();
  void placeAvatar();
  void walkSegment(const MapPathEntry& entry, std::size_t p, bool isMoveOpenBox);
  void arrive(bool isMoveOpenBox);
  void onChestOpened(int stage);
  void onChestReply(int ret, const std::vector<struct RewardInfo>& rewards);
  void releaseHolds();
  void setMoveSp(int code);
  void setStandSp(int code);
  // Plays the avatar's pose when it changes (every pose loops).
  void playPose(const std::string& pose);
  bool guarded() const;
  bool currentUnfinished() const;
  void CreatePass(engine::Node& button, int stars, int iconType);

  int chapter = 0;
  int buttons_ = 0;
  int firstLair_ = 0;
  int position_ = 0;  // CurrTollgateIndex in tenths
  bool isAllPass = false;
  bool bisMoveSP = false;
  bool bisGetBoxRewarding = false;
  bool isopenMessage = false;
  bool isDirectlyOpenBox = false;
  int nOpenExtraReward_id = 0;
  int openableChestStage_ = 0;
  engine::Node* onlyCanUseBoxAnimation = nullptr;
  // The stage chest whose claim awaits its reply: its mark and picture before it looked claimed.
  struct ClaimedChest {
    int stage = 0;
    int mark = -1;
    std::string image;
  };
  std::optional<ClaimedChest> claiming_;
  void undoChestClaim(const ClaimedChest& claim);
  // Touch-lock holds this map took and has not released yet (a tutorial overlay may have let
  // them go already).
  std::vector<std::shared_ptr<TouchLock::Guard>> holds_;
  std::optional<MapPathTable> paths_;
  UiMap ui_;
  std::shared_ptr<engine::Node> avatar_;
  std::string pose_ = "ce_stand";
  bool avatarStarted_ = false;
  std::function<void()> stopReply_;
  std::function<void()> stopGuide_;
};

}  // namespace app
