/*
 * Builds the whole defeat screen in its constructor and then waits for a tap. The player's level
 * and experience ceiling are read first, because fill() draws the level text and the bar from
 * them, and the layout is built before fill() looks its widgets up by name. fill() ends early for
 * battles without rewards. The sounds come last, and are skipped unless QelInit reports that it is
 * running.
 */
#include "app/screens/Battle/BattleFailLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/Battle/BattleKinds.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/KitData.h"

#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using namespace battle_kind;

constexpr const char* kStrongPopup = "StrongLayer";

}  // namespace

BattleFailLayer::BattleFailLayer(BattleResultSources sources, std::function<void()> leave)
    : sources_(sources), leave_(std::move(leave)) {
  setName("BattleFailLayer");
  // A pet met in a lost battle does not join the handbook.
  if (sources_.heroes) sources_.heroes->setNewHandBookHeroId(0);
  // The same four kinds have no reward part in fill(), so their level is not needed. Where the
  // snapshot is skipped, playerExpMax_ keeps DEFAULT_MAX_EXP.
  const bool snapshot = !sources_.testBattle &&
                        !isAnyOf(sources_.kind(), {Kind::dailyPVE, Kind::FightBack, Kind::tower, Kind::worldboss});
  if (snapshot && sources_.tollgate && sources_.tollgate->temp_data.player) {
    snapshotLevel_ = sources_.tollgate->temp_data.player->lv;
    // The ceiling is asked for the level being worked towards: a player at level 12 looks up 13.
    playerExpMax_ = sources_.expMaxOfLevel(snapshotLevel_ + 1);
  }
  buildLayout(kLayout);
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    if (leave_) leave_();
    else global::QelEventCenter().DispichEvent(QelEvent::BattleExit);
  });
  fill();
  // The button takes its touch: the get-stronger popup opens over this screen, which stays.
  onRelease(&uimap_.at("Button_strong"), true, [] { PopupRegistry::shared().show(kStrongPopup); });
  if (!QelInit::isRunning()) return;
  global::QelSound().stopFightMusic();
  global::QelSound().playSound(QelSound::soundPath("Effect_fail"));
  // Read now and captured by value, so the delayed callback needs neither the screen nor its
  // sources.
  const bool ordinary = sources_.kind() == kindOf(Kind::ordinary);
  // The screen's timer: a tap that leaves within the 3 s drops the change with the screen.
  scheduleOnce(
      [ordinary](float) {
        if (ordinary) global::QelSound().ChangeMusicPao();
        else global::QelSound().ChangeMusic(QelSound::musicPath("main_name"));
      },
      kMusicDelay);
}

bool BattleFailLayer::isEliteTollgate() const {
  const Row row = sources_.config ? sources_.config->row("st_tollgate", sources_.stageId()) : Row();
  const auto type = row ? row.integer("tollgate_type") : 0;
  return type == 2 || type == 3;
}

void BattleFailLayer::fill() {
  const bool noRewards = isAnyOf(sources_.kind(), {Kind::dailyPVE, Kind::FightBack, Kind::tower, Kind::worldboss}) ||
                         isEliteTollgate();
  auto& condition = uimap_.at<engine::Text>("Text_tiaojian");
  if (noRewards) {
    uimap_.at("Node_reward").setVisible(false);
    // Tower battles alone write their own text here; the other kinds without rewards leave the
    // label as the layout has it.
    if (sources_.kind() == kindOf(Kind::tower) && sources_.tower)
      condition.setString(sources_.tower->getCurConditionsDescribed());
    return;
  }
  condition.setVisible(false);
  const DyTollgate* t = sources_.tollgate;
  uimap_.at<engine::Text>("Text_exp").setString(std::to_string(t ? t->nExp : 0));
  uimap_.at<engine::Text>("Text_glod").setString(std::to_string(t ? t->nGlod : 0));
  uimap_.at<engine::Text>("Text_shengwang").setString(std::to_string(t ? t->nPrestige : 0));
  uimap_.at<engine::Text>("Text_myleve").setString(BattleResultSources::levelText(snapshotLevel_));
  auto& number = uimap_.at<engine::Text>("Text_num");
  auto& bar = uimap_.at<engine::LoadingBar>("LoadingBar_1");
  // Also the field's starting value, so a screen that took no snapshot shows a full bar.
  if (playerExpMax_ == DEFAULT_MAX_EXP) {
    number.setString("MAX/MAX");
    bar.setPercent(100);
    return;
  }
  const std::int64_t exp = sources_.playerExp();
  number.setString(std::to_string(exp) + "/" + std::to_string(playerExpMax_));
  // Multiplied as double, so a large experience value cannot overflow the 64-bit integer. With 150
  // of 600 the text reads "150/600" and the bar stands at 25.
  bar.setPercent(static_cast<float>(static_cast<double>(exp) * 100 / static_cast<double>(playerExpMax_)));
}

}  // namespace app
