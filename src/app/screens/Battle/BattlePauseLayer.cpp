#include "app/screens/Battle/BattlePauseLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/screens/Battle/BattleArt.h"
#include "app/screens/kit/KitData.h"

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/MissingPicture.h"
#include "engine/ui/CheckBox.h"

namespace app {

namespace {

constexpr int kManualFight = 1;  // FIGHTTYPE.MANUL, read against the engine mode

// A check box without its pictures still shows its state: a box, and a mark when selected. One
// with its pictures draws its own tick, which a mark laid over it would hide.
void markWithoutArt(engine::CheckBox& box) {
  if (engine::FileUtils::shared().exists(box.currentBackground())) return;
  const engine::Size size = box.contentSize();
  auto frame = pictureOr("", size, {70, 70, 90});
  frame->userData() = engine::MissingPicture{box.currentBackground().empty() ? "the check box's picture" : box.currentBackground()};
  frame->setName("stand_in_box");
  box.addChild(frame, -1);
  auto mark = pictureOr("", {size.width - 14, size.height - 14}, {120, 210, 255});
  mark->setName("stand_in_mark");
  mark->setPosition(7, 7);
  mark->setVisible(box.isSelected());
  box.addChild(mark, 1);
}

void showMark(engine::CheckBox& box) {
  if (auto* mark = box.childByName("stand_in_mark")) mark->setVisible(box.isSelected());
}

}  // namespace

BattlePauseLayer::BattlePauseLayer(Battle battle) : battle_(std::move(battle)) {
  setName("BattlePauseLayer");
  buildLayout(kLayout);
  const bool running = QelInit::isRunning();
  struct Switch {
    const char* name;
    bool on;
    void (QelSound::*set)(bool);
  };
  for (const Switch& s : {Switch{"CheckBox_music", running && global::QelSound().getMusicWork(), &QelSound::setMusicWork},
                          Switch{"CheckBox_sound", running && global::QelSound().getSoundWork(), &QelSound::setSoundWork}}) {
    auto& box = uimap_.at<engine::CheckBox>(s.name);
    box.setSelected(!s.on);
    markWithoutArt(box);
    box.addEventListener([set = s.set](engine::CheckBox& sender, engine::CheckBoxEvent event) {
      showMark(sender);
      if (QelInit::isRunning()) (global::QelSound().*set)(event == engine::CheckBoxEvent::Unselected);
    });
  }
  onRelease(&uimap_.at("Button_continue"), true, [this] {
    auto keep = shared_from_this();  // the handler outlives the popup's removal
    if (engine::Director::instance().isPaused()) engine::Director::instance().resume();
    auto closed = battle_.closed;
    close();
    if (closed) closed();
  });
  onRelease(&uimap_.at("Button_quit"), true, [this] { quit(); });
}

void BattlePauseLayer::quit() {
  auto keep = shared_from_this();  // the handler outlives the popup's removal
  auto& events = global::QelEventCenter();
  const Battle battle = battle_;
  // The popup goes first: what the events start (a result, a new scene) is not covered by it.
  close();
  if (battle.closed) battle.closed();
  if (battle.testBattle) {
    events.DispichEvent(QelEvent::BattleExit);
    return;
  }
  events.DispichEvent(QelEvent::BattleStop);
  if (battle.fightType == kManualFight && battle.stageId != 0 && battle.missionFailed)
    battle.missionFailed(std::to_string(battle.stageId), kUserExit);
  events.DispichEvent(QelEvent::BattleUserLeave);
  engine::Director::instance().resume();
}

}  // namespace app
