/*
 * Runs the stage ladder as a chain of timed steps over one shared record. The constructor resets
 * the layout and calls initAnimation, which goes to initContent at once after a battle or when
 * play_again is set, and otherwise after the circle has turned. initContent reads fight_result and
 * play_again to decide whether the lineup cards stand, fly in, or fly out towards showBattleWin,
 * which brings in the next stage. A fight button stores the chosen team and opens the lineup
 * editor, whose callback raises the start event. The server's reply is then handed over as a
 * stored battle.
 */
#include "app/screens/Strategy/SpaceCrackLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/Team_Data.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Strategy/StrategyClock.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/records/Tollgate/TeamCache.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/TeamRoads.h"
#include "app/screens/Strategy/MovementEnd.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/director/Director.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/ui/LoadingBar.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_arena.pb.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

constexpr int kSpaceCrackBattleID = 80003;
constexpr int kCrackBoard = 112;
constexpr int kCardItem = 30049;
constexpr float kCardScale = 0.8f;
constexpr float kTurn = 0.7071f;  // a card turned 45 degrees about its vertical axis, seen flat

// Two digits, as the layout names its nodes: stage 3 gives "FileNode_star_03", stage 10
// "FileNode_star_10".
std::string starNode(int stage) {
  char name[32];
  std::snprintf(name, sizeof name, "FileNode_star_%02d", stage);
  return name;
}

// Clamped to the ten segments: 11, the place after the last stage, gives "animation_10" and 0
// gives "animation_01".
std::string segment(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "animation_%02d", std::clamp(k, 1, 10));
  return name;
}

// Null when the node is absent or is no armature, so each caller tests it before playing.
engine::ArmatureNode* circle(UiMap& ui) { return dynamic_cast<engine::ArmatureNode*>(ui.find("TX_spaceCrack")); }
float screenWidth() { return engine::Director::instance().visibleSize().width; }

}  // namespace

SpaceCrackLayer::SpaceCrackLayer() {
  setName("SpaceCrackLayer");
  buildLayout("StrategyUIall/StrategyUIView_SpaceCrack");
  BattleServices& services = BattleServices::current();
  if (services.tollgate) services.tollgate->current_tollgate_id = kSpaceCrackBattleID;
  if (services.strategy) services.strategy->map_type = StrategyData::MAP_TYPE_SPACECRACK;
  // Leaving clears the fight result, so a later opening does not take the after-battle path
  // because of it, and tells the hub that no map is up.
  onRelease(uimap_.find("Button_back"), true, [this] {
    if (SpaceCrackData* c = crack()) c->fight_result = 0;
    if (StrategyData* hub = BattleServices::current().strategy) hub->map_type = StrategyData::MAP_TYPE_NONE;
    closeWithEffect();
  });
  const SpaceCrackData* c = crack();
  // With ten stages, position 11 means the ladder is done. While a fight result is still to be
  // shown the button stays hidden; showBattleWin reveals it at the end of the last win.
  cell::setVisible(uimap_, "Button_rank", c && c->cur_pos > SpaceCrackData::kStages && c->fight_result == 0);
  onRelease(uimap_.find("Button_rank"), true, [] { PopupRegistry::shared().show("RankLayer", kCrackBoard); });
  if (const auto& timeline = uimap_.animation()) timeline->gotoFrameAndPause(0);
  if (engine::ArmatureNode* rune = circle(uimap_)) {
    rune->animation().play("xuanzhuan", 0);
    rune->animation().gotoAndPause(0);
  }
  for (int stage = 1; stage <= SpaceCrackData::kStages; ++stage) {
    cell::setVisible(uimap_, starNode(stage), false);
    showStars(stage, 0);
  }
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar_progress"))) bar->setPercent(0);
  cell::setText(uimap_, "Text_progress_N", "0");
  cell::setText(uimap_, "AtlasLabel_cardNumber", "0");
  // The bar climbs one per cent every 0.1 s towards its target.
  scheduleUpdate([this](float dt) {
    // At most one step a frame, and the surplus time is dropped, so a slow frame delays the bar
    // instead of making it jump. From 40 to 60 takes twenty steps, a little over two seconds.
    if (desNum_ <= resNum_) return;
    climb_ += dt;
    if (climb_ < 0.1f) return;
    climb_ = 0;
    resNum_ += 1;
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar_progress"))) bar->setPercent(static_cast<float>(resNum_));
  });
  cell::setVisible(uimap_, "Panel_blackCover", false);
  cell::setVisible(uimap_, "Text_tollgateNumber_N", false);
  cell::setVisible(uimap_, "Image_baseMap_09", false);
  whileShown([] {
    return kitOnReply(game_cmd::SStartTimeFight, [](const pro_arena::SStartTimeFight* reply) {
      // A missing reply is treated as a failure and takes the same error path.
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      // The space crack's battle: the lineups as the server fought them, ended by the crack's
      // own ending (the stage id picks it).
      ReplayRoad road;
      road.kind = static_cast<int>(Define::PK_TYPE::PVP);
      road.background = Define::RobBackgroundId;
      BattleServices& services = BattleServices::current();
      // When the handover fails, the stage id below is left untouched.
      if (!handOverReplay(services, storedBattleOf(reply->replay()), road)) return;
      // Loading a stored battle forgets the stage; the crack's battle ends by its own.
      if (services.tollgate) services.tollgate->current_tollgate_id = kSpaceCrackBattleID;
    });
  });
  openEffect();
  // Comes last because it may run initContent at once, which shows stars, bar and labels; the
  // resets above would wipe them if they came later.
  initAnimation();
}

// Looked up at each use instead of being kept, and may be null, so callers test it first.
SpaceCrackData* SpaceCrackLayer::crack() const { return BattleServices::current().spaceCrack; }

// The sleeping hours count only while the game is initialised; otherwise the clock is not asked
// and the answer is true.
bool SpaceCrackLayer::canEnterBattle() const {
  return !(QelInit::isRunning() && strategy_clock::isSleepingTime(global::ServerTime().getTime()));
}

// The label itself is the store: the number is read back from its text, and text without a number
// gives 0.
int SpaceCrackLayer::cardCount() const { return std::atoi(cell::textOf(uimap_, "AtlasLabel_cardNumber").c_str()); }

// Removed cards keep their pointer in cards_, so having a parent, not being non-null, is what
// marks a card as standing.
int SpaceCrackLayer::cardsOnScreen() const {
  int n = 0;
  for (const auto& card : cards_) n += card && card->parent() != nullptr;
  return n;
}

void SpaceCrackLayer::showStars(int stage, int stars) {
  engine::Node* node = uimap_.find(starNode(stage));
  if (node == nullptr) return;
  // The star images have the same names under each stage, so the stage's node gets a map of its
  // own. Two stars show images 1 and 2 and hide 3.
  UiMap star = createMap(node->shared_from_this());
  for (int i = 1; i <= 3; ++i) cell::setVisible(star, "Image_star_" + std::to_string(i), i <= stars);
}

void SpaceCrackLayer::playSegment(int k, bool once) {
  const auto& timeline = uimap_.animation();
  if (!timeline) return;
  // An unknown segment leaves the timeline as it is. The last argument asks for looping, hence the
  // negation.
  if (auto info = timeline->animationInfo(segment(k))) timeline->gotoFrameAndPlay(info->start, info->end, !once);
}

void SpaceCrackLayer::stopAtSegment(int k, bool atEnd) {
  const auto& timeline = uimap_.animation();
  if (!timeline) return;
  if (auto info = timeline->animationInfo(segment(k))) timeline->gotoFrameAndPause(atEnd ? info->end : info->start);
}

void SpaceCrackLayer::initAnimation() {
  SpaceCrackData* c = crack();
  if (c == nullptr) return;
  engine::ArmatureNode* rune = circle(uimap_);
  // After a battle, or with play_again set, the entrance is skipped: the circle rests at frame 40
  // and the content is drawn at once.
  if (c->fight_result != 0 || c->play_again) {
    // Read before initContent, which clears the flag it acts on; tested afterwards, play_again
    // would be false and the editor would not reopen. A waiting fight result takes precedence over
    // it.
    const bool again = c->fight_result == 0 && c->play_again;
    if (rune) rune->animation().gotoAndPause(40);
    initContent();
    if (again) editTeamData();
    return;
  }
  scheduleOnce(
      [this](float) {
        engine::ArmatureNode* turning = circle(uimap_);
        // Without a circle no movement end would ever arrive, so the content is drawn directly.
        if (turning == nullptr) return initContent();
        // The listener is set before the turn starts, so that its end cannot be missed.
        onMovementEnd(*turning, [this] { initContent(); });
        turning->animation().play("xuanzhuan", 0);
      },
      0.3f);
}

// The progress text stops at 25 while the cards are reckoned from the full total: 27 stars read as
// "25".
void SpaceCrackLayer::setCallCardInfo(int stars) {
  cell::setText(uimap_, "Text_progress_N", std::to_string(std::min(stars, 25)));
  cell::setText(uimap_, "AtlasLabel_cardNumber", std::to_string(space_crack::cardsEarned(stars)));
}

void SpaceCrackLayer::initContent() {
  SpaceCrackData* c = crack();
  if (c == nullptr) return;
  // At least 1, as later code uses it as a stage number counted from 1.
  shown_ = std::max(1, space_crack::shownStage(c->cur_pos, c->fight_result));
  int count = 0;
  for (int i = 1; i <= SpaceCrackData::kStages; ++i) {
    // The stored list may be shorter than the ladder; a stage beyond its end counts as having no
    // stars.
    const int stars = i <= static_cast<int>(c->tollgate_info.size()) ? c->tollgate_info[static_cast<std::size_t>(i - 1)].stars : 0;
    // Stages below the shown one alone display stars and enter the count: with stage 4 shown, the
    // sum covers stages 1 to 3.
    const bool shown = stars > 0 && i < shown_;
    cell::setVisible(uimap_, starNode(i), shown);
    showStars(i, shown ? stars : 0);
    if (shown) count += stars;
  }
  // Setting both values alike puts the bar in place at once, leaving the update nothing to climb.
  resNum_ = desNum_ = space_crack::progressPercent(count);
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(uimap_.find("LoadingBar_progress"))) bar->setPercent(static_cast<float>(resNum_));
  setCallCardInfo(count);
  // A finished ladder can pass 10, but there are ten segments. Segments 1 to 9 rest at their first
  // frame, the tenth at its last.
  const int k = std::min(shown_, 10);
  if (c->fight_result != 0) {
    stopAtSegment(k, k == 10);
    // Must run before fight_result is cleared below, because it reads the value to leave out the
    // fight buttons after a win.
    initEnemyNode();
    // Result 2 is a win: the beaten cards stand for 0.3 s, then leave. After another result they
    // stay, ready for a new try.
    if (c->fight_result == 2) scheduleOnce([this](float) { closeTollegateLayer(); }, 0.3f);
    c->fight_result = 0;
  } else if (c->play_again) {
    c->play_again = false;
    stopAtSegment(k, k == 10);
    initEnemyNode();
  } else {
    if (k == 10) {
      stopAtSegment(10, true);
    } else {
      playSegment(k, true);
    }
    // The second's wait lets the segment play before the cards arrive; past the last stage no
    // cards come.
    if (c->cur_pos <= SpaceCrackData::kStages) scheduleOnce([this](float) { openTollegateLayer(); }, 1.0f);
  }
}

void SpaceCrackLayer::initEnemyNode() {
  SpaceCrackData* c = crack();
  engine::Node* holder = uimap_.find("Node_enemy");
  if (c == nullptr || holder == nullptr) return;
  cell::setVisible(uimap_, "Text_tollgateNumber_N", true);
  cell::setVisible(uimap_, "Image_baseMap_09", true);
  cell::setText(uimap_, "Text_tollgateNumber_N", std::to_string(shown_));
  // Only detached here, since the slots keep their pointers until a new card overwrites them.
  // Without this step a redraw would stack cards on the old ones.
  for (auto& card : cards_)
    if (card) card->removeFromParent();
  // The number and its plate are already visible by now; a stage outside the stored list simply
  // gets no cards.
  if (shown_ < 1 || shown_ > static_cast<int>(c->tollgate_info.size())) return;
  const auto& stage = c->tollgate_info[static_cast<std::size_t>(shown_ - 1)];
  const bool live = c->fight_result != 2;
  for (int j = 1; j <= 3; ++j) {
    const SpaceCrackTeam& team = stage.teams[static_cast<std::size_t>(j - 1)];
    UiMap card = UiBuilder::shared().createCellNode("StrategyUIall/StrategyUIView_SpaceCrack_tollgate");
    if (!card.root()) continue;
    card.root()->setPosition(static_cast<float>(space_crack::cardX(j, screenWidth())), 0);
    card.root()->setScale(kCardScale);
    // Depths 9, 8 and 7, so an earlier card lies over a later one where they overlap.
    holder->addChild(card.root(), 10 - j);
    cards_[static_cast<std::size_t>(j - 1)] = card.root();
    cell::setText(card, "Text_name_N", team.name);
    if (engine::Node* model = card.find("Node_servantArmature")) {
      // A team whose master has no row, or whose model does not load, still gets its card, with
      // the model's place left empty.
      const Row master = kitRow("st_master", team.master_id);
      if (auto pet = master ? ModelLoader::forClient().loadPetModleSp(master.whole("icon_id")) : nullptr) {
        pet->setAnimation(0, "stand", true);
        model->addChild(pet);
      }
    }
    cell::setText(card, "Text_earnNumber_N", "x" + std::to_string(team.rewardCount));
    cell::setText(card, "Text_powerNumber_N", std::to_string(team.power));
    if (auto* stars = dynamic_cast<engine::ArmatureNode*>(card.find("TX_star_middle")))
      stars->animation().play("star" + std::to_string(team.difficult), 0);
    cell::setVisible(card, "Button_fight", live);
    // Teams are numbered from 1 here, although the arrays count from 0.
    if (live) onRelease(card.find("Button_fight"), true, [this, j] { startFight(j); });
  }
}

void SpaceCrackLayer::startFight(int team) {
  // Stored before the editor opens, as the start event carries no team. When initAnimation reopens
  // the editor it does not come through here, so the earlier choice stands.
  if (SpaceCrackData* c = crack()) c->selected_index = team;
  editTeamData();
}

void SpaceCrackLayer::openTollegateLayer() {
  // Builds the cards at their final places, which are read below before each card is moved to its
  // starting point.
  initEnemyNode();
  const float width = screenWidth();
  for (auto& card : cards_) {
    if (!card || card->parent() == nullptr) continue;
    const engine::Vec2 place = card->position();
    card->setPosition(width / 2, place.y);
    // While moving, a card narrows from 0.8 to about 0.57 in width (0.8 times 0.7071) at full
    // height, then widens again in 0.35 s, which looks like a turn in flight.
    card->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Ease::create(engine::EaseKind::BackInOut, engine::MoveTo::create(1.0f, place)),
                              engine::ScaleTo::create(1.0f, kCardScale * kTurn, kCardScale)),
        engine::Ease::create(engine::EaseKind::BackInOut, engine::ScaleTo::create(0.35f, kCardScale))));
  }
}

void SpaceCrackLayer::closeTollegateLayer() {
  const float width = screenWidth();
  // Shared by the callbacks of all the cards, so that the last one to finish, whichever it is,
  // goes on to the win.
  auto left = std::make_shared<int>(0);
  for (auto& card : cards_) *left += card && card->parent() != nullptr ? 1 : 0;
  // With no card standing no callback would run, so the win is shown directly.
  if (*left == 0) {
    cell::setVisible(uimap_, "Text_tollgateNumber_N", false);
    cell::setVisible(uimap_, "Image_baseMap_09", false);
    return showBattleWin();
  }
  for (auto& card : cards_) {
    if (!card || card->parent() == nullptr) continue;
    // Half the scaled card plus half the screen, to the left: a card 300 wide on a screen of 1000
    // goes to -(120 + 500) = -620.
    const float out = -(card->contentSize().width * kCardScale / 2 + width / 2);
    engine::Node* raw = card.get();
    card->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Ease::create(engine::EaseKind::BackInOut, engine::MoveTo::create(1.0f, {out, raw->position().y})),
                              engine::ScaleTo::create(1.0f, kCardScale * kTurn, kCardScale)),
        engine::CallFunc::create([this, raw, left] {
          // The slot in cards_ still owns the node, so detaching it during its own action does not
          // destroy it.
          raw->removeFromParent();
          if (--*left > 0) return;
          cell::setVisible(uimap_, "Text_tollgateNumber_N", false);
          cell::setVisible(uimap_, "Image_baseMap_09", false);
          showBattleWin();
        })));
  }
}

void SpaceCrackLayer::showBattleWin() {
  SpaceCrackData* c = crack();
  if (c == nullptr) return;
  const int p = c->cur_pos;
  // The position has already moved on by the time of a win: at 4, the stage just won is 3. A
  // number outside the stored list yields no stars.
  const int won = p - 1;
  const int n = won >= 1 && won <= static_cast<int>(c->tollgate_info.size()) ? c->tollgate_info[static_cast<std::size_t>(won - 1)].stars : 0;
  if (engine::Node* star = uimap_.find(starNode(won))) {
    star->setVisible(true);
    showStars(won, n);
    star->setOpacity(0);
    star->setScale(0);
    star->runAction(engine::Spawn::create(engine::FadeTo::create(0.7f, 255),
                                          engine::Sequence::create(engine::ScaleTo::create(0.4f, 2.0f), engine::ScaleTo::create(0.3f, 1.0f))));
  }
  // Plays the way to the next stage; after the last one there is none.
  if (p <= SpaceCrackData::kStages) playSegment(p, true);
  const int before = c->starsBefore(won);
  const int after = before + n;
  scheduleOnce(
      [this, before, after, n](float) {
        // Raising the target alone sets the update climbing, whereas the texts change at once.
        desNum_ = space_crack::progressPercent(after);
        setCallCardInfo(after);
        // The card tip waits 0.3 s per star: with three stars it appears about 0.9 s after the
        // counters move, some 1.9 s after the win began.
        if (space_crack::milestonePassed(before, after) != 0)
          scheduleOnce([](float) { RewardTip::addToShow(static_cast<int>(Define::Reward_Type::RW_PROP), kCardItem, 1); },
                       0.3f * static_cast<float>(n) + 0.001f);
      },
      1.0f);
  // Timed to follow the counters and the tip: three stars give 2.9 s.
  scheduleOnce(
      [this, p](float) {
        if (p <= SpaceCrackData::kStages) {
          // Set before the call, since initEnemyNode picks the stage and its number from it.
          shown_ = p;
          openTollegateLayer();
        } else {
          cell::setVisible(uimap_, "Button_rank", true);
        }
      },
      2.0f + 0.3f * static_cast<float>(n));
}

void SpaceCrackLayer::editTeamData() {
  DyDataManager* model = kitModel();
  if (model == nullptr || !Roads::shared().has(team_road::TeamLayer)) return MoveMessage::show(kitText("not_open"));
  const std::int64_t server = model->roleData().state().server_id;
  const std::int64_t player = model->roleData().player_info().player_id;
  // The remembered lineup is kept per server and player, so another account on the device starts
  // from its own.
  const TeamData::RememberedTeam cached = TeamData::readData(global::QelFileUtils(), server, player);
  team_road::TeamLayerOpening opening;
  opening.cache.heroes = cached.heroes;
  if (cached.master) opening.cache.master = static_cast<int>(*cached.master);
  opening.cache.link = cached.link;
  opening.type = 1;  // the editor stays open while the battle starts
  opening.parent = this;
  opening.callback = [this, server, player](const Team_Data& team) {
    // Checked on confirming, not on opening, because the sleeping hours may begin while the editor
    // is open. A refusal neither saves the lineup nor starts the battle.
    if (!canEnterBattle()) return MoveMessage::show(kitText("towerui", "sleeping_time"));
    TeamData::RememberedTeam remembered;
    remembered.heroes = team.heroes;
    if (team.master) remembered.master = *team.master;
    remembered.link = team.link;
    TeamData::saveTeam(global::QelFileUtils(), remembered, server, player);
    // The stage controller answers the start with the battle request for the chosen lineup.
    kitEvent(QelEvent::SpaceCrackBattleStart);
  };
  Roads::shared().take(team_road::TeamLayer, std::move(opening));
}

}  // namespace app
