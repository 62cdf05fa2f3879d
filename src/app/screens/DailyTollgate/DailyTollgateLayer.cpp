/*
 * Runs the popup of one daily stage type. The constructor reads the tries and the highest playable
 * degree, binds the buttons and selects that degree; later taps pass through tapDegree, which
 * refuses closed degrees, to changeSele, which redraws the light and the rewards. Starting a
 * battle means writing the selected stage's id into the shared DyTollgate and then firing
 * DailyTollgateBattleStart, in that order. DailyTollgateScene reads the same id on entry to reopen
 * this popup.
 */
#include "app/screens/DailyTollgate/DailyTollgateLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr int kShownMaximum = 2;
constexpr int kGuideChallenge = 193;
const engine::Color3B kGrey{77, 77, 77};

// Type and degree are folded into one stage id, the key of the config table. Without config the
// row is empty.
Row degreeRow(int type, int degree) {
  const ConfigData* config = BattleServices::current().config;
  return config ? config->row("st_daily_tollgate", DyTollgate::conversionDailyTollgateID(type, degree)) : Row();
}
}  // namespace

DailyTollgateLayer::DailyTollgateLayer(int type) : type_(type) {
  buildLayout("Copy_of_daily/Node_tanchuang");
  DyTollgate* tollgate = BattleServices::current().tollgate;
  const int tries = tollgate ? tollgate->getDailyChallengNumber(type_) : 0;
  uimap_.at<engine::Text>("Text_shengyu_N")
      .setString(kitText("tollgate", "hide_tollgate_times_limitEX") + std::to_string(tries) + "/" + std::to_string(kShownMaximum));
  // Without stage data degree 1 alone is playable, so degrees 2 to 8 are tinted.
  playable_ = tollgate ? tollgate->getDailyCurMaxDegree(type_) : 1;
  for (int degree = 1; degree <= kDegrees; ++degree) {
    const std::string n = std::to_string(degree);
    if (auto* pass = uimap_.find("Text_pass_" + n)) pass->setVisible(tollgate && tollgate->isPassDailyTollgate(type_, degree));
    if (auto* panel = uimap_.find("Panel_checkbox_" + n)) {
      // The tint reaches the degree's picture and texts, not only the panel.
      if (degree > playable_) changeColor(*panel, kGrey);
      onRelease(panel, true, [this, degree] { tapDegree(degree); });
    }
  }
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_challenge"), true, [this] { challenge(); });
  // Has to follow the assignment of playable_; it also draws the first light and rewards, which
  // nothing above does.
  changeSele(playable_);
  openEffect();
}

std::shared_ptr<DailyTollgateLayer> DailyTollgateLayer::show(int type) { return UILayer::show<DailyTollgateLayer>(type); }

void DailyTollgateLayer::tapDegree(int degree) {
  const long long level = degreeRow(type_, degree).integer("player_level");
  // The level test comes first, so a player too low for the degree learns the level needed; one
  // who has the level but has not reached the degree gets the general refusal below.
  if (kitPlayerLevel() < level) return MoveMessage::show(fillText(kitText("tollgate", "msg_tollgate_open_at_level"), {level}));
  if (degree > playable_) return MoveMessage::show(kitText("tollgate", "msg_level_not_open"));
  if (degree != selected_) changeSele(degree);
}

void DailyTollgateLayer::changeSele(int degree) {
  selected_ = degree;
  for (int i = 1; i <= kDegrees; ++i)
    if (auto* light = uimap_.find("Image_checkbox_light_" + std::to_string(i))) light->setVisible(i == degree);
  const Row row = degreeRow(type_, degree);
  int shown = 0;
  for (int slot = 1; slot <= 2; ++slot) {
    const std::string k = std::to_string(slot);
    auto* node = uimap_.find("FileNode_reward_" + k);
    if (!node) continue;
    const std::int64_t id = row.integer("reward_id_" + k);
    // A reward id of 0 marks an unused slot: its cell is hidden and not counted in `shown`.
    node->setVisible(id != 0);
    if (id == 0) continue;
    ++shown;
    UiMap cell = CellHelper::initWithNode(node->shared_from_this());
    const auto kind = Define::get_Index_to_Item_Type(row.whole("reward_type_" + k));
    CellHelper::setCell(cell, static_cast<int>(kind), id, row.integer("reward_max_value_" + k));
  }
  // A single reward stands in the middle at x = 0; with two, the first moves left to -49 to make
  // room for the second.
  if (auto* first = uimap_.find("FileNode_reward_1")) first->setPosition({shown == 1 ? 0.0f : -49.0f, -157.0f});
}

void DailyTollgateLayer::challenge() {
  DyTollgate* tollgate = BattleServices::current().tollgate;
  if (!tollgate) return;
  // The tries are read again at the tap, since the number in the label dates from the opening.
  if (tollgate->getDailyChallengNumber(type_) <= 0) return MoveMessage::show(kitText("tollgate", "guild_tollgate_times_short"));
  // Has to be set before the event fires, so that its listeners find the chosen stage.
  tollgate->current_tollgate_id = DyTollgate::conversionDailyTollgateID(type_, selected_);
  kitEvent(QelEvent::DailyTollgateBattleStart);
}

void DailyTollgateLayer::onEnter() {
  UILayer::onEnter();
  DyDataManager* data = BattleServices::current().data;
  // Step 193 is set by the guide in DailyTollgateScene just before it opens this popup.
  if (!data || data->roleData().player_info().guide != kGuideChallenge) return;
  if (auto* button = uimap_.find("Button_challenge"); button && uiKit().showGuide)
    uiKit().showGuide(*button, kGuideChallenge, [this] {
      // Cleared before the battle starts, so the popup that reopens afterwards does not show the
      // guide again.
      BattleServices::current().data->roleData().player_info().guide = 0;
      if (DyTollgate* tollgate = BattleServices::current().tollgate) {
        tollgate->current_tollgate_id = DyTollgate::conversionDailyTollgateID(type_, selected_);
        kitEvent(QelEvent::DailyTollgateBattleStart);
      }
    });
}

}  // namespace app
