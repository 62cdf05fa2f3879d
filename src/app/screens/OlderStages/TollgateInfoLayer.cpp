/*
 * Builds the dialog for one stage and runs its sweeps and its challenge. The constructor fills
 * what stays fixed while the dialog is open, such as portrait, stars, drops and enemies, and
 * leaves button states, energy and tries to updateUI, which runs again on two events. A sweep goes
 * through the refusal rules to a request; asked_ keeps the number of runs until onSwept takes it,
 * books the plays and raises the event that redraws the buttons. A challenge needs only the energy
 * and limit check, then goes through the lineup editor.
 */
#include "app/screens/OlderStages/TollgateInfoLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/OlderStages/OlderStageRules.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/MonsterGroupData.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/VIPLayer.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

namespace kit = older_stage_kit;
using older_stages::SweepRefusal;


using older_stage_kit::tollgateText;

// Stars are numbered from 1, so with stars at 2 the first two show and Image_star_3 is hidden; 0
// hides all three. A missing holder or star is skipped.
void drawStars(engine::Node* holder, int stars) {
  if (holder == nullptr) return;
  for (int i = 1; i <= 3; ++i)
    if (auto* star = findBelow(*holder, "Image_star_" + std::to_string(i))) star->setVisible(i <= stars);
}

// The last wave that has a group, from monster_group5 down to monster_group1.
std::int64_t lastWave(const Row& stage) {
  // Counting down makes the first non-zero group the last wave: a stage with groups 1 to 3 filled
  // passes over 5 and 4 and returns monster_group3.
  for (int wave = 5; wave >= 1; --wave)
    if (const auto group = stage.integer("monster_group" + std::to_string(wave)); group != 0) return group;
  return 0;
}

// A row of cells made like `templ`, starting at its place, `spacing` apart.
engine::Vec2 rowPlace(const engine::Node& templ, int i, float spacing) {
  // With a spacing of 75, cell 3 stands 225 to the right of the template, and cell 0 takes the
  // template's own place.
  return {templ.position().x + static_cast<float>(i) * spacing, templ.position().y};
}

}  // namespace

TollgateInfoLayer::TollgateInfoLayer(int stage, std::function<void()> closed) : stage_(stage), closed_(std::move(closed)) {
  if (DyTollgate* tollgate = kit::tollgate()) tollgate->current_tollgate_id = stage;
  buildLayout("TollgateUIall/Tollgate_tiaozhanUI");
  kit::setShown(uimap_, "Button_help", false);
  kit::setShown(uimap_, "ScrollView_tollgatePick", false);
  const ConfigData* config = kit::config();
  DyTollgate* tollgate = kit::tollgate();
  const Row row = config ? config->row("st_tollgate", stage) : Row();
  const auto lair = tollgate ? tollgate->getLair(stage) : std::nullopt;
  const Row lairRow = config && lair ? config->row("st_lair", *lair) : Row();
  const int icon = lairRow.whole("icon_id");
  kit::clipPicture(uimap_, "Image_lihui", "Sprite_black", IconPath::tollgateLihui(icon));
  kit::setLabel(uimap_, "Text_name", kit::petName(icon));

  // The detail panel is a layout of its own, hung under the holder. It has to be made before the
  // labels, fills and buttons below, because they look up their nodes in detail_.
  if (auto* holder = uimap_.find("Node_tollgateDetail")) {
    detail_ = UiBuilder::shared().createCellNode("TollgateUIall/Tollgate_tollgateDetail");
    if (detail_.root()) holder->addChild(detail_.root());
    holder->setVisible(true);
  }
  const int stars = tollgate ? tollgate->getTollgateStarNum(stage) : 0;
  kit::setShown(uimap_, "ProjectNode_star", stars > 0);
  drawStars(uimap_.find("ProjectNode_star"), stars);
  // A star count above zero stands for a won stage here: it switches the caption from first-clear
  // drops to normal ones, just as it shows the star row.
  kit::setLabel(detail_, "Text_earn", tollgateText(stars > 0 ? "drop_str_normal" : "drop_str_first"));
  kit::setLabel(detail_, "Text_tollgateName", row.text("name"));
  fillDrops(detail_);
  fillEnemies(detail_);

  onRelease(detail_.find("Button_sweep_one"), true, [this] { sweep(1); });
  onRelease(detail_.find("Button_sweep_ten"), true, [this] { sweep(10); });
  onRelease(detail_.find("Button_challenge"), true, [this] { challenge(); });
  onRelease(detail_.find("Button_reset"), true, [this] { VIPLayer::checkBuyHideTollgateTimes(stage_); });
  onRelease(uimap_.find("Button_guanbianniu"), true, [this] { close(); });
  whileShown([this] { return kitOnEvent(QelEvent::TollgateInfoUpdate, this, [this] { updateUI(); }); });
  whileShown([this] { return kitOnEvent(QelEvent::HideTollgateBuy, this, [this] { updateUI(); }); });
  whileShown([this] {
    return kitOnReply(game_cmd::SMopUpTollgate, [this](const pro_tollgate::SMopUpTollgate* msg) { onSwept(msg); });
  });
  updateUI();
  openEffect();
}

void TollgateInfoLayer::fillDrops(UiMap& detail) {
  DyTollgate* tollgate = kit::tollgate();
  engine::Node* templ = detail.find("ProjectNode_earn01");
  if (tollgate == nullptr || templ == nullptr) return;
  // The template only lends its place and its parent. It is hidden, and the new cells are added as
  // its siblings, so its coordinates hold for them too.
  templ->setVisible(false);
  const auto drops = tollgate->getTollgateShowRewards(stage_);
  for (std::size_t i = 0; i < drops.size() && i < kShownDrops; ++i) {
    UiMap cell = CellHelper::createOneCell();
    if (!cell.root()) continue;
    CellHelper::setCell(cell, drops[i].reward_type, drops[i].item_id, std::string());
    if (auto* icon = cell.find("Image_icon")) TipUIHelper::registTip(drops[i].reward_type, drops[i].item_id, *icon);
    cell.root()->setScale(kCellScale);
    // The place follows the drop's index, so a cell that could not be made leaves a gap.
    cell.root()->setPosition(rowPlace(*templ, static_cast<int>(i), kDropSpacing));
    templ->parent()->addChild(cell.root());
  }
}

void TollgateInfoLayer::fillEnemies(UiMap& detail) {
  const ConfigData* config = kit::config();
  engine::Node* templ = detail.find("ProjectNode_enemy01");
  if (config == nullptr || templ == nullptr) return;
  templ->setVisible(false);
  // Only the last wave is shown. lastWave gives 0 when no group is set, and that goes to getGroup
  // unchanged.
  const auto wave = MonsterGroupData::getGroup(*config, lastWave(config->row("st_tollgate", stage_)));
  int i = 0;
  for (const auto& fighter : wave.fighters) {
    UiMap head = UiBuilder::shared().createCellNode("HeadUI");
    if (!head.root()) continue;
    HeadUIHelper::setHero(*head.root(), fighter.hero_id.value_or(0), 1, false);
    head.root()->setScale(kCellScale);
    // i goes up only for a head that was made, so the heads stay side by side at 0, 80, 160 even
    // when one before them was skipped.
    head.root()->setPosition(rowPlace(*templ, i++, kEnemySpacing));
    templ->parent()->addChild(head.root());
  }
}

void TollgateInfoLayer::updateUI() {
  DyTollgate* tollgate = kit::tollgate();
  const ConfigData* config = kit::config();
  if (tollgate == nullptr || config == nullptr) return;
  const auto buttons = older_stages::infoButtons(*tollgate, *config, stage_);
  const std::string energy = std::to_string(config->row("st_tollgate", stage_).integer("energy"));
  // Both sweep buttons get their brightness first; for a hidden lair the last loop sets it again
  // for the single sweep, so the two loops must keep this order.
  for (const char* name : {"Button_sweep_one", "Button_sweep_ten"})
    if (auto* button = dynamic_cast<engine::Widget*>(detail_.find(name))) button->setBright(buttons.sweepBright);
  kit::setShown(detail_, "Button_sweep_one", buttons.sweepOneShown);
  kit::setShown(detail_, "Button_sweep_ten", buttons.sweepTenShown);
  kit::setShown(detail_, "Button_reset", buttons.resetShown);
  kit::setShown(detail_, "Node_hideTollgate", buttons.hidden);
  kit::setShown(detail_, "Text_power", !buttons.hidden);
  kit::setLabel(detail_, "Text_powerNumber", buttons.hidden ? std::string() : energy);
  kit::setLabel(detail_, "Text_hideTollgatePowerNumber_N", energy);
  kit::setLabel(detail_, "Text_hideTollgateTimes_N",
          buttons.showsTries ? fillText(tollgateText("hide_tollgate_times_limit"), {static_cast<long long>(buttons.triesLeft)}) : std::string());
  for (const char* name : {"Button_sweep_one", "Button_challenge"}) {
    auto* button = dynamic_cast<engine::Widget*>(detail_.find(name));
    if (button == nullptr) continue;
    button->setEnabled(buttons.playEnabled);
    // In a hidden lair the challenge is bright whenever play is enabled, while the single sweep
    // also needs sweepBright: with playEnabled true and sweepBright false only the challenge
    // lights up.
    if (buttons.hidden) button->setBright(buttons.playEnabled && (name != std::string("Button_sweep_one") || buttons.sweepBright));
  }
}

// Too little energy opens the energy purchase and a used-up limit shows a message, while an
// unknown stage or missing records fail without a word.
bool TollgateInfoLayer::check(int runs) const {
  DyTollgate* tollgate = kit::tollgate();
  if (tollgate == nullptr) return false;
  switch (tollgate->checkTollage(stage_, runs)) {
    case DyTollgate::TollageCheck::Ok: return true;
    case DyTollgate::TollageCheck::NotEnoughEnergy: VIPLayer::checkBuyEnergy(); return false;
    case DyTollgate::TollageCheck::LegendLimit: MoveMessage::show(kitText("not_enough_count")); return false;
    case DyTollgate::TollageCheck::NoStage: return false;
  }
  return false;
}

void TollgateInfoLayer::sweep(int runs) {
  DyTollgate* tollgate = kit::tollgate();
  if (tollgate == nullptr) return;
  switch (older_stages::sweepRefusal(*tollgate, stage_, runs, kitPlayerLevel())) {
    case SweepRefusal::TenNeedsLevel: return MoveMessage::show(tollgateText("mopup_ten_open_level"));
    case SweepRefusal::NeedsThreeStars: return MoveMessage::show(tollgateText("momup_open_star"));
    case SweepRefusal::NotEnoughEnergy:
    // check is called for its message or purchase alone; its result is not used.
    case SweepRefusal::LegendLimit: check(runs); return;
    case SweepRefusal::NoStage: return;
    case SweepRefusal::Ok: break;
  }
  // Set only once every refusal is behind, because onSwept takes a non-zero asked_ as a sweep
  // waiting for its answer.
  asked_ = runs;
  tollgate->recordPlayerLV();
  pro_tollgate::CMopUpTollgate request;
  request.set_tollgate_id(stage_);
  request.set_times(runs);
  kitSend(game_cmd::CMopUpTollgate, request);
}

// The server has taken the runs' energy and tries and pushed the drops; the dialog counts the
// plays on the stage and shows what came.
void TollgateInfoLayer::onSwept(const pro_tollgate::SMopUpTollgate* reply) {
  // asked_ is cleared before the checks, so a failed sweep leaves nothing pending and a reply with
  // no sweep behind it is dropped.
  const int runs = asked_;
  asked_ = 0;
  if (reply == nullptr || runs == 0) return;
  if (reply->ret() != error_message::SUCCESS) return kitShowError(reply->ret());
  // The plays are booked before the event goes out, since the event leads back to updateUI, which
  // reads the stage records.
  if (DyTollgate* tollgate = kit::tollgate()) tollgate->updateTime(stage_, runs);
  if (reply->gold() > 0) RewardTip::addToShow(static_cast<int>(Define::Reward_Type::RW_PROP), Define::Special_Item_Id::gold, reply->gold());
  for (const auto& reward : reply->rewards()) RewardTip::addToShow(RewardInfo::fromProto(reward));
  kitEvent(QelEvent::TollgateInfoUpdate);
}

void TollgateInfoLayer::challenge() {
  if (!check(1)) return;
  // The stage is copied into the callback instead of this, so starting the battle does not depend
  // on the dialog still being there.
  kit::throughLineupEditor(*this, [stage = stage_] { kit::startBattle(stage); });
}

void TollgateInfoLayer::close() {
  if (auto closed = std::move(closed_)) closed();
  closeWithEffect();
}

}  // namespace app
