/*
 * Builds the map of mode cards and turns taps, server events and re-entry into the right mode
 * popup. initMapInfo fixes the card order, and buildCards fills strategyMap_ in step with
 * mapInfo_, so a one-based place addresses the same card in both. Some modes open directly from
 * runCardAction; the others send a request, and their popup opens from a handler that onEnter
 * subscribed. The hub's `map_type` outlives the scene and tells reenter which mode to resume.
 */
#include "app/screens/Strategy/StrategyScene.h"
#include "app/screens/Strategy/StrategyScreenKit.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Strategy/StrategyModes.h"
#include "app/records/Strategy/WorldBossData.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_arena.pb.h"
#include "pro_strike.pb.h"
#include "pro_tollgate.pb.h"
#include "pro_world_boss.pb.h"

#include <algorithm>

namespace app {

namespace {

using SD = StrategyData;

// Can be null, so callers check it before use.
StrategyData* hub() { return BattleServices::current().strategy; }

// Without a running client there is no server clock to ask, and weekday 1 stands in.
int serverWeekday() { return QelInit::isRunning() ? global::ServerTime().dayOfToday() : 1; }

using strategy_screen_kit::setShown;

}  // namespace

// The optional cards are appended after the four fixed ones, so places 1 to 4 keep their meaning
// whatever the switches say. updateMapRedPoint relies on this for places 2 and 3. The place of a
// switched card does vary: the boss card is 6 with the mine on and 5 with it off.
std::vector<StrategyScene::MapInfo> StrategyScene::initMapInfo(bool mine, bool worldBoss, bool timeRift, int worldBossLevel) {
  namespace open = Define::Function_Open_Level;
  std::vector<MapInfo> cards = {
      {SD::MAP_TYPE_PVP, open::PVP, "StrategyUIall/StrategyUIView_playMethod"},
      {SD::MAP_TYPE_ASSAULT, open::XJZ, "StrategyUIall/StrategyUIView_playMethod_Assault"},
      {SD::MAP_TYPE_TRIALS, open::Tower, "StrategyUIall/StrategyUIView_playMethod_Trials"},
      {SD::MAP_TYPE_MAZE, open::MiGong, "StrategyUIall/StrategyUIView_playMethod_Labyrinth"},
  };
  if (mine) cards.push_back({SD::MAP_TYPE_REMAINS, open::Remains, "StrategyUIall/StrategyUIView_playMethod_Remains"});
  if (worldBoss) cards.push_back({SD::MAP_TYPE_WORLDBOSS, worldBossLevel, "StrategyUIall/StrategyUIView_playMethod_BossFight"});
  if (timeRift) cards.push_back({SD::MAP_TYPE_SPACECRACK, open::SpaceCrack, "StrategyUIall/StrategyUIView_playMethod_SpaceCrack"});
  return cards;
}

// Works from the positions remembered at the start of the drag, so rounding and clamping don't add
// up over its events. From 0 and 0, a container at -600 gives -300; at -1000 the half would be
// -500, and the clamp holds it at -424.
float StrategyScene::parallaxX(float backgroundStart, float innerStart, float innerNow) {
  return std::clamp(backgroundStart + (innerNow - innerStart) * 0.5f, -kParallaxLimit, kParallaxLimit);
}

void StrategyScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("StrategyUIall/StrategyUIView");
  if (!ui_.root()) return;
  addChild(ui_.root());
  const BattleServices& services = BattleServices::current();
  const OpenConfig switches = QelInit::isRunning() ? OpenConfig::stored(global::QelFileUtils()).value_or(OpenConfig{}) : OpenConfig{};
  // The boss card's level depends on the server's weekday, so it is worked out here and handed to
  // initMapInfo, while the other cards take constants. Without configuration the off-day level
  // applies.
  const int bossLevel = services.config ? WorldBossData::getWorldBossOpenLevel(*services.config, serverWeekday())
                                        : WorldBossData::kOffDayLevel;
  mapInfo_ = initMapInfo(switches.mine, switches.world_boss, switches.time_rift, bossLevel);

  onRelease(ui_.find("Button_back"), true, [this] {
    if (StrategyData* data = hub()) data->clear();
    this->app().enterScene("HomeScene");
  });

  const float width = engine::Director::instance().visibleSize().width;
  if (engine::Node* left = ui_.find("Image_baseMap_14")) {
    const float w = left->contentSize().width;
    // Puts the left picture's outer edge on the screen's left edge, and the right one mirrors it
    // using the left picture's width. At a screen width of 1136 and a picture width of 600, the
    // centres lie at -268 and 268.
    left->setPositionX(-width / 2 + w / 2);
    if (engine::Node* right = ui_.find("Image_baseMap_15")) right->setPositionX(width / 2 - w / 2);
  }
  if (auto* view = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView"))) {
    // The size has to be set before buildCards, which reads the height back to centre the cards.
    view->setContentSize({width, kViewHeight});
    view->setPositionX(-width / 2);
    view->setBounceEnabled(false);
    view->addEventListener([this](engine::ScrollView& dragged, engine::ScrollViewEvent event) {
      engine::Node* background = ui_.find("Node_background");
      if (!background) return;
      const float inner = dragged.innerContainerPosition().x;
      if (event == engine::ScrollViewEvent::ScrollingBegan) {
        dragging_ = true;
        backgroundStart_ = background->position().x;
        innerStart_ = inner;
      } else if (event == engine::ScrollViewEvent::ScrollingEnded) {
        dragging_ = false;
      } else if (dragging_ && (event == engine::ScrollViewEvent::Scrolling || event == engine::ScrollViewEvent::ContainerMoved)) {
        // Reached only during a drag. Container moves reported at other times have no fresh
        // starting positions to measure from and leave the background where it is.
        background->setPositionX(parallaxX(backgroundStart_, innerStart_, inner));
      }
    });
    buildCards(*view);
  }
  updateMapRedPoint();
  // The attackers' list and totals decide card 2's red point; the answer redraws it.
  kitEvent(QelEvent::ClaimStrikeReplies);
  kitSend(game_cmd::CStrikeData, pro_strike::CStrikeData(), false);
}

// Keeps strategyMap_ the same length and order as mapInfo_, and stores the player's level that
// both the locks drawn here and tapCard compare against.
void StrategyScene::buildCards(engine::ScrollView& view) {
  level_ = kitPlayerLevel();
  const float height = view.contentSize().height;
  strategyMap_.clear();
  for (std::size_t i = 0; i < mapInfo_.size(); ++i) {
    const MapInfo& info = mapInfo_[i];
    UiMap card = UiBuilder::shared().createCellNode(info.layout);
    if (!card.root()) {
      // A card whose layout failed still takes its slot; skipping it would shift the later cards
      // away from their places.
      strategyMap_.push_back(std::move(card));
      continue;
    }
    // Centres each card in its own 380-wide column: the first lies at x 190, the second at 570.
    card.root()->setPosition((static_cast<float>(i) + 0.5f) * kCardWidth, height / 2);
    view.addChild(card.root());
    if (auto* button = dynamic_cast<engine::Widget*>(card.find("Button"))) {
      // A drag that starts on a card scrolls the map.
      button->setSwallowTouches(false);
      const int place = static_cast<int>(i) + 1;
      onRelease(button, false, [this, place] { tapCard(place); });
    }
    if (auto* unlock = dynamic_cast<engine::AtlasLabel*>(card.find("AtlasLabel_unlockLevel")))
      unlock->setString(std::to_string(info.level_need));
    // A level equal to the need unlocks the card: need 20 at level 20 is open. tapCard makes the
    // same comparison, so look and behaviour agree.
    const bool locked = info.level_need > level_;
    setShown(card.find("Image_cover"), locked);
    if (!locked) {
      setShown(card.find("AtlasLabel_unlockLevel"), false);
      setShown(card.find("Image_baseMap_01"), false);
    }
    strategyMap_.push_back(std::move(card));
  }
  // The inner width follows the number of cards, failed ones included: five cards give 1900.
  view.setInnerContainerSize({kCardWidth * static_cast<float>(mapInfo_.size()), height});
}

void StrategyScene::tapCard(int place) {
  if (place < 1 || place > static_cast<int>(mapInfo_.size())) return;
  const MapInfo& info = mapInfo_[static_cast<std::size_t>(place - 1)];
  if (info.level_need > level_) {
    MoveMessage::show(kitText("strategyui", "level_not_reach"));
    return;
  }
  runCardAction(info.map_type);
}

// Checks no level itself. tapCard does that first, while reenter passes the recorded mode straight
// in. Modes without a case are ignored.
void StrategyScene::runCardAction(int mapType) {
  switch (mapType) {
    case SD::MAP_TYPE_PVP: return kitSend(game_cmd::CGetPVPInfo, pro_arena::CGetPVPInfo());
    case SD::MAP_TYPE_ASSAULT: return strategy_modes::openAssault(*this);
    case SD::MAP_TYPE_TRIALS: return strategy_modes::openTower(*this);
    case SD::MAP_TYPE_MAZE: return strategy_modes::openMaze(*this);
    case SD::MAP_TYPE_REMAINS: return kitSend(game_cmd::CExploreData, pro_tollgate::CExploreData());
    case SD::MAP_TYPE_WORLDBOSS: return kitSend(game_cmd::CWorldBossData, pro_world_boss::CWorldBossData());
    case SD::MAP_TYPE_SPACECRACK: return kitSend(game_cmd::CTimeRiftData, pro_tollgate::CTimeRiftData());
    default: return;
  }
}

// Can be called repeatedly: each mark is rebuilt from the current data, so a claimed reward
// removes its point and a repeated event doesn't stack a second one.
void StrategyScene::updateMapRedPoint() {
  const BattleServices& services = BattleServices::current();
  auto draw = [this](int place, bool shown, engine::Vec2 at) {
    // card() throws for a place outside the list, so the size is checked before it is used, for
    // instance when the cards were not built.
    if (place > static_cast<int>(strategyMap_.size())) return;
    engine::Node* name = card(place).find("Image_name");
    if (!name) return;
    name->removeAllChildren();
    if (!shown) return;
    auto point = engine::Sprite::create(IconPath::redPointIcon());
    point->setName("Image_redPoint");
    point->setPosition(at);
    name->addChild(point);
  };
  const StrategyData* data = services.strategy;
  const bool strikes = data && services.config &&
                       data->checkRedPoint(StrategyData::strikeRewardRows(*services.config), kitPlayerLevel());
  draw(2, strikes, {140, 52});
  draw(3, strategy_modes::towerHasReward(), {189, 50});
}

void StrategyScene::openDaluandouLayer() {
  // With the melee already recorded as the current mode, the event opens nothing. For that reason
  // reenter calls openMelee directly instead of coming through here.
  if (const StrategyData* data = hub(); data && data->map_type == SD::MAP_TYPE_PVP) return;
  strategy_modes::openMelee(*this);
}

void StrategyScene::openRemainsLayer() { strategy_modes::openRemains(*this); }
void StrategyScene::openWorldBossLayer() { strategy_modes::openWorldBoss(*this); }
void StrategyScene::openSpaceCrackLayer() { strategy_modes::openSpaceCrack(*this); }

// Subscribes before calling reenter, because reenter may send a request whose answer comes back as
// one of these events.
void StrategyScene::onEnter() {
  SceneView::onEnter();
  undo_.push_back(kitOnEvent(QelEvent::TowerRewardCallback, this, [this] { updateMapRedPoint(); }));
  undo_.push_back(kitOnEvent(QelEvent::StrikeRewardCallback, this, [this] { updateMapRedPoint(); }));
  undo_.push_back(kitOnEvent(QelEvent::openPVPLayer, this, [this] { openDaluandouLayer(); }));
  undo_.push_back(kitOnEvent(QelEvent::OpenRemainsLayer, this, [this] { openRemainsLayer(); }));
  undo_.push_back(kitOnEvent(QelEvent::OpenWorldBossLayer, this, [this] { openWorldBossLayer(); }));
  undo_.push_back(kitOnEvent(QelEvent::OpenSpaceCrackLayer, this, [this] { openSpaceCrackLayer(); }));
  reenter();
}

// Resumes at most one thing per entry: the fast jump wins over the recorded mode.
void StrategyScene::reenter() {
  StrategyData* data = hub();
  if (!data) return;
  if (data->is_fast_goto) {
    // Lowered before the request so that the jump happens once; the next entry goes by `map_type`
    // again.
    data->is_fast_goto = false;
    kitSend(game_cmd::CGetPVPInfo, pro_arena::CGetPVPInfo());
    return;
  }
  switch (data->map_type) {
    // The melee popup reopens at once: its figures are held.
    case SD::MAP_TYPE_PVP: return strategy_modes::openMelee(*this);
    case SD::MAP_TYPE_NONE: return;
    default: return runCardAction(data->map_type);
  }
}

// The handlers capture this scene, so they are removed on leaving. Emptying the list keeps the
// next onEnter from piling up old undo calls.
void StrategyScene::onExit() {
  for (auto& undo : undo_) undo();
  undo_.clear();
  SceneView::onExit();
}

}  // namespace app
