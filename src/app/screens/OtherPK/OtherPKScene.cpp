/*
 * Draws the play mode screen: a strip of seven tiles that each lead to another scene. onCreate
 * builds the layout, reads which tiles are open and places the strip; onEnter subscribes to
 * red-dot news, asks the server for it and starts a tutorial pointer if one is due. Tile taps and
 * the back button have no effect until the first RedDot event sets ready_. The strip's scroll
 * position lives in the role's state, written in onExit and read by placeStrip, so it outlasts the
 * scene.
 */
#include "app/screens/OtherPK/OtherPKScene.h"

#include "app/base/FastGoIds.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/QELutil/OpenChecks.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/TowerData.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/GameCmd.h"
#include "pro_red_point.pb.h"

namespace app {

namespace {

using namespace FastGoIds;

constexpr float kStripHeight = 477;

// The values are row numbers of tiles(), so both must keep the same order: kTower is 6 and stands
// for the last row, TowerMainScene. redDotShown and kGuideSteps pick their tiles through them.
enum TileIndex : std::size_t { kDaily, kArena, kElite, kRob, kFightBack, kRaiders, kTower };

// Tutorial steps that point at a tile; the pointer's touch enters the mode at once.
struct GuideStep {
  int step;
  std::size_t tile;
};
constexpr GuideStep kGuideSteps[] = {{146, kArena}, {174, kRob}, {185, kTower}};

// Can be null, so callers test it; it is asked for again each time rather than kept.
DyDataManager* model() { return BattleServices::current().data; }

// What the red-dot rules read of the stage and tower records of the running client.
PlayModeRecords playModeRecords() {
  PlayModeRecords records;
  const BattleServices& services = BattleServices::current();
  if (DyTollgate* tollgate = services.tollgate) {
    // These functions read the records when they are called, not now, so a later redraw sees the
    // current numbers. Without stage or tower records the matching ones are not set.
    records.getDailyChallengNumber = [tollgate](int type) { return tollgate->getDailyChallengNumber(type); };
    records.eliteTollgateTimes = [tollgate] { return tollgate->elite_tollgate_times; };
    records.haveEliteChest = [tollgate] { return tollgate->haveEliteChest(); };
    records.isMyStrike = [tollgate] { return tollgate->isMyStrike; };
  }
  if (TowerData* tower = services.tower) records.towerRemainingNumber = [tower] { return tower->getRemainingNumber(); };
  // The weekday is 7 when QelInit is not running, and the server time is then not asked.
  records.weekday = [] { return QelInit::isRunning() ? global::ServerTime().dayOfToday() : 7; };
  return records;
}

// The tutorial points at a tile a player must be able to tap: with the strip at its start the
// tower tile lies past the screen's right edge, so the strip is moved just far enough to show the
// whole tile (a tile already in view leaves the strip where it is).
void scrollIntoView(engine::ScrollView& strip, const engine::Node& tile) {
  const engine::Rect box = tile.boundingBox();
  const float left = tile.parent()->convertToWorldSpace(box.origin).x;
  const float right = tile.parent()->convertToWorldSpace({box.maxX(), box.minY()}).x;
  const float viewLeft = strip.convertToWorldSpace({0, 0}).x;
  const float viewRight = strip.convertToWorldSpace({strip.contentSize().width, 0}).x;
  float shift = 0;
  // In a view from 0 to 1136, a tile from 1080 to 1300 gives a shift of -164 and ends flush with
  // the right edge.
  if (right > viewRight) shift = viewRight - right;
  // Tested after the right edge, so for a tile wider than the view the left edge wins.
  if (left + shift < viewLeft) shift = viewLeft - left;
  if (shift == 0) return;
  const engine::Vec2 at = strip.innerContainerPosition();
  strip.setInnerContainerPosition({at.x + shift, at.y});
}

// A closed tile is greyed, its picture and what it carries, all but the text that says why it is
// closed: that one keeps its own colour, as grey over grey it could hardly be read.
void greyClosedTile(engine::Node& tile, engine::Node* lockedText) {
  const engine::Color3B grey = getgrayColor();
  tile.setColor(grey);
  // The colour would otherwise pass down from the tile to its children, the locked text included.
  // With that off, each of the other children is coloured by hand.
  tile.setCascadeColorEnabled(false);
  for (const engine::NodePtr& child : tile.children())
    if (child.get() != lockedText) child->setColor(grey);
}

}  // namespace

const std::array<OtherPKScene::Tile, 7>& OtherPKScene::tiles() {
  static const std::array<Tile, 7> list = {{
      {"Image_copy_of_day", "Text_time_copy_of_day", UI_ID_DailyTollgate, "Image_hongdian_maoxian_4", "DailyTollgateScene"},
      {"Image_JJC", "Text_time_JJC", UI_ID_LeagueLayer, "Image_hongdian_maoxian_1", "ArenaScene"},
      {"Image_copy_of_elite", "Text_time_copy_of_elite", UI_ID_EliteTollgate, "Image_hongdian_maoxian_5", "EliteTollgateScene"},
      {"Image_xunbao", "Text_time_xunbao", UI_ID_RobLayer, "Image_hongdian_maoxian_2", "RobScene"},
      {"Image_FJZ", "Text_time_FJZ", UI_ID_CounterattackTollgate, "Image_hongdian_maoxian_6", "FightBackScene"},
      {"Image_weijiao", "Text_time_weijiao", UI_ID_KZRLayer, "Image_hongdian_maoxian_7", "RocketsScene"},
      {"Image_BHT", "Text_time_BHT", UI_ID_BHTTollgate, "Image_hongdian_maoxian_3", "TowerMainScene"},
  }};
  return list;
}

OtherPKScene::OtherPKScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}
OtherPKScene::~OtherPKScene() = default;

void OtherPKScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("TollgateUIall/play_main");
  if (!ui_.root()) return;
  addChild(ui_.root());
  if (engine::Node* bar = ui_.find("FileNode_1")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] {
      if (ready_) this->app().enterScene("HomeScene");
    });
  }
  // Without data checks_ stays null, and redDotShown then answers false for every tile.
  if (DyDataManager* data = model()) checks_ = std::make_unique<OpenChecks>(*data, playModeRecords(), nullptr);
  for (std::size_t i = 0; i < tiles().size(); ++i) {
    const Tile& tile = tiles()[i];
    const OpenLevel level = model() ? model()->roleData().getOpenLvAndIsOpen(tile.navigationId) : OpenLevel{};
    // Read once here; tapTile goes by these copies, not by the role's level at the time of the
    // tap.
    open_[i] = level.open;
    openLevel_[i] = level.level;
    engine::Node* node = ui_.find(std::string(tile.node));
    if (node == nullptr) continue;
    engine::Node* locked = ui_.find(std::string(tile.lockedText));
    if (!level.open) greyClosedTile(*node, locked);
    if (locked != nullptr) locked->setVisible(!level.open);
    onRelease(node, false, [this, i] { tapTile(i); });
  }
  drawRedDots();
  placeStrip();
}

void OtherPKScene::placeStrip() {
  auto* strip = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_play"));
  if (strip == nullptr) return;
  const engine::Director& director = engine::Director::instance();
  const engine::Vec2 origin = director.visibleOrigin();
  const engine::Size visible = director.visibleSize();
  strip->setContentSize({visible.width, kStripHeight});
  strip->setPosition({origin.x, strip->position().y});
  // The side pictures keep to the visible edges, half their width in: with a width of 60 and a
  // view from 0 to 1136 their places are 30 and 1106.
  if (engine::Node* left = ui_.find("Image_LEFT"))
    left->setPosition({origin.x + left->contentSize().width / 2, left->position().y});
  if (engine::Node* right = ui_.find("Image_right"))
    right->setPosition({origin.x + visible.width - right->contentSize().width / 2, right->position().y});
  RoleData* role = model() ? &model()->roleData() : nullptr;
  if (role == nullptr) return;
  // During the tutorial the remembered place is given up and the strip starts at its beginning, so
  // showGuide scrolls from a known position.
  if (role->player_info().guide != 0) role->state().scrollMX = 0;
  strip->setInnerContainerPosition({static_cast<float>(role->state().scrollMX), strip->innerContainerPosition().y});
}

void OtherPKScene::onEnter() {
  SceneView::onEnter();
  // Subscribed before the request is sent, so the answer cannot arrive before there is a listener.
  undo_.push_back(kitOnEvent(QelEvent::RedDot, this, [this] { refreshRedDots(); }));
  kitSend(game_cmd::CHaveRedPoint, pro_red_point::CHaveRedPoint(), true);
  showGuide();
}

void OtherPKScene::onExit() {
  if (auto* strip = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_play")); strip && model())
    model()->roleData().state().scrollMX = strip->innerContainerPosition().x;
  // Each entry takes back one subscription. The list is emptied afterwards so that a later exit
  // does not undo the same one twice.
  for (auto& undo : undo_) undo();
  undo_.clear();
  FastGoHelper::shared().clearRecordEx();
  SceneView::onExit();
}

void OtherPKScene::tapTile(std::size_t index) {
  if (!ready_) return;
  // A closed tile still takes the tap and answers with the level that opens it.
  if (!open_.at(index)) {
    MoveMessage::show(fillText(kitText("public", "open_lv_X"), {static_cast<long long>(openLevel_.at(index))}));
    return;
  }
  app().enterScene(std::string(tiles()[index].scene));
}

bool OtherPKScene::redDotShown(std::size_t index) const {
  if (!checks_) return false;
  switch (index) {
    case kDaily: return checks_->isShowDailyTollgateRed();
    case kArena: return checks_->isShowLSRed();
    case kElite: return checks_->isShowEliteTollgateRed();
    case kRob: return checks_->isHaveSyntheticTreasure();
    case kFightBack: return checks_->isShowFJZRed();
    case kRaiders: return checks_->isShowKZRRed();
    case kTower: return checks_->isShowBHTRed();
    default: return false;
  }
}

void OtherPKScene::drawRedDots() {
  for (std::size_t i = 0; i < tiles().size(); ++i)
    if (engine::Node* dot = ui_.find(std::string(tiles()[i].redDot))) dot->setVisible(redDotShown(i));
}

void OtherPKScene::refreshRedDots() {
  drawRedDots();
  ready_ = true;
}

void OtherPKScene::showGuide() {
  DyDataManager* data = model();
  if (data == nullptr || !uiKit().showGuide) return;
  const int step = data->roleData().player_info().guide;
  for (const GuideStep& guide : kGuideSteps) {
    if (guide.step != step) continue;
    engine::Node* tile = ui_.find(std::string(tiles()[guide.tile].node));
    if (tile == nullptr) return;
    // The scroll comes before the pointer is shown, so that the pointer is given the tile in its
    // final place.
    if (auto* strip = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_play"))) scrollIntoView(*strip, *tile);
    uiKit().showGuide(*tile, guide.step, [this, guide] {
      // Step 174 becomes 175 before the scene changes, so coming back does not point at the same
      // tile again. This path does not go through tapTile, so ready_ and open_ are not asked.
      if (DyDataManager* now = model()) now->roleData().player_info().guide = guide.step + 1;
      app().enterScene(std::string(tiles()[guide.tile].scene));
    });
    return;
  }
}

}  // namespace app
