/*
 * Builds two scrolling lists from a single server message and plays back the battle behind a row
 * on request. The constructor fills both lists at once, so switching tabs only changes which nodes
 * are visible. A tap on a video button sends just the record id; the answer comes through the
 * reply handler to onReplay, which turns it into a stored battle and hands it to the battle
 * services. The helpers above the class are shared by both lists: prepareList sizes the content
 * first, because placeRow measures from its top.
 */
#include "app/screens/Arena/PvPBattleReportLayer.h"

#include "app/base/DeviceClock.h"
#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/SharedTexts.h"
#include "app/records/Arena/ArenaEntry.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_battle_record.pb.h"

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

// Replaces the layout's own arrow picture only when the rank change is negative.
constexpr const char* kDownArrow = "UI/JJC/hpjjc2ui_jiantou3.png";

// Gives an empty text until QelInit is running, and only after that check reads the language and
// the server time. The calendar is built on the first call that gets past the check and then
// reused.
std::string timeAgo(std::int64_t past) {
  if (!QelInit::isRunning()) return "";
  static const SystemClock calendar;
  return getBeforeTimeDes(global::Language(), calendar, global::ServerTime().getTime(), past);
}

// Lays out rows of the report lists top-down; the content is at least the view's height.
engine::ScrollView* prepareList(UiMap& ui, const char* name, std::size_t rows) {
  // The cast also yields null when no node has this name, so both fill methods leave their list
  // alone on a null result.
  auto* list = dynamic_cast<engine::ScrollView*>(ui.find(name));
  if (list == nullptr) return nullptr;
  list->removeAllChildren();
  const float height = std::max(list->contentSize().height, PvPBattleReportLayer::kRowHeight * static_cast<float>(rows));
  list->setInnerContainerSize({list->contentSize().width, height});
  list->jumpToTop();
  return list;
}

// Positions count from the bottom, so row i sits half a row plus i rows below the top. With four
// rows in a view no taller than 440, the content is 440 high and the rows land at 385, 275, 165
// and 55.
void placeRow(engine::ScrollView& list, UiMap& row, std::size_t i) {
  const float height = list.innerContainerSize().height;
  row.root()->setPosition(list.contentSize().width / 2,
                          height - PvPBattleReportLayer::kRowHeight / 2 - PvPBattleReportLayer::kRowHeight * static_cast<float>(i));
  list.addChild(row.root());
}

// Fills the nodes that both row layouts name alike; a row without the head node still gets its
// name, level and time.
void fillRival(UiMap& row, const pro_common::PlayerCard& card, std::int64_t timeStamp) {
  if (engine::Node* head = row.find("FileNode_rival")) {
    UiMap cell = HeadUIHelper::initWithNode(head->shared_from_this());
    HeadUIHelper::setStaticCell(cell, card.hero_id());
  }
  cell::setText(row, "Text_rival_name_N", card.name());
  cell::setText(row, "Text_rival_leve_N", kitText("public", "lv") + std::to_string(card.level()));
  cell::setText(row, "Text_rival_time_N", timeAgo(timeStamp));
}

}  // namespace

PvPBattleReportLayer::PvPBattleReportLayer(const pro_battle_record::SGetArenaBattleRecord& msg) {
  setName("PvPBattleReportLayer");
  buildLayout("JJC/zhanbao");
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Node_checkbox_rank"), true, [this] { selectTab(1); });
  onRelease(uimap_.find("Node_checkbox_def"), true, [this] { selectTab(2); });
  cell::setText(uimap_, "Text_zhanbao_num_N",
                kitText("DEC", "number") + std::to_string(msg.rank_change_report_size()) + "/" + std::to_string(kKeptReports));
  fillRankChanges(msg);
  fillDefences(msg);
  // selectTab ignores the tab already selected and tab_ starts as 1, so without this reset the
  // first call would return before setting any visibility.
  tab_ = 0;
  selectTab(1);
  // The handler takes any replay reply that arrives while the layer is shown; a null reply is
  // reported as a general failure and never reaches onReplay.
  whileShown([this] {
    return kitOnReply(game_cmd::SGetBattleRecordReplay, [this](const pro_battle_record::SGetBattleRecordReplay* reply) {
      if (reply == nullptr) return kitShowError(error_message::FAILUE);
      onReplay(*reply);
    });
  });
  openEffect();
}

std::shared_ptr<PvPBattleReportLayer> PvPBattleReportLayer::show(const pro_battle_record::SGetArenaBattleRecord& msg) {
  return UILayer::show<PvPBattleReportLayer>(msg);
}

// Each tab has a picture for the selected and one for the unselected state, and exactly one of the
// two is shown. Only 1 and 2 have a list, so another number would hide both.
void PvPBattleReportLayer::selectTab(int tab) {
  if (tab == tab_) return;
  tab_ = tab;
  cell::setVisible(uimap_, "Node_zhanbao", tab == 1);
  cell::setVisible(uimap_, "Node_def", tab == 2);
  cell::setVisible(uimap_, "Image_rank_P", tab == 1);
  cell::setVisible(uimap_, "Image_rank_N", tab != 1);
  cell::setVisible(uimap_, "Image_def_P", tab == 2);
  cell::setVisible(uimap_, "Image_def_N", tab != 2);
}

void PvPBattleReportLayer::fillRankChanges(const pro_battle_record::SGetArenaBattleRecord& msg) {
  engine::ScrollView* list = prepareList(uimap_, "ScrollView_zhanbao", static_cast<std::size_t>(msg.rank_change_report_size()));
  if (list == nullptr) return;
  for (int i = 0; i < msg.rank_change_report_size(); ++i) {
    const auto& report = msg.rank_change_report(i);
    UiMap row = UiBuilder::shared().createCellNode("JJC/Node_zhanbao");
    // A row that can't be built leaves its slot empty: the content height counts every report and
    // the place follows i, so later rows don't move up.
    if (!row.root()) continue;
    placeRow(*list, row, static_cast<std::size_t>(i));
    // The sign picks the pictures and the text shows the bare amount: a change of -3 gives the
    // lose picture, the down arrow and "3".
    const int change = report.rank_change();
    cell::setImage(row, "Image_win_or_lose", IconPath::getWinOrLose(change > 0));
    fillRival(row, report.target_info().player_info(), report.time_stamp());
    if (engine::Node* me = row.find("FileNode_me")) {
      UiMap cell = HeadUIHelper::initWithNode(me->shared_from_this());
      HeadUIHelper::setMainHead(cell, true);
    }
    // Negating the scale mirrors the arrow and keeps its size; a value other than 2 leaves it as
    // laid out.
    if (engine::Node* arrow = row.find("Image_jiantou"); arrow && report.is_attacker() == 2) arrow->setScaleX(-arrow->scaleX());
    if (change < 0) cell::setImage(row, "Image_up_or_low", kDownArrow);
    cell::setText(row, "Text_num", std::to_string(std::abs(change)));
    // The id is copied into the handler because the message is only borrowed for the constructor,
    // while the tap comes later.
    const std::int64_t record = report.battle_record_id();
    onRelease(row.find("Button_video"), true, [record] {
      pro_battle_record::CGetBattleRecordReplay request;
      request.set_battle_record_id(record);
      kitSend(game_cmd::CGetBattleRecordReplay, request);
    });
  }
}

// Works like fillRankChanges, but the result picture follows the win field, and the rows get no
// rank amount and no replay button.
void PvPBattleReportLayer::fillDefences(const pro_battle_record::SGetArenaBattleRecord& msg) {
  engine::ScrollView* list = prepareList(uimap_, "ScrollView_def", static_cast<std::size_t>(msg.defence_report_size()));
  if (list == nullptr) return;
  for (int i = 0; i < msg.defence_report_size(); ++i) {
    const auto& report = msg.defence_report(i);
    UiMap row = UiBuilder::shared().createCellNode("JJC/Node_zhanbao_def");
    if (!row.root()) continue;
    placeRow(*list, row, static_cast<std::size_t>(i));
    cell::setImage(row, "Image_win_or_lose", IconPath::getWinOrLose(report.win() == 1));
    fillRival(row, report.target_info().player_info(), report.time_stamp());
  }
}

void PvPBattleReportLayer::onReplay(const pro_battle_record::SGetBattleRecordReplay& reply) {
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  handOverReplay(BattleServices::current(), storedBattleOf(reply.replay()), replay_road::arenaReport());
}

}  // namespace app
