/*
 * Shows one card per maze and keeps the cards in step with the server's answer about the walk
 * under way. Entering the layer, or an UpdateTime event, sends CMazeData; the SMazeData reply is
 * copied into the shared DyMaze record, and buildCards then rebuilds the scroll view from that
 * record. The live card's countdown runs on a local one-second timer between answers. Both card
 * buttons end in enterMaze, which adds a LabyrinthLayer as a child, but the select button first
 * passes the rule check in tapSelect.
 */
#include "app/screens/Strategy/LabyrinthSelectLayer.h"
#include "app/screens/Strategy/StrategyScreenKit.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/DyMaze.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Strategy/LabyrinthLayer.h"
#include "app/screens/Strategy/MazeTable.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/VIPLayer.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

#include <cstdio>

namespace app {

namespace {

// The number is padded to two digits: 3 gives LabyrinthUI_icon_03.png. buildCards passes 0 for a
// maze that is not open, which gives the _00 picture.
std::string picture(int number) {
  char name[96];
  std::snprintf(name, sizeof name, "UI/StrategyUI/LabyrinthUI/LabyrinthUI_icon_%02d.png", number);
  return name;
}

using strategy_screen_kit::serverNow;

}  // namespace

LabyrinthSelectLayer::LabyrinthSelectLayer() {
  setName("LabyrinthSelectLayer");
  // The maze rows are built into the shared record only when it holds none, so opening the layer
  // again reuses them. While no tables are loaded mazeRows() returns an empty list.
  if (DyMaze* m = maze(); m && m->selection.mazeData.empty()) maze_rules::buildMazeData(m->selection, mazeRows());
  buildLayout("StrategyUIall.StrategyUIView_Labyrinth_select");
  onRelease(uimap_.find("Button_back"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_buy_01"), true, [] { PlayMaze::show(); });
  onRelease(uimap_.find("Button_buy_02"), true, [] { buyDiamonds(); });
  onRelease(uimap_.find("Button_buy_03"), true, [] { buyPointerDice(); });
  // The handlers are registered through whileShown, and the request itself goes out in onEnter.
  // The cards therefore appear with the first reply, not with the constructor.
  whileShown([this] {
    return kitOnReply(game_cmd::SMazeData, [this](const pro_tollgate::SMazeData* reply) {
      if (reply) onMazeData(*reply);
    });
  });
  // The event carries no data that is used here; it only makes the layer ask again, and the reply
  // rebuilds the cards.
  whileShown([this] { return kitOnEvent(QelEvent::UpdateTime, this, [] { kitSend(game_cmd::CMazeData, pro_tollgate::CMazeData()); }); });
  whileShown([this] { return kitOnEvent(QelEvent::GCEchange, this, [this] { updateTop(); }); });
  whileShown([this] { return kitOnEvent(QelEvent::updateBag, this, [this] { updateTop(); }); });
  updateTop();
}

DyMaze* LabyrinthSelectLayer::maze() const { return BattleServices::current().maze; }

void LabyrinthSelectLayer::onEnter() {
  UILayer::onEnter();
  kitSend(game_cmd::CMazeData, pro_tollgate::CMazeData());
}

void LabyrinthSelectLayer::onExit() {
  // The handle is emptied in the same step as the timer is stopped, so a later check of timer_
  // does not unschedule it a second time.
  if (timer_) unschedule(std::exchange(timer_, {}));
  UILayer::onExit();
}

// Runs on the exchange and bag events as well as at construction, so the three amounts follow a
// purchase made over this screen. Without a data model the texts stay as they are.
void LabyrinthSelectLayer::updateTop() {
  DyDataManager* model = kitModel();
  if (model == nullptr) return;
  cell::setText(uimap_, "Text_endurance_N", std::to_string(model->roleData().player_info().maze_point));
  cell::setText(uimap_, "Text_diamond_N", std::to_string(model->roleData().player_info().diamond));
  cell::setText(uimap_, "Text_dise_N", std::to_string(model->bagData().itemNum(DyMaze::kDiceItem, Define::Item_Type::ITEM)));
}

// Copies the reply into the record before building, because maze_rules::card and
// maze_rules::select read the record and not the reply.
void LabyrinthSelectLayer::onMazeData(const pro_tollgate::SMazeData& reply) {
  DyMaze* m = maze();
  if (m == nullptr) return;
  m->selection.mazeid_mark = reply.config_id();
  m->selection.curr_mazeid = reply.maze_id();
  m->Step = reply.step();
  m->store_id = reply.shop_config_id();
  m->maze_times = reply.start_time();
  // A start time of 0 raises isStart; another start time leaves the flag as it was. tapSelect
  // lowers it when a maze is entered.
  if (reply.start_time() == 0) m->selection.isStart = true;
  buildCards();
}

void LabyrinthSelectLayer::buildCards() {
  DyMaze* m = maze();
  auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_labyrinth"));
  if (m == nullptr || view == nullptr) return;
  // The old countdown is stopped and its two fields cleared before the cards go, since its
  // callback works on live_ and looks up the card of liveMaze_. They are set again below only if a
  // card has live time.
  if (timer_) unschedule(std::exchange(timer_, {}));
  live_ = 0;
  liveMaze_ = 0;
  view->removeAllChildren();
  view->setInnerContainerSize({1467, 640});
  // mazeLine decides the number of cards when it is above 0, otherwise maxOpenMaze does.
  const int cards = m->selection.mazeLine > 0 ? m->selection.mazeLine : m->selection.maxOpenMaze;
  for (int i = 1; i <= cards; ++i) {
    UiMap card = UiBuilder::shared().createCellNode("StrategyUIall.StrategyUIView_Labyrinth_select_item");
    if (!card.root()) continue;
    // Cards stand 360 apart from x = 240, so cards 1, 2 and 3 are at 240, 600 and 960.
    card.root()->setPosition(240 + 360 * static_cast<float>(i - 1), 320);
    // The countdown finds its card again by this name, so the two spellings must stay the same.
    card.root()->setName("card_" + std::to_string(i));
    view->addChild(card.root());
    const maze_rules::Card look = maze_rules::card(*m, i, serverNow());
    cell::setImage(card, "Image_labyrinth", picture(look.open ? i : 0));
    auto entry = m->selection.mazeData.find(i);
    char placeholder[64];
    // The numbered name is used only when mazeData has no entry for this card; the star level then
    // falls back to 1.
    std::snprintf(placeholder, sizeof placeholder, "迷宮名稱%d", i);
    cell::setText(card, "Text_name", entry != m->selection.mazeData.end() ? entry->second.maze_name : placeholder);
    const int stars = entry != m->selection.mazeData.end() ? entry->second.start : 1;
    if (auto* star = dynamic_cast<engine::ArmatureNode*>(card.find("TX_labyrinth_star")))
      star->animation().play("star0" + std::to_string(stars), 0);
    cell::setVisible(card, "Text_time", look.time != maze_rules::Card::Time::Hidden);
    // Live time is kept as seconds and counted down here, while Saved time is a finished text from
    // the record and stands still.
    if (look.time == maze_rules::Card::Time::Live) {
      live_ = look.liveSeconds;
      liveMaze_ = i;
      cell::setText(card, "Text_time", ServerTime::secondToHHMMSS(live_));
    } else if (look.time == maze_rules::Card::Time::Saved) {
      cell::setText(card, "Text_time", m->updata_times);
    }
    cell::setVisible(card, "Button_continue", look.continueShown);
    cell::setVisible(card, "Button_select", look.selectShown);
    // A greyed select button is only dimmed here: its handler is still bound, and tapSelect
    // answers the tap with a message or an entry.
    if (auto* select = dynamic_cast<engine::Widget*>(card.find("Button_select"))) select->setBright(!look.selectGreyed);
    onRelease(card.find("Button_continue"), true, [this, i] { enterMaze(i); });
    onRelease(card.find("Button_select"), true, [this, i] { tapSelect(i); });
  }
  if (liveMaze_ != 0) {
    timer_ = schedule(
        [this, view](float) {
          // The countdown holds at 0 and asks the server for nothing. From 2 seconds it shows 1,
          // then 0, and then leaves the text alone.
          if (live_ <= 0) return;
          live_ -= 1;
          if (engine::Node* card = view->findByName("card_" + std::to_string(liveMaze_)))
            cell::setText(createMap(card->shared_from_this()), "Text_time", ServerTime::secondToHHMMSS(live_));
        },
        {.interval = 1, .realTime = true});
  }
  built_ = true;
  // Every answer builds the screen anew, and it pops in again.
  openEffect();
}

// Of the three outcomes only Enter goes on to the walk. The continue button bypasses this check
// and leaves isStart unchanged.
void LabyrinthSelectLayer::tapSelect(int mazeId) {
  DyMaze* m = maze();
  if (m == nullptr) return;
  switch (maze_rules::select(*m, mazeId)) {
    case maze_rules::Select::NotOpen: return MoveMessage::show(kitText("Labyrinthui", "not_open_maze"));
    case maze_rules::Select::NotFinished: return MoveMessage::show(kitText("Labyrinthui", "walked_not_finish_maze"));
    case maze_rules::Select::Enter:
      m->selection.isStart = false;
      return enterMaze(mazeId);
  }
}

void LabyrinthSelectLayer::enterMaze(int mazeId) {
  DyMaze* m = maze();
  if (m == nullptr) return;
  if (timer_) unschedule(std::exchange(timer_, {}));
  auto entry = m->selection.mazeData.find(mazeId);
  // M is twice the maze's arg, so an arg of 15 gives 30, and a maze without an entry gives 0. It
  // is set before the walk layer is created and started.
  m->M = 2 * (entry != m->selection.mazeData.end() ? entry->second.arg : 0);
  auto walk = std::make_shared<LabyrinthLayer>();
  addChild(walk, 5);
  // The walk starts at the node from the last reply's config_id, where 0 means none.
  walk->startMaze(m->selection.mazeid_mark, mazeId);
}

}  // namespace app
