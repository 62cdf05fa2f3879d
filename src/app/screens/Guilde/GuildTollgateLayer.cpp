/*
 * Shows the association's boss stages, starts their battles and hands out first-kill rewards, and
 * holds the window with a stage's result. The constructor builds the sliding reward panel, then
 * the stages, then fills in the labels. A tapped stage passes the daily limit in tapStage and goes
 * through the lineup editor to the battle. A reward request leaves its level in askedLevel_, and
 * the reply in onEnter uses it to show the gains, mark the shared record and redraw the rows.
 */
#include "app/screens/Guilde/GuildTollgateLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/RewardCells.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/Tweens.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <algorithm>

namespace app {

namespace {
// Counts the association coins in the bag; without a data model the count is 0.
long long coins() {
  DyDataManager* model = kitModel();
  return model ? model->bagData().itemNum(Define::Special_Item_Id::guildPoint, Define::Item_Type::ITEM) : 0;
}
}  // namespace

GuildTollgateLayer::GuildTollgateLayer() : UILayer(true) {
  setName("GuildTollgateLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_copy");
  onRelease(map.find("Button_back"), true, [this] { close(); });
  // The panel is built first because it creates panelRed_, which updateUI needs in order to show
  // or hide the red point.
  initRewardView();
  initTollgateInfo();
  updateUI();
}

void GuildTollgateLayer::onEnter() {
  UILayer::onEnter();
  whileShown([this] {
    return kitOnReply(game_cmd::SFetchGuildBossReward, [this](const pro_guild::SFetchGuildBossReward* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      // The gains shown come from the local table row of the level asked for; a level without a
      // row shows no tips but is still marked as claimed.
      if (const auto* boss = guild_kit::tables().boss(askedLevel_))
        for (const auto& r : guild_kit::rewards(boss->first_kill_reward, 100)) RewardTip::addToShow(r);
      // The mark comes before the redraws because setBossCell and the red points read it from the
      // record.
      guild_kit::guild().setBossReward(askedLevel_);
      updateRewardCells();
      updateUI();
      kitEvent(QelEvent::updateGuildInfo);
    });
  });
}

void GuildTollgateLayer::updateUI() {
  const DyGuild& g = guild_kit::guild();
  // The label gets the plays left, not those used: with a limit of 2 and 1 play used it gets 1.
  guild_kit::setLabel(uimap_, "Text_challengeTimes",
                      guild_kit::text("guild_tollgate_times_str", {static_cast<long long>(DyGuild::kBossPlaysADay - g.play_guild_boss_times)}));
  guild_kit::setLabel(uimap_, "Text_invadeLevel", guild_kit::text("guild_tollgate_cur_lv", {static_cast<long long>(g.guild_info.boss_config_id)}));
  guild_kit::setLabel(uimap_, "Text_associationCoinNumber", "x" + std::to_string(coins()));
  if (panelRed_) panelRed_->setVisible(g.checkBossRedPoint());
}

// Puts the icon of a stage's table row as a model on the named node inside a holder. A missing
// holder is skipped, so one absent node does not stop the others from being set up.
void GuildTollgateLayer::standStage(const std::string& project, const std::string& model, int tollgate_id) {
  engine::Node* holder = uimap_.find(project);
  if (!holder) return;
  UiMap stage = createMap(holder->shared_from_this());
  engine::Node* place = stage.find(model);
  const int icon = kitRow("st_tollgate", tollgate_id).whole("icon_id");
  older_stage_kit::standModel(place, icon);
  // A horizontal scale of -1 mirrors the node, so the model faces the other way.
  if (place) place->setScaleX(-1);
}

void GuildTollgateLayer::initTollgateInfo() {
  const DyGuild& g = guild_kit::guild();
  const GuildBossRow* boss = guild_kit::tables().boss(g.guild_info.boss_config_id);
  // Without the level's row the popup shows no stages, only its way out.
  for (const char* name : {"ProjectNode_soldier", "ProjectNode_boss"}) guild_kit::setShown(uimap_, name, boss != nullptr);
  // The guards' nodes are numbered from 1 with a fixed 0 in front, giving _01 to _06; the pattern
  // holds for single digits only.
  for (int i = 1; i <= kEliteGuards; ++i) guild_kit::setShown(uimap_, "ProjectNode_elite_0" + std::to_string(i), boss != nullptr);
  if (!boss) return;
  standStage("ProjectNode_soldier", "Node_soldierArmature", boss->weak_tollgate);
  if (auto* holder = uimap_.find("ProjectNode_soldier")) {
    UiMap stage = createMap(holder->shared_from_this());
    // The stage id is copied into the handler, which therefore needs neither the table row nor
    // this loop-free block's locals later. The vanguard has no beaten state, so its button is left
    // as it is.
    onRelease(stage.find("Button_soldier"), true, [this, id = boss->weak_tollgate] { tapStage(id); });
  }
  for (int i = 1; i <= kEliteGuards; ++i) {
    const std::string project = "ProjectNode_elite_0" + std::to_string(i);
    engine::Node* holder = uimap_.find(project);
    if (!holder) continue;
    // The six guards share one stage id, so which of them is tapped makes no difference to the
    // battle.
    standStage(project, "Node_eliteArmature", boss->normal_tollgate);
    UiMap stage = createMap(holder->shared_from_this());
    // Guards fall in order of their number: with 2 normal wins recorded, guards 1 and 2 are
    // tombstones and 3 to 6 still stand.
    const bool standing = g.guild_info.fight_normal_times < i;
    guild_kit::setShown(stage, "Button_elite", standing);
    guild_kit::setShown(stage, "Node_eliteArmature", standing);
    guild_kit::setShown(stage, "TX_association_tombstone", !standing);
    onRelease(stage.find("Button_elite"), true, [this, id = boss->normal_tollgate] { tapStage(id); });
  }
  standStage("ProjectNode_boss", "Node_bossArmature", boss->boss_tollgate);
  if (auto* holder = uimap_.find("ProjectNode_boss")) {
    UiMap stage = createMap(holder->shared_from_this());
    // There is one boss, so a single recorded win is enough to swap it for its tombstone.
    const bool standing = g.guild_info.fight_boss_times == 0;
    guild_kit::setShown(stage, "Button_boss", standing);
    guild_kit::setShown(stage, "Node_bossArmature", standing);
    guild_kit::setShown(stage, "TX_association_tombstone", !standing);
    onRelease(stage.find("Button_boss"), true, [this, id = boss->boss_tollgate] { tapStage(id); });
  }
}

// The limit is tested at the tap, not when the stages are drawn, so a player without plays left
// still sees standing stages and gets a message.
void GuildTollgateLayer::tapStage(int tollgate_id) {
  if (guild_kit::guild().play_guild_boss_times >= DyGuild::kBossPlaysADay)
    return MoveMessage::show(guild_kit::text("guild_tollgate_times_short"));
  enterTollgate(tollgate_id);
}

void GuildTollgateLayer::enterTollgate(int tollgate_id) {
  // The stage is recorded before the lineup editor opens, so it is already current while the
  // lineup is being chosen. The callback holds only the id, not this layer, and so does not depend
  // on the layer still being there.
  if (auto* records = older_stage_kit::tollgate()) records->current_tollgate_id = tollgate_id;
  older_stage_kit::throughLineupEditor(*this, [tollgate_id] { older_stage_kit::startBattle(tollgate_id); });
}

void GuildTollgateLayer::initRewardView() {
  engine::Node* panel = uimap_.find("Node_reward");
  if (!panel) return;
  // The layout's own height is saved before the panel is moved away; showRewardView slides back to
  // it. Saved after the move, it would be the hidden position and the panel would never open.
  panelY_ = panel->position().y;
  panel->setPositionY(kHiddenY);
  UiMap panelMap = createMap(panel->shared_from_this());
  guild_kit::setShown(uimap_, "Button_up", true);
  guild_kit::setShown(uimap_, "Button_down", false);
  onRelease(uimap_.find("Button_up"), true, [this] { showRewardView(); });
  onRelease(uimap_.find("Button_down"), true, [this] { hideRewardView(); });
  // The elite rewards are those of boss level 1 at every level.
  const GuildBossRow* first = guild_kit::tables().boss(1);
  fillFixedRewardCells(panelMap, "ProjectNode_reward_0", first ? guild_kit::rewards(first->normal_reward) : std::vector<RewardInfo>{});
  if (auto* up = uimap_.find("Button_up")) {
    panelRed_ = older_stage_kit::redPoint(*up);
    // The point starts hidden and stays so until updateUI decides it.
    if (panelRed_) panelRed_->setVisible(false);
  }
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_reward"));
  if (!view) return;
  view->innerContainer().removeAllChildren();
  view->setClippingEnabled(true);
  std::vector<const GuildBossRow*> levels;
  for (const auto& [lv, row] : guild_kit::tables().bosses) levels.push_back(&row);
  // The list is sorted by config_id, so its order does not depend on how the table stores its
  // rows. Pointers are sorted instead of copies of the rows.
  std::sort(levels.begin(), levels.end(), [](const auto* a, const auto* b) { return a->config_id < b->config_id; });
  const float n = static_cast<float>(levels.size());
  // Ten levels need 61 * 2 + 122 * 9 = 1220, with centres from 1159 down to 61. An empty table
  // gives 0, and the view's own height is then used.
  const float height = std::max(view->contentSize().height, n > 0 ? kRowHalf * 2 + kRowH * (n - 1) : 0.0f);
  view->setInnerContainerSize({view->contentSize().width, height});
  rows_.clear();
  rowLevels_.clear();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    UiMap row = UiBuilder::shared().createCellNode("AssociationUIall/AssociationUIView_copy_rewardItem");
    // A row that could not be built is left out, so a place in rows_ need not match one in levels;
    // rowLevels_ keeps the level of the rows that were added. The two vectors must grow together.
    if (!row.root()) continue;
    row.root()->setPosition(view->contentSize().width / 2, height - kRowHalf - kRowH * static_cast<float>(i));
    view->innerContainer().addChild(row.root());
    setBossCell(row, *levels[i]);
    rows_.push_back(std::move(row));
    rowLevels_.push_back(levels[i]->config_id);
  }
  view->jumpToTop();
}

void GuildTollgateLayer::updateRewardCells() {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (const auto* boss = guild_kit::tables().boss(rowLevels_[i])) setBossCell(rows_[i], *boss);
}

// Used both for building a row and for refreshing it, so it sets the whole state again. With 5 as
// the highest level reached, level 3 already claimed shows the got picture, an unclaimed level 5
// shows the button and level 6 shows as unachieved.
void GuildTollgateLayer::setBossCell(UiMap& cell, const GuildBossRow& boss) {
  const int level = boss.config_id;
  const DyGuild& g = guild_kit::guild();
  fillFixedRewardCells(cell, "ProjectNode_reward_0", guild_kit::rewards(boss.first_kill_reward));
  const bool claimed = g.isGetBossReward(level);
  const bool claimable = !claimed && level <= g.guild_info.max_boss_config_id;
  guild_kit::setShown(cell, "Image_got", claimed);
  guild_kit::setShown(cell, "Button_get", claimable);
  guild_kit::setShown(cell, "Image_unAchieve", !claimed && !claimable);
  guild_kit::setLabel(cell, "Text_boss_level", guild_kit::text("guild_tollgate_boss_level", {static_cast<long long>(level)}));
  onRelease(cell.find("Button_get"), true, [this, level] {
    // The level is kept for the reply handler, which takes from the message only its result. It is
    // captured by value because the row reference belongs to the caller.
    askedLevel_ = level;
    pro_guild::CFetchGuildBossReward msg;
    msg.set_config_id(level);
    kitSend(game_cmd::CFetchGuildBossReward, msg);
  });
}

void GuildTollgateLayer::showRewardView() {
  if (auto* panel = uimap_.find("Node_reward")) {
    // A slide still under way is stopped first; otherwise a quick tap on the other button would
    // leave two moves pulling the panel to different heights.
    panel->stopAllActions();
    panel->runAction(engine::MoveTo::create(kSlideSeconds, {panel->position().x, panelY_}));
  }
  // The buttons change places at once, not at the end of the slide, so the panel can be sent back
  // halfway.
  guild_kit::setShown(uimap_, "Button_up", false);
  guild_kit::setShown(uimap_, "Button_down", true);
}

void GuildTollgateLayer::hideRewardView() {
  if (auto* panel = uimap_.find("Node_reward")) {
    // The move starts from wherever the panel is, so hiding it during its opening slide also
    // works, over the same 0.3 seconds.
    panel->stopAllActions();
    panel->runAction(engine::MoveTo::create(kSlideSeconds, {panel->position().x, kHiddenY}));
  }
  guild_kit::setShown(uimap_, "Button_up", true);
  guild_kit::setShown(uimap_, "Button_down", false);
}

// The two icons are looked up through their table rows, the master's by the given id and the
// coin's by the association coin item. Confirm only fires the exit event and does not close this
// window itself.
GuildTollgateWinLayer::GuildTollgateWinLayer(int master_id, long long num) : UILayer(true) {
  setName("GuildTollgateWinLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_copy_fightResult");
  const int masterIcon = kitRow("st_master", master_id).whole("icon_id");
  guild_kit::setImage(map, "Image_master", IconPath::masterBigIcon(masterIcon));
  const int coinIcon = kitRow("st_prop", Define::Special_Item_Id::guildPoint).whole("icon_id");
  guild_kit::setImage(map, "Image_04", IconPath::itemIcon(coinIcon));
  guild_kit::setLabel(map, "Text_coin_N", "+" + std::to_string(num));
  onRelease(map.find("Button_confirm"), true, [] { kitEvent(QelEvent::BattleExit); });
}

}  // namespace app
