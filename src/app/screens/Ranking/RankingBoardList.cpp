/*
 * Drives a ranking window's tab column and its list of rows. `layTabs` works out which tabs are
 * open and places them, `pressStart` or a touch leads to `pressTab`, and that lights the tab and
 * asks the server for its board. Rows are drawn later, when `showList` is handed the reply, and
 * `playerRow`, `leagueRow` or `petRow` fills each according to the reply's board. `layTabs` has to
 * run before `pressStart`, which looks for the starting tab in `shown_`.
 */
#include "app/screens/Ranking/RankingBoardList.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/records/QELutil/OpenChecks.h"
#include "app/records/Ranking/RankingBoards.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_rank.pb.h"

#include <algorithm>

namespace app {

namespace {

namespace boards = ranking_boards;

std::string tabNode(int tab) { return "Node_checkbox_" + std::to_string(tab); }

// The world boss tab depends on the player's model and on a switch in `OpenConfig`. No model means
// closed, and the switch reads as off when `QelInit` isn't running or has no `OpenConfig`.
bool worldBossOpen() {
  DyDataManager* model = kitModel();
  if (model == nullptr) return false;
  PlayModeRecords records;
  records.worldBossSwitch = [] {
    const auto* switches = QelInit::isRunning() ? QelInit::find<OpenConfig>("OpenConfig") : nullptr;
    return switches != nullptr && switches->world_boss;
  };
  return OpenChecks(*model, std::move(records), nullptr).isopenworldboss();
}

// Places 1 to 3 show their badge without the number; the number is written in any case.
void drawPlace(UiMap& row, int rank, const char* badge, const char* number) {
  // A rank of 0 or below earns no badge and shows as a plain number, just like rank 4 and beyond.
  const bool medal = rank >= 1 && rank <= 3;
  cell::setVisible(row, badge, medal);
  if (medal) cell::setImage(row, badge, "UI/JJC/hpjjcui_biao" + std::to_string(rank) + ".png");
  cell::setText(row, number, std::to_string(rank));
  cell::setVisible(row, number, !medal);
}

void drawHead(UiMap& row, std::int64_t staticId, int frame) {
  engine::Node* node = row.find("FileNode_1");
  if (node == nullptr) return;
  UiMap cell = HeadUIHelper::initWithNode(node->shared_from_this());
  HeadUIHelper::setStaticCell(cell, staticId);
  // Frame 0 means none was given, so the head keeps the frame it already has.
  if (frame != 0) HeadUIHelper::setStaticHeadFrame(cell, frame);
}

void drawScoreLabel(UiMap& row, int board) {
  const boards::ScoreLabel label = boards::scoreLabel(board);
  // A board without a label image keeps the picture from the layout. Otherwise the width comes
  // with the label, as the pictures differ in length, and the height stays 31.
  if (label.image.empty()) return;
  cell::setImage(row, "Image_61", label.image);
  if (engine::Node* image = row.find("Image_61")) image->setContentSize({label.width, 31});
}

}  // namespace

void RankingBoardList::layTabs() {
  shown_ = boards::shownTabs(worldBossOpen());
  auto* column = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_ChecBox"));
  const float height = std::max(column ? column->contentSize().height : 0.f, kTabSlot * static_cast<float>(shown_.size()));
  if (column) column->setInnerContainerSize({column->contentSize().width, height});
  // Hide all tabs first, then show the open ones, so a second call also removes a tab that has
  // closed since.
  for (int tab = 1; tab <= boards::kTabs; ++tab) cell::setVisible(ui_, tabNode(tab), false);
  for (std::size_t slot = 1; slot <= shown_.size(); ++slot) {
    const int tab = shown_[slot - 1];
    engine::Node* node = ui_.find(tabNode(tab));
    if (node == nullptr) continue;
    node->setVisible(true);
    // Without a column the node keeps its own x: at x 80 the width becomes 160, and half of that
    // is 80 again.
    const float width = column ? column->contentSize().width : node->position().x * 2;
    // The height follows the slot, not the tab number, so closed tabs leave no gap. If tabs 1 and
    // 3 are open, tab 3 takes the second slot, one `kTabSlot` below the first.
    node->setPosition(width / 2, height - kTabSlot * static_cast<float>(slot) + kTabSlot / 2);
    // Child 1 of a tab node is its unlit button and child 2 its selected look; `pressTab` relies
    // on the same tags. The tab number is captured by value because the handler outlives this
    // loop.
    onRelease(node->childByTag(1), true, [this, tab] { pressTab(tab); });
  }
  if (column) column->jumpToTop();
}

// Opens on the given board without the touch sounds. A board whose tab is out of range or not in
// `shown_` falls back to tab 1, and that press does play them.
void RankingBoardList::pressStart(int board) {
  const int start = boards::tabOfBoard(board);
  const bool shown = std::find(shown_.begin(), shown_.end(), start) != shown_.end();
  if (start >= 1 && start <= boards::kWorldBossTab && shown) pressTab(start, true);
  else pressTab(1);
}

void RankingBoardList::pressTab(int tab, bool silent) {
  if (!silent) {
    kitSound("touch_name");
    kitSound("Effect_qieye");
  }
  const int board = boards::boardOfTab(tab);
  // The highlight comes from the board rather than from the pressed tab, so it agrees with the tab
  // `pressStart` would find for that board.
  highlighted_ = boards::tabOfBoard(board);
  for (int n = 1; n <= boards::kTabs; ++n) {
    engine::Node* node = ui_.find(tabNode(n));
    if (node == nullptr) continue;
    const bool lit = n == highlighted_;
    if (auto* button = dynamic_cast<engine::Widget*>(node->childByTag(1))) {
      button->setVisible(!lit);
      // The lit tab takes no touches, so pressing it again doesn't send the same request twice.
      button->setTouchEnabled(!lit);
    }
    if (engine::Node* selected = node->childByTag(2)) selected->setVisible(lit);
  }
  // The old rows aren't cleared here; they stay on screen until `showList` handles a reply.
  pro_rank::CGetRankList request;
  request.set_type(board);
  kitSend(game_cmd::CGetRankList, request);
}

void RankingBoardList::showList(const pro_rank::SGetRankList& reply) {
  rows_.clear();
  auto* list = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_Image"));
  if (list == nullptr) return;
  list->removeAllChildren();
  // The board is read from the reply, not from the lit tab. If the player has moved to another tab
  // meanwhile, the layout and the fields still match the data that arrived.
  const int board = reply.type();
  // League and pet boards carry their entries in lists of their own; any other board uses
  // `rank_data`.
  const int count = board == boards::kLeagueBoard ? reply.guild_datas_size()
                    : board == boards::kPetBoard  ? reply.hero_data_size()
                                                  : reply.rank_data_size();
  const float height = std::max(list->contentSize().height, kRowHeight * static_cast<float>(count));
  list->setInnerContainerSize({list->contentSize().width, height});
  const char* layout = board == boards::kLeagueBoard ? "renwu_vip_paihang/Node_paihangbang_league" : "renwu_vip_paihang/Node_paihangbang";
  for (int k = 0; k < count; ++k) {
    UiMap row = UiBuilder::shared().createCellNode(layout);
    if (!row.root()) continue;
    // Entries run down from the container's top in reply order: the first centres half a row below
    // it, the next a full row further down.
    row.root()->setPosition(list->contentSize().width / 2, height - kRowHeight * static_cast<float>(k + 1) + kRowHeight / 2);
    list->addChild(row.root());
    if (board == boards::kLeagueBoard) leagueRow(row, reply.guild_datas(k));
    else if (board == boards::kPetBoard) petRow(row, reply.hero_data(k));
    else playerRow(row, reply.rank_data(k), board);
    rows_.push_back(std::move(row));
  }
  list->jumpToTop();
}

void RankingBoardList::playerRow(UiMap& row, const pro_rank::RankData& entry, int board) {
  // `fields_` says where a reply keeps the player: flat fields sit on the entry itself, otherwise
  // they are in its `player_info`. Flat entries are drawn with no title and no head frame.
  const bool flat = fields_ == PlayerFields::Flat;
  const auto& card = entry.player_info();
  drawHead(row, flat ? entry.hero_id() : card.hero_id(), flat ? 0 : card.head_icon_id());
  cell::setText(row, "Text_name_N", flat ? entry.name() : card.name());
  // An id of 0 or one missing from `st_title` yields an empty row, which tests false and hides the
  // title picture.
  const Row title = !flat && card.title_id() != 0 ? kitRow("st_title", card.title_id()) : Row{};
  cell::setVisible(row, "Image_chenghao", static_cast<bool>(title));
  if (title) {
    cell::setImage(row, "Image_chenghao", IconPath::titleIcon(title.text("asset")));
    engine::Node* name = row.find("Text_name_N");
    engine::Node* image = row.find("Image_chenghao");
    // The title picture is put flush against the right end of the name, so the name must be
    // written first. A name at x 100, anchor 0 and width 80 ends at 180; a picture 60 wide with
    // anchor 0.5 then goes to 210.
    if (name && image)
      image->setPositionX(name->position().x + name->contentSize().width * (1 - name->anchorPoint().x) +
                          image->contentSize().width * image->anchorPoint().x);
  }
  drawPlace(row, entry.rank(), "Image_118", "Text_39");
  // The value is appended to the label already in the layout. That works once per row, so a row
  // has to be newly created, as `showList` does; filling it twice would add the number twice.
  cell::setText(row, "Text_leve_N", cell::textOf(row, "Text_leve_N") + std::to_string(flat ? entry.level() : card.level()));
  cell::setText(row, "Text_banghui_N", cell::textOf(row, "Text_banghui_N") + (flat ? entry.guild_name() : card.guild_name()));
  drawScoreLabel(row, board);
  std::string score = std::to_string(entry.score());
  // On the tower board the score is a stage id, shown as chapter and stage from `st_tower`. An id
  // without a row there is shown as the bare number.
  if (board == boards::kTowerBoard)
    if (const Row stage = kitRow("st_tower", entry.score()))
      score = fillText(kitText("tower", "WhatFloorAndtollgate"), {stage.integer("tower_chapter_id"), stage.integer("tower_id")});
  cell::setText(row, "Text_80_N", score);
}

void RankingBoardList::leagueRow(UiMap& row, const pro_rank::GuildRankData& entry) {
  drawPlace(row, entry.rank(), "Image_rank_floor", "Text_rank_num");
  cell::setImage(row, "Image_head_league", "UI/League/league_" + std::to_string(entry.guild_icon()) + ".png");
  cell::setText(row, "Text_name_N", entry.guild_name());
  // The layout's own texts serve as the templates here, so they must be read before they are
  // overwritten.
  cell::setText(row, "Text_guid_N", fillText(cell::textOf(row, "Text_guid_N"), {entry.chairman()}));
  cell::setText(row, "Text_peple_n_N",
                fillText(cell::textOf(row, "Text_peple_n_N"), {static_cast<long long>(entry.member_num()), static_cast<long long>(entry.max_member_num())}));
  cell::setText(row, "Text_league_lv_N", std::to_string(entry.guild_level()));
}

void RankingBoardList::petRow(UiMap& row, const pro_rank::HeroRankData& entry) {
  drawScoreLabel(row, boards::kPetBoard);
  drawPlace(row, entry.rank(), "Image_118", "Text_39");
  drawHead(row, entry.hero_cfg_id(), 0);
  cell::setText(row, "Text_name_N", entry.player_name());
  cell::setText(row, "Text_banghui_N", entry.player_name());
  cell::setText(row, "Text_leve_N", cell::textOf(row, "Text_leve_N") + std::to_string(entry.hero_level()));
  cell::setText(row, "Text_80_N", std::to_string(entry.hero_power()));
  // Pet rows share the player layout but have no title, so its picture has to be hidden.
  cell::setVisible(row, "Image_chenghao", false);
}

}  // namespace app
