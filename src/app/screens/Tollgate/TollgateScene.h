#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace app {

class TollgateChapterNode;

// The campaign map: one main-line chapter at a time (its map node), the chapter's name with its
// title intro, the three star chests and the claim-all button, the previous and next chapter,
// the chapter carousel and the shortcuts to the star ranking, rockets, world boss and handbook.
class TollgateScene : public SceneView {
 public:
  static constexpr float kIntroSeconds = 1.0f;
  // The name shrinks to this share of its intro size as it reaches its plate.
  static constexpr float kNameShrink = 0.4f;
  static constexpr float kTitleShownSeconds = 60.0f;
  static constexpr float kShortcutX = -88;
  static constexpr float kShortcutStep = 110;

  TollgateScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void changeChapter(int chapterId, bool notShowYun = false);
  void autoOpen(int tollgateId);
  void updataBox(int chapterId);
  void OpenBoxDes(int star, int pos, int needStar);
  void updateGotoButton();
  void updateRed();
  void checkGuide();

  std::optional<int> shownChapter() const { return cur_chapter; }
  TollgateChapterNode* mapNode() const { return node_.get(); }
  UiMap& ui() { return ui_; }

 private:
  void attachHelperAndBroadcasts();
  void wireControls();
  void tapChest(int p);
  void openStarChest(int p);
  // Holds of the touch lock this scene took and has not given back.
  void takeHold();
  void releaseHold();
  void onChestOpened(int p);
  // The chapter's title in its plate at once, where it stays.
  void showTitleInPlace();
  void showIntro();
  void showWeather();
  void playClouds();
  void afterBattlePopups();
  bool tutorialFree() const;

  UiMap ui_;
  // Where the layout puts the chapter name and its plate; the title intro moves both to there.
  engine::Vec2 namePlace_{};
  engine::Vec2 platePlace_{};
  std::shared_ptr<TollgateChapterNode> node_;
  std::optional<int> cur_chapter;
  int star = 0;
  std::array<bool, 3> isCanGetBox{};
  // The star chest (chapter, position) whose claim is awaiting its reply.
  std::optional<std::pair<int, int>> claiming_;
  bool isautoOpen = false;
  int holds_ = 0;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
