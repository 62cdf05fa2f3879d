/*
 * Offers a monster floor at three strengths and sends the player's choice to the server. The
 * constructor fills the three columns from the floor and chapter rows, and onEnter() lays a
 * tutorial hand over a button when its step stands. challenge() compares the lineup's power with
 * the recommended one and passes on to send(), which closes the popup and makes the request. The
 * replies are handled by the run screen, not here.
 */
#include "app/screens/tower/TowerBossLayer.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/roads/MyApp.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/TeamPopups.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/WindowEffects.h"
#include "app/screens/tower/TowerUi.h"

#include "packages/proto/GameCmd.h"
#include "pro_tower.pb.h"

#include "engine/base/Log.h"

namespace app {

namespace {
constexpr int kGuideChallenge = 187, kGuideBack = 188;
}  // namespace

TowerBossLayer::TowerBossLayer() {
  buildLayout("Brimhold/Node_challenge_tanchuang");
  const TowerUi ui = TowerUi::current();
  // Without the tower's data and tables nothing is filled and no button gets a handler.
  if (!ui.ready()) return;
  TowerData& tower = *ui.tower;
  // Prepares the text in the current language; it must come before getCurConditionsDescribed() is
  // read below.
  tower.setCurConditionsDescribed(global::Language());
  const Row floor = ui.config->row("st_tower", tower.getCurTollgateId());
  const Row chapter = ui.config->row("st_tower_chapter", tower.getCurChapter());
  // i is the star count and also the column suffix: two stars read color_feather_2 and power_2,
  // and their button calls challenge(2).
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    setText(uimap_, "Text_xingxing_num_" + n, n);
    setText(uimap_, "Text_yumao_num_" + n, std::to_string(chapter.integer("color_feather_" + n)));
    setText(uimap_, "Text_power_" + n, kitText("FightBack", "RecommendEffective") + std::to_string(floor.integer("power_" + n)));
    onRelease(uimap_.find("Button_tiaozhan_" + n), true, [this, i] { challenge(i); });
  }
  setText(uimap_, "Text_tiaojian_N", tower.getCurConditionsDescribed());
  setText(uimap_, "Text_ceng", fillText(towerText("tollgate"), {floor.integer("tower_id")}));
  setText(uimap_, "Text_qicaiyumao_num", std::to_string(floor.integer("first_reward_num")));
  // The first-time reward shows only above the highest floor on record: with 12 on record, floor
  // 13 shows it and floor 12 does not.
  setShown(uimap_, "Node_qcym_first", tower.getCurTollgateId() > tower.getHistoryMaxTollgate());
  if (auto* head = uimap_.find("FileNode_1")) {
    UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
    const Row pet = StrengthenRules(*ui.config, kitPlayerLevel()).MGIDtoCfg(floor.integer("value_1"));
    // If the monster id leads to no pet row, the head cell is left as it was set up.
    if (pet) HeadUIHelper::setStaticCell(cell, pet.integer("config_id"));
  }
  onRelease(uimap_.find("Button_bz"), true, [] { FormationLayer::open(); });
  // Changes the scene without a request, so the server is not told to end the run.
  onRelease(uimap_.find("Button_fanhui"), true, [] {
    if (MyApp* app = TowerUi::current().app()) app->enterScene("TowerMainScene");
  });
  onRelease(uimap_.find("Button_fangqi"), true, [this] { giveUp(); });
  openEffect();
}

std::shared_ptr<TowerBossLayer> TowerBossLayer::show() { return UILayer::show<TowerBossLayer>(); }

void TowerBossLayer::onEnter() {
  UILayer::onEnter();
  const TowerUi ui = TowerUi::current();
  if (!ui.data) return;
  // The stored step is a fractional number; the conversion drops the fraction before the
  // comparison.
  const int guide = ui.data->roleData().player_info().guide;
  if (guide == kGuideChallenge) {
    if (auto* button = uimap_.find("Button_tiaozhan_3"))
      if (uiKit().showGuide) uiKit().showGuide(*button, guide, [this] {
          // The step is cleared before the request. The guided tap calls send() directly, so the
          // power question of challenge() does not interrupt the tutorial.
          TowerUi::current().data->roleData().player_info().guide = 0;
          send(3);
        });
  } else if (guide == kGuideBack) {
    if (auto* button = uimap_.find("Button_fanhui"))
      if (uiKit().showGuide) uiKit().showGuide(*button, guide, [] {
          // Stored before the scene changes, so that the chapter list opens with the next step in
          // place.
          TowerUi::current().data->roleData().player_info().guide = 189;
          if (MyApp* app = TowerUi::current().app()) app->enterScene("TowerMainScene");
        });
  }
}

void TowerBossLayer::challenge(int stars) {
  const TowerUi ui = TowerUi::current();
  if (!ui.ready()) return;
  const long long recommended = ui.config->row("st_tower", ui.tower->getCurTollgateId()).integer("power_" + std::to_string(stars));
  const long long power = static_cast<long long>(TeamPower(*ui.data).getTeamPower());
  // Equal power passes without a question: 5000 recommended and 5000 in the lineup goes straight
  // on.
  if (recommended <= power) return send(stars);
  // Keeps the popup alive for send() until the question is answered.
  auto self = std::static_pointer_cast<TowerBossLayer>(shared_from_this());
  Alert::show("", towerText("CurPowerIsPK"), Alert::TYPE_YES_NO, [self, stars](std::optional<bool> yes) {
    if (yes.value_or(false)) self->send(stars);
  });
}

void TowerBossLayer::send(int stars) {
  // close() may drop the last other owner, so this pointer holds the object until the function
  // ends.
  auto keep = shared_from_this();
  close();
  pro_tower::CExcuteTower request;
  request.set_star(stars);
  kitSend(game_cmd::CExcuteTower, request);
}

void TowerBossLayer::giveUp() {
  Alert::show("", towerText("giveUpChallenge"), Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
    // Only the request is sent, and the popup is not closed here. The run screen leaves for the
    // chapter list when SFinishTower reports success.
    if (yes.value_or(false)) kitSend(game_cmd::CFinishTower, pro_tower::CFinishTower());
  });
}

}  // namespace app
