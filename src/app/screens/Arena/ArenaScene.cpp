/*
 * Runs the arena screen: a challenge list around the player's own rank and a ranking board, shown
 * as two pages of one layout. onCreate builds the frame, onEnter registers the reply handlers and
 * sends the requests, and the arena reply sets rank_ and challengers_ and draws the rest. ready_
 * is set after that drawing, and several buttons test it before acting. A challenge leaves its
 * facts in the shared DyTollgate record; its reply adds the winnings there and hands over the
 * replay. showRankUp later reads the rank kept in that record.
 */
#include "app/screens/Arena/ArenaScene.h"

#include "app/base/FastGoIds.h"
#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/SharedTexts.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendInfo.h"
#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/Friends/FriendSlots.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/roads/FriendRoads.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/SocialServices.h"
#include "app/screens/Arena/PvPBattleReportLayer.h"
#include "app/screens/Arena/PvPManyChallengesLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/TeamPopups.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsLeveUpLayer.h"
#include "app/screens/kit/tipsPVPLayer.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_arena.pb.h"
#include "pro_battle_record.pb.h"
#include "pro_friend.pb.h"
#include "pro_rank.pb.h"
#include "pro_red_point.pb.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

constexpr int kArenaBoard = 103;
constexpr int kShopPrestige = 2;
// Values of player_info().guide. The challenge pointer shows at 147 and pressing it sets 149; the
// store pointer shows at 149 and pressing it sets 150, so neither step repeats.
constexpr int kGuideChallenge = 147;
constexpr int kGuideStore = 149;
constexpr const char* kOwnBackground = "UI/JJC/hpjjcui_di3.png";

// May be null, so callers test it before use.
DyTollgate* records() { return BattleServices::current().tollgate; }

std::string rankBadge(int rank) {
  // Ranks 1 to 3 have a picture each and the rest share the fourth; fillRow asks for ranks 1 to 10
  // only.
  if (rank >= 1 && rank <= 3) return "UI/JJC/hpjjcui_biao" + std::to_string(rank) + ".png";
  return "UI/JJC/hpjjcui_biao4.png";
}

std::string number(std::int64_t n) { return std::to_string(n); }

// A reply handler of one message type; a missing body counts as a failure.
template <class T>
std::function<void()> onReply(std::uint32_t cmd, std::function<void(const T&)> handle) {
  return kitOnReply(cmd, [handle = std::move(handle)](const T* reply) {
    if (reply == nullptr) return kitShowError(error_message::FAILUE);
    handle(*reply);
  });
}

std::int64_t withCrit(const pro_arena::ArenaAmount& amount) {
  // getCritNumber has to give just the extra part, since the base is added here: a base of 100
  // with an extra of 50 makes 150.
  return amount.num() + getCritNumber(amount.num(), amount.crit_type());
}

}  // namespace

ArenaScene::ArenaScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}
ArenaScene::~ArenaScene() = default;

void ArenaScene::onCreate() {
  DyDataManager* model = kitModel();
  if (DyTollgate* tollgate = records(); tollgate && model) {
    const PlayerInfo& me = model->roleData().player_info();
    tollgate->setPlayerTemp(me.level, me.exp, me.gold, me.energy);
  }
  if (model) tiers_ = arena_rules::tiers(model->config());
  ui_ = UiBuilder::shared().createSceneNode("JJC/JJC_main");
  // Without the layout the scene stays empty, and the later lookups in ui_ have to cope with that.
  if (!ui_.root()) return;
  addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] {
      // Going back is held until the arena data has been drawn, or until its request has failed;
      // backLive_ covers the failure, which would otherwise leave the player stuck here.
      if (ready_ || backLive_) this->app().enterScene("OtherPKScene");
    });
  }
  if (engine::Node* head = ui_.find("FileNode_head")) {
    UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
    HeadUIHelper::setMainHead(cell, true);
  }
  // Both pages start hidden; showPage reveals the one that matches tab_.
  cell::setVisible(ui_, "Node_liansai", false);
  cell::setVisible(ui_, "Node_paihangbang", false);
  auto* first = dynamic_cast<engine::CheckBox*>(ui_.find("CheckBox_liansai"));
  auto* second = dynamic_cast<engine::CheckBox*>(ui_.find("CheckBox_paihangbang"));
  if (first && second) {
    tabs_ = QelCheckBoxGroup::create({first, second}, [] { kitSound("Effect_qieye"); });
    addChild(tabs_);
    tabs_->addSubChangeCallback([this](int position) { selectTab(position); });
  }
  onRelease(ui_.find("Button_help"), true, [] { PopupRegistry::shared().show("DecHelpLayer", static_cast<int>(Define::Help::JJC)); });
  onRelease(ui_.find("Button_buzhen"), true, [this] {
    if (ready_) FormationLayer::open();
  });
  onRelease(ui_.find("Button_zhanbao"), true, [this] {
    if (ready_) kitSend(game_cmd::CGetArenaBattleRecord, pro_battle_record::CGetArenaBattleRecord());
  });
  onRelease(ui_.find("Button_Store"), true, [this] {
    if (ready_) FastGoHelper::shared().Goto(FastGoIds::UI_ID_MorlmonStore, FastGoIds::UI_ID_LeagueLayer, kShopPrestige);
  });
  drawRedDot();
}

void ArenaScene::onEnter() {
  SceneView::onEnter();
  // Each registration returns the function that removes it, and onExit runs them. All handlers are
  // in place before the first request goes out, so a reply cannot arrive unheard.
  undo_.push_back(kitOnEvent(QelEvent::RedDot, this, [this] { drawRedDot(); }));
  undo_.push_back(onReply<pro_rank::SGetRankList>(game_cmd::SGetRankList, [this](const auto& r) { onRankList(r); }));
  undo_.push_back(onReply<pro_arena::SGetArenaData>(game_cmd::SGetArenaData, [this](const auto& r) { onArenaData(r); }));
  undo_.push_back(onReply<pro_arena::SArenaChallenge>(game_cmd::SArenaChallenge, [this](const auto& r) { onChallenge(r); }));
  undo_.push_back(onReply<pro_battle_record::SGetArenaBattleRecord>(game_cmd::SGetArenaBattleRecord, [](const auto& r) {
    if (r.ret() != error_message::SUCCESS) return kitShowError(r.ret());
    PvPBattleReportLayer::show(r);
  }));
  undo_.push_back(onReply<pro_friend::SFriendGetDetail>(game_cmd::SFriendGetDetail, [this](const auto& r) { onLineup(r); }));
  // Asked for before the arena data because onRankList just stores entries, and it is onArenaData
  // that starts building the board from them.
  pro_rank::CGetRankList board;
  board.set_type(kArenaBoard);
  kitSend(game_cmd::CGetRankList, board);
  kitSend(game_cmd::CGetArenaData, pro_arena::CGetArenaData());
  kitSend(game_cmd::CHaveRedPoint, pro_red_point::CHaveRedPoint());
}

void ArenaScene::onExit() {
  // The handlers capture this, so they must go before the scene does. Clearing the list afterwards
  // keeps a second visit from undoing the first one's registrations again.
  for (auto& undo : undo_) undo();
  undo_.clear();
  SceneView::onExit();
}

void ArenaScene::onRankList(const pro_rank::SGetRankList& reply) {
  // The board is the arena's whatever the result code: the reply is used as it comes.
  for (const pro_rank::RankData& data : reply.rank_data()) board_.push_back(ArenaEntry::fromCard(data.player_info(), data.rank()));
}

void ArenaScene::onArenaData(const pro_arena::SGetArenaData& reply) {
  if (reply.ret() != error_message::SUCCESS) {
    // ready_ is not set on this path, so the gated buttons stay idle, but the player can still
    // leave.
    backLive_ = true;
    return kitShowError(reply.ret());
  }
  // The rank has to be stored before any drawing: it picks the reward tier, marks the player's own
  // row and decides which challenge buttons show.
  rank_ = reply.rank();
  maxRank_ = reply.max_rank();
  challengers_.clear();
  for (const pro_arena::ArenaChallenger& rival : reply.challenge_list())
    challengers_.push_back(ArenaEntry::fromCard(rival.player_info(), rival.rank()));
  drawOwnRank();
  buildChallengeList();
  buildBoard();
  showPage();
  showRankUp();
  // Set last, so that a gated button cannot act on a half-drawn page.
  ready_ = true;
}

void ArenaScene::drawOwnRank() {
  // A rank outside every tier falls back to a default ArenaTier, so the texts are still written
  // rather than keeping the layout's samples.
  const auto own = arena_rules::tierOf(tiers_, rank_).value_or(ArenaTier{});
  cell::setText(ui_, "Text_rank", kitText("Arena", "myRank") + number(rank_));
  cell::setText(ui_, "Text_rank_phb", number(rank_));
  for (const char* gold : {"Text_glod_N", "Text_glod_phb_N"}) cell::setText(ui_, gold, number(own.gold));
  for (const char* prestige : {"Text_shengwang_N", "Text_shengwang_phb_N"}) cell::setText(ui_, prestige, number(own.prestige));
  // No target means there is no further tier to aim for, and the whole target block is hidden.
  const auto target = arena_rules::targetOf(tiers_, rank_);
  cell::setVisible(ui_, "Node_target", target.has_value());
  if (!target) return;
  cell::setText(ui_, "Text_rank_target", kitText("Arena", "objectiveRanking") + number(target->bound));
  cell::setText(ui_, "Text_glod_target_N", number(target->gold));
  cell::setText(ui_, "Text_shengwang_target_N", number(target->prestige));
}

// Fills what both lists have in common. The caller decides own, by rank in the challenge list and
// by player id on the board.
void ArenaScene::fillRow(UiMap& row, const ArenaEntry& entry, bool own) {
  if (engine::Node* head = row.find("FileNode_head")) {
    UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
    HeadUIHelper::setStaticCell(cell, entry.hero_id);
    if (entry.head_icon_id != 0) HeadUIHelper::setStaticHeadFrame(cell, entry.head_icon_id);
  }
  cell::setText(row, "Text_rank", number(entry.rank));
  // Number and badge overlap in the middle: ranks 1 to 3 show the badge alone, 4 to 10 both, from
  // 11 on the number alone, and a rank of 0 shows neither.
  cell::setVisible(row, "Text_rank", entry.rank > 3);
  cell::setVisible(row, "Image_rank", entry.rank >= 1 && entry.rank <= 10);
  if (entry.rank >= 1 && entry.rank <= 10) cell::setImage(row, "Image_rank", rankBadge(entry.rank));
  cell::setText(row, "Text_name_N", entry.name);
  cell::setText(row, "Text_80_N", number(entry.power));
  cell::setVisible(row, "Image_me", own);
  // Set but never reset, which works because rows are built anew for each list instead of being
  // reused.
  if (own) cell::setImage(row, "Image_di", kOwnBackground);
}

void ArenaScene::buildChallengeList() {
  challengeRows_.clear();
  auto* list = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_liansai"));
  if (list == nullptr) return;
  list->removeAllChildren();
  const float viewHeight = list->contentSize().height;
  // Never less than the view, so that a few rows hang from the top edge. The row with index i is
  // centred i + 0.5 row heights below that edge.
  const float height = std::max(viewHeight, kRowHeight * static_cast<float>(challengers_.size()));
  list->setInnerContainerSize({list->contentSize().width, height});
  // Counted from 1, as firstShownRow expects, and left at 1 when the player's own rank is not in
  // the list.
  int ownRow = 1;
  for (std::size_t i = 0; i < challengers_.size(); ++i) {
    const ArenaEntry& entry = challengers_[i];
    UiMap row = UiBuilder::shared().createCellNode("JJC/Node_phb");
    if (!row.root()) continue;
    const bool own = entry.rank == rank_;
    if (own) ownRow = static_cast<int>(i) + 1;
    row.root()->setPosition(kBoardRowX, height - kRowHeight / 2 - kRowHeight * static_cast<float>(i));
    list->addChild(row.root());
    cell::setVisible(row, "Node_reward", false);
    cell::setVisible(row, "Button_see", false);
    fillRow(row, entry, own);
    // The title stands right after the end of the name.
    const Row title = entry.title_id != 0 ? kitRow("st_title", entry.title_id) : Row{};
    cell::setVisible(row, "Image_chenghao", static_cast<bool>(title));
    if (title) {
      cell::setImage(row, "Image_chenghao", IconPath::titleIcon(title.text("asset")));
      if (engine::Node* name = row.find("Text_name_N"); name && row.find("Image_chenghao")) {
        engine::Node& image = *row.find("Image_chenghao");
        // The name's right edge plus the part of the image left of its anchor. A name at x 100, 80
        // wide with anchor 0, ends at 180; an image 60 wide with anchor 0.5 is then placed at 210,
        // so its left edge touches the name.
        image.setPositionX(name->position().x + name->contentSize().width * (1 - name->anchorPoint().x) +
                           image.contentSize().width * image.anchorPoint().x);
      }
    }
    cell::setText(row, "Text_power_N", kitText("playerInfo", "Power") + number(entry.power));
    // A smaller number is a better rank. For a player at 50, the rival at 40 gets the single
    // challenge only, the rival at 60 also gets Button_tiaozhan_5, and the player's own row gets
    // neither.
    const bool better = entry.rank < rank_;
    cell::setVisible(row, "Node_tiaozhan", !own);
    cell::setVisible(row, "Button_tiaozhan_5", !own && !better);
    // The entry is captured by value because the next arena reply clears challengers_ while a
    // button may still exist.
    onRelease(row.find("Button_tiaozhan"), true, [this, entry] { challenge(entry); });
    onRelease(row.find("Button_tiaozhan_5"), true, [this, entry] { quickChallenge(entry); });
    challengeRows_.push_back(std::move(row));
  }
  const int top = arena_rules::firstShownRow(static_cast<int>(challengers_.size()), ownRow);
  // Scrolls so that row top is the first in view: 1 leaves the list at its start, 3 moves it up by
  // two row heights.
  list->setInnerContainerPosition({0, list->minOffset().y + kRowHeight * static_cast<float>(top - 1)});
  // Comes after the rows are stored and scrolled, since it looks for its button in challengeRows_.
  guideChallenge();
}

// Starts the board over from entry 0. A timer still running from an earlier build is removed
// first; otherwise two timers would each add a row every frame.
void ArenaScene::buildBoard() {
  boardRows_.clear();
  boardBuilt_ = 0;
  auto* list = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_liansai_phb"));
  if (list == nullptr) return;
  list->removeAllChildren();
  const float height = std::max(kBoardMinHeight, kRowHeight * static_cast<float>(board_.size()));
  list->setInnerContainerSize({list->contentSize().width, height});
  list->jumpToTop();
  // One row a frame, from the first entry down.
  if (boardTimer_) unschedule(boardTimer_);
  boardTimer_ = scheduleUpdate([this](float) { addBoardRow(); });
}

void ArenaScene::addBoardRow() {
  auto* list = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_liansai_phb"));
  if (list == nullptr || boardBuilt_ >= board_.size()) {
    // Emptying the handle as the timer ends keeps buildBoard from unscheduling it a second time.
    if (boardTimer_) unschedule(std::exchange(boardTimer_, {}));
    return;
  }
  const ArenaEntry entry = board_[boardBuilt_];
  UiMap row = UiBuilder::shared().createCellNode("JJC/Node_phb");
  // Taken from the container that buildBoard sized for the full board, so rows added in later
  // frames land in their final places without moving earlier ones.
  const float height = list->innerContainerSize().height;
  if (row.root()) {
    row.root()->setPosition(kBoardRowX, height - kRowHeight / 2 - kRowHeight * static_cast<float>(boardBuilt_));
    list->addChild(row.root());
    DyDataManager* model = kitModel();
    const bool own = model && entry.player_id == model->roleData().player_info().player_id;
    fillRow(row, entry, own);
    cell::setVisible(row, "Text_power_N", false);
    cell::setVisible(row, "Image_chenghao", false);
    cell::setVisible(row, "Node_tiaozhan", false);
    const auto tier = arena_rules::tierOf(tiers_, entry.rank).value_or(ArenaTier{});
    cell::setText(row, "Text_glod_N", number(tier.gold));
    cell::setText(row, "Text_shengwang_N", number(tier.prestige));
    cell::setVisible(row, "Button_see", !own);
    onRelease(row.find("Button_see"), true, [this, entry] {
      // The lineup reply is combined with this entry in onLineup, which takes the name, hero and
      // level from it, so it must be stored before the request is sent.
      viewed_ = entry;
      pro_friend::CFriendGetDetail request;
      request.set_player_id(entry.player_id);
      kitSend(game_cmd::CFriendGetDetail, request);
    });
    boardRows_.push_back(std::move(row));
  }
  // Advances even when the row's layout failed to load; otherwise the same entry would be tried
  // every frame and the timer would never end.
  ++boardBuilt_;
}

void ArenaScene::onLineup(const pro_friend::SFriendGetDetail& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  FriendInteractionData* looked = SocialServices::current().visiting;
  // With no record to hold the visited player there is nothing for the lineup view to read, so it
  // is not opened.
  if (looked == nullptr) return;
  // Pointers into the reply, valid for this call only; they let the slots be sorted without
  // copying them. Slots with equal positions keep the reply's order.
  std::vector<const pro_friend::FriendSlot*> slots;
  for (const auto& slot : reply.detail()) slots.push_back(&slot);
  std::stable_sort(slots.begin(), slots.end(),
                   [](const auto* a, const auto* b) { return a->solt_position() < b->solt_position(); });
  FriendInfo card;
  card.player_id = viewed_.player_id;
  card.hero_id = static_cast<std::int32_t>(viewed_.hero_id);
  card.name = viewed_.name;
  card.level = viewed_.level;
  // A rival viewed before leaves no slot behind in this one's lineup.
  looked->ClearSlots();
  looked->SetFriendInfo(card);
  for (const pro_friend::FriendSlot* slot : slots) storeFriendSlot(*looked, *slot);
  // Taken last, once the card and slots it is to show are in place.
  Roads::shared().take(friend_road::LineupView);
}

void ArenaScene::selectTab(int tab) {
  if (tab == tab_) return;
  tab_ = tab;
  showPage();
}

void ArenaScene::showPage() {
  // Any tab_ other than 1 or 2 hides both pages.
  cell::setVisible(ui_, "Node_liansai", tab_ == 1);
  cell::setVisible(ui_, "Node_paihangbang", tab_ == 2);
}

bool ArenaScene::challengesLeft() const {
  const DyTollgate* tollgate = records();
  // A missing record counts as no challenges left.
  return tollgate && tollgate->getCanPVPNumber5() > 0;
}

void ArenaScene::challenge(const ArenaEntry& rival) {
  DyDataManager* model = kitModel();
  // Attempts are checked before the rank rule, so a player with none left is led to AddJLEx
  // whichever rival was pressed.
  if (!challengesLeft()) {
    if (model) model->bagData().AddJLEx();
    return;
  }
  if (!arena_rules::mayChallenge(rank_, rival.rank)) return MoveMessage::show(kitText("DEC", "PVPCanNotPK"));
  sendChallenge(rival);
}

void ArenaScene::quickChallenge(const ArenaEntry& rival) {
  if (!challengesLeft()) {
    if (DyDataManager* model = kitModel()) model->bagData().AddJLEx();
    return;
  }
  // Passes on just the rank; the rest of the repeated challenge is up to that layer.
  PvPManyChallengesLayer::show(rival.rank);
}

// Does no checks of its own: challenge makes them before coming here, while the guide's button
// calls it directly.
void ArenaScene::sendChallenge(const ArenaEntry& rival) {
  if (DyTollgate* tollgate = records()) {
    tollgate->strRivalName = rival.name;
    tollgate->nRivalConfig_id = rival.hero_id;
    // Kept for showRankUp, which compares it with the new rank after the battle, so it has to be
    // written before the request leaves.
    tollgate->nCurPVPRank = maxRank_;
    if (DyDataManager* model = kitModel()) tollgate->nCurDiamond = model->roleData().player_info().diamond;
    tollgate->recordPlayerLV();
  }
  pro_arena::CArenaChallenge request;
  // The rival is named to the server by rank, not by player id.
  request.set_rank(rival.rank);
  kitSend(game_cmd::CArenaChallenge, request);
}

void ArenaScene::onChallenge(const pro_arena::SArenaChallenge& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  BattleServices& services = BattleServices::current();
  if (DyTollgate* tollgate = services.tollgate) {
    tollgate->nExp = reply.exp().num();
    // Amounts the server leaves out are worked out locally: gold from the player's level, prestige
    // from whether the reply's win is 1. Amounts it does send have their critical bonus added.
    tollgate->nGlod = reply.has_gold() ? withCrit(reply.gold()) : CFightData::getPkGlod(kitPlayerLevel());
    tollgate->nPrestige = reply.has_arena_dollar() ? withCrit(reply.arena_dollar()) : arena_rules::getPVPPrestige(reply.win() == 1);
    tollgate->rewards.clear();
    for (const auto& reward : reply.rewards()) tollgate->rewards.push_back(RewardInfo::fromProto(reward));
  }
  // Comes after the record is filled, so that what follows the replay finds the winnings ready.
  handOverReplay(services, storedBattleOf(reply.replay()), replay_road::arenaChallenge());
}

void ArenaScene::showRankUp() {
  DyTollgate* tollgate = records();
  const std::int64_t before = tollgate ? tollgate->nCurPVPRank : 0;
  // The tips come one after another: when the rank tip shows, the store guide and the level-up tip
  // wait for its callback. When it does not, the level-up tip follows at once and the store guide
  // is skipped.
  const bool shown = tipsPVPLayer::show(before, rank_, [this] {
    guideStore();
    tipsLeveUpLayer::show();
  });
  if (!shown) tipsLeveUpLayer::show();
}

void ArenaScene::drawRedDot() {
  DyDataManager* model = kitModel();
  // Runs on creation and on each RedDot event; without a model the dot is hidden.
  cell::setVisible(ui_, "Image_hongdian_shengwang", model && model->dyHero().redPoints().have_arena_reward);
}

void ArenaScene::guideChallenge() {
  DyDataManager* model = kitModel();
  if (!model || model->roleData().player_info().guide != kGuideChallenge || !uiKit().showGuide) return;
  // The loop keeps the last match, so with ranks 10, 20, 25, 30 and the player at 25 it settles on
  // 20, the nearest rival above in a list sorted by rank.
  std::optional<std::size_t> target;
  for (std::size_t i = 0; i < challengers_.size() && i < challengeRows_.size(); ++i)
    if (challengers_[i].rank < rank_) target = i;
  if (!target) return;  // rank 1 has nobody above
  engine::Node* button = challengeRows_[*target].find("Button_tiaozhan");
  if (button == nullptr) return;
  const ArenaEntry rival = challengers_[*target];
  uiKit().showGuide(*button, kGuideChallenge, [this, rival] {
    // Moved on before the challenge is sent, so the store step is already due when the player
    // comes back from the battle.
    if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = kGuideStore;
    sendChallenge(rival);
  });
}

void ArenaScene::guideStore() {
  DyDataManager* model = kitModel();
  engine::Node* store = ui_.find("Button_Store");
  if (!model || !store || model->roleData().player_info().guide != kGuideStore || !uiKit().showGuide) return;
  uiKit().showGuide(*store, kGuideStore, [] {
    // The model is fetched again because the press comes long after this method has returned.
    if (DyDataManager* now = kitModel()) now->roleData().player_info().guide = kGuideStore + 1;
    FastGoHelper::shared().Goto(FastGoIds::UI_ID_MorlmonStore, FastGoIds::UI_ID_LeagueLayer, kShopPrestige);
  });
}

}  // namespace app
