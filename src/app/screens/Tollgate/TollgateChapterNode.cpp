/*
 * Draws one chapter's map and walks an avatar along it to the stages and chests. The constructor
 * derives the avatar's place from the records; taps then pass guarded and reach chooseTollgate,
 * which opens a stage dialog at once or runs moveSp, walkSegment and arrive first. Places are
 * counted in tenths: 30 is stage 3, 31 the chest after it, 32 the way from that chest to stage 4.
 * Walks, chests and dialogs each set a flag that keeps a second action from starting, and holds_
 * keeps touches locked meanwhile. Tutorial steps drive the same methods through checkGuide.
 */
#include "app/screens/Tollgate/TollgateChapterNode.h"

#include "app/screens/kit/CampaignState.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Tollgate/StageIconEffect.h"
#include "app/screens/Tollgate/TollgateMessageLayer.h"
#include "app/screens/kit/ChestEffect.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/RewardBOX.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/TutorialStageWait.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

#include <algorithm>
#include <map>
#include <utility>

namespace app {

namespace {

using campaign::guideStep;
using campaign::records;
using campaign::role;

constexpr float kPressScale = 1.1f;
constexpr int kIconTag = 100;
const char* const kNotPassable = "不可打的關卡";

std::optional<MapPathTable> loadPaths(int table) {
  // Without a running app or a readable table the result is empty. The map is still drawn then,
  // but placeAvatar puts no figure on it and moveSp refuses to walk.
  if (!QelInit::isRunning()) return std::nullopt;
  std::string error;
  auto paths = MapPathTable::parse(global::QelFileUtils().readFile("res/data/" + MapPathTable::fileName(table)), &error);
  if (!paths) engine::logError("chapter map: path table " + std::to_string(table) + ": " + error);
  return paths;
}

// The pointer steps of the map: the button (or chest 1 for step 32) and what the step leads to.
struct GuideStep {
  int button;  // 0: chest picture 1
  int next;
  int walk;    // key in tenths, or 0 for chooseTollgate(button)
};
// Keyed by the current tutorial step. Step 28 points at button 2, saves step 29 and walks path
// 2.0; step 32 points at chest 1 and walks path 2.1; step 90 has no walk and chooses stage 3 as a
// tap would.
const std::map<int, GuideStep>& guideSteps() {
  static const std::map<int, GuideStep> steps{
      {10, {1, 11, 10}},    {28, {2, 29, 20}},    {32, {0, 33, 21}},    {47, {3, 48, 30}},    {65, {4, 66, 40}},
      {67, {5, 68, 50}},    {74, {1, 129, 10}},   {87, {2, 88, 20}},    {90, {3, 91, 0}},     {104, {4, 105, 40}},
      {107, {5, 108, 0}},   {110, {6, 111, 60}},  {126, {1, 127, 10}},  {128, {2, 129, 20}},  {130, {3, 131, 30}},
      {141, {1, 208, 10}},  {209, {2, 210, 20}},  {211, {3, 212, 30}}};
  return steps;
}

// Makes a picture answer press, cancel and release like the map's buttons.
void onPressRelease(engine::Node* node, std::function<bool()> guard, std::function<void()> action) {
  // A node that is missing or is not a widget cannot take touches and is left alone.
  auto* widget = dynamic_cast<engine::Widget*>(node);
  if (widget == nullptr) return;
  widget->setTouchEnabled(true);
  widget->addTouchEventListener([guard, action, node](engine::Widget&, engine::TouchEventType type) {
    // Asked at every touch event, not just at the press, so a release is ignored if a walk or a
    // chest has started since.
    if (!guard()) return;
    if (type == engine::TouchEventType::Began) node->setScale(kPressScale);
    if (type == engine::TouchEventType::Canceled) node->setScale(1);
    if (type == engine::TouchEventType::Ended) {
      node->setScale(1);
      action();
    }
  });
}

}  // namespace

TollgateChapterNode::TollgateChapterNode(int chapterId) : chapter(chapterId) {
  setName("TollgateChapterNode");
  const Row row = kitRow("st_chapter", chapterId);
  const int background = row.whole("beijing_id");
  char layout[32];
  // Pads the number to two digits: background 3 loads "fuben/changjing03". The same number picks
  // the path table, so layout and paths belong together.
  std::snprintf(layout, sizeof layout, "fuben/changjing%02d", background);
  ui_ = UiBuilder::shared().createSceneNode(layout);
  if (ui_.root()) addChild(ui_.root());
  paths_ = loadPaths(background);
  buttons_ = row.whole("tollgate_num");
  // When the chapter row gives no stage count, the number of stages in the records is used.
  if (buttons_ == 0) buttons_ = static_cast<int>(records().getTollgateAll(chapterId).size());

  DyTollgate& tollgate = records();
  firstLair_ = tollgate.getFirstLairOfChapter(chapterId);
  const int lastLair = tollgate.getLastLairOfChapter(chapterId);
  const int currentLair = tollgate.getCurtLair();
  // Ten times the number of stages won. With 6 stages in lairs 11 to 16 and lair 13 current, 6 -
  // (16 - 13 + 1) = 2 stages are won, so the avatar stands at 20. With the current lair at 17, one
  // past the chapter, the result is 60.
  position_ = 10 * (buttons_ - (lastLair - currentLair + 1));
  // While the current lair is the chapter's last, its number alone does not tell whether it was
  // won, so the stars of its stage decide.
  isAllPass = currentLair == lastLair && tollgate.getTollgateStarNum(tollgate.getlairstart_tollgate(lastLair)) > 0;

  // Without a role the boy's figure is used. The calls below read position_ and isAllPass, so both
  // have to be set before this point.
  avatar_ = makeAvatar(role() == nullptr || role()->player_info().isBoy);
  avatar_->setName("Image_avatar");
  placeAvatar();
  buildButtons();
  buildChests();
}

// Gives the touch lock back if the map goes away in the middle of a walk or while a chest waits
// for its answer.
TollgateChapterNode::~TollgateChapterNode() { releaseHolds(); }

// The walking figure: the skeleton of the player's gender from its effect folder, or its
// picture when that file is missing.
std::shared_ptr<engine::Node> TollgateChapterNode::makeAvatar(bool boy) {
  const std::string id = boy ? "6901" : "6902";
  if (auto figure = ModelLoader::forClient().loadUITX("petrun" + id, "TX/TX_run" + id + "/TX_run" + id + ".ExportJson")) {
    figure->animation().play("ce_stand");
    return figure;
  }
  auto picture = engine::ImageView::create("UI/fubendao/petrun" + id + ".png");
  picture->setContentSize({60, 80});
  // The anchor at the bottom middle puts the figure's feet on the path point.
  picture->setAnchorPoint({0.5f, 0});
  return picture;
}

bool TollgateChapterNode::currentUnfinished() const { return chapter == records().getCurtChapter() && !isAllPass; }
// The avatar always exists but has a parent only once placeAvatar has put it on the map, so the
// parent tells whether it is shown.
bool TollgateChapterNode::showsAvatar() const { return avatar_ && avatar_->parent() != nullptr; }
// The condition for player taps: no walk, no chest being opened and no tutorial step. Tutorial
// presses go through checkGuide and do not ask it.
bool TollgateChapterNode::guarded() const { return !bisMoveSP && !bisGetBoxRewarding && guideStep() == 0; }
// Buttons count from 1 and lairs run on across chapters: with a first lair of 11, button 3 stands
// for lair 13.
int TollgateChapterNode::getTollgateId(int i) const { return records().getlairstart_tollgate(firstLair_ + i - 1); }

// Leaves the avatar off the map when the chapter is finished or not the current one, or when
// paths, placement or scroll view are missing. The scroll view is then moved to bring the avatar's
// point into view.
void TollgateChapterNode::placeAvatar() {
  if (!currentUnfinished() || !paths_) return;
  const int won = position_ / 10;
  const auto placement = avatarPlacement(*paths_, won);
  if (!placement) return;
  auto* view = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_1"));
  if (view == nullptr) return;
  avatar_->setPosition(static_cast<float>(placement->point.x), static_cast<float>(placement->point.y));
  setStandSp(placement->facing);
  view->addChild(avatar_);
  view->setInnerContainerPosition({static_cast<float>(getMapX(placement->point.x)), 0});
}

// The stage icon animation of a stage button.
engine::Node* TollgateChapterNode::stageIcon(engine::Node& button) {
  engine::Node* monster = findBelow(button, "Panel_monster");
  return monster != nullptr ? monster->childByTag(kIconTag) : nullptr;
}

void TollgateChapterNode::buildButtons() {
  const DyTollgate& tollgate = records();
  const int k = position_ / 10;
  for (int i = 1; i <= buttons_; ++i) {
    engine::Node* button = findBelow(*ui_.root(), "FileNode_Button_" + std::to_string(i));
    if (button == nullptr) continue;
    const int stage = getTollgateId(i);
    onPressRelease(button, [this] { return guarded(); }, [this, i] { chooseTollgate(i); });
    const Row row = kitRow("st_tollgate", stage);
    if (engine::Node* label = findBelow(*button, "Text_stage"))
      if (auto* text = dynamic_cast<engine::Text*>(label)) text->setString(row.text("name"));
    // In the current chapter with 2 stages won, buttons 1 and 2 get the pass badge, button 3 plays
    // its icon effect, and the buttons from 4 on are hidden with their effects stopped. In a
    // chapter that is not the unfinished current one, each button gets the badge.
    if (!currentUnfinished() || i <= k) {
      CreatePass(*button, tollgate.getTollgateStarNum(stage), row.whole("icon_type"));
    } else if (i > k + 1) {
      button->setVisible(false);
      if (engine::Node* icon = stageIcon(*button)) StageIconEffect::stop(*icon);
    } else if (engine::Node* icon = stageIcon(*button)) {
      StageIconEffect::play(*icon);
    }
  }
}

void TollgateChapterNode::CreatePass(engine::Node& button, int stars, int iconType) {
  if (engine::Node* monster = findBelow(button, "Panel_monster")) monster->setVisible(false);
  UiMap pass = UiBuilder::shared().createCellNode("fuben/pass");
  if (!pass.root()) return;
  pass.root()->setName("Node_pass");
  pass.root()->setPosition(0, 0);
  for (int n = 1; n <= 3; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "Image_star%02d", n);
    // With 2 stars the first two pictures use xingxing_1 and the third xingxing_2.
    pass.at<engine::ImageView>(name).setImage(n <= stars ? "UI/fubendao/xingxing_1.png" : "UI/fubendao/xingxing_2.png");
  }
  pass.at<engine::ImageView>("Image_pass").setImage("UI/fubendao/pass_" + std::to_string(iconType) + ".png");
  button.addChild(pass.root());
}

void TollgateChapterNode::buildChests() {
  const DyTollgate& tollgate = records();
  int picture = 0;
  for (int i = 1; i <= buttons_; ++i) {
    const int stage = getTollgateId(i);
    const auto state = tollgate.getOtherBoxState(stage);
    if (state == DyTollgate::BOX_NONE) continue;
    // Chest pictures are numbered by chest, not by stage: if stage 2 is the first with a chest,
    // its picture is Image_chest_1. The number also goes up when the picture is missing, so later
    // chests keep theirs.
    engine::Node* chest = findBelow(*ui_.root(), "Image_chest_" + std::to_string(++picture));
    if (chest == nullptr) continue;
    engine::Node* glow = chest->childByTag(100);
    auto* image = dynamic_cast<engine::ImageView*>(chest);
    if (state == DyTollgate::BOX_GOT) {
      if (image) image->setImage("UI/fubendao/icon_xiaobaoxiang_2.png");
      if (glow) glow->setVisible(false);
    } else if (state == DyTollgate::BOX_CAN_GET) {
      // The glow and its stage are kept together, because openGetExtraReward works on this pair
      // and uses the stage passed to it only when none is stored.
      onlyCanUseBoxAnimation = glow;
      openableChestStage_ = stage;
      if (glow) ChestEffect::glow(*glow);
      // The visible glow also marks the chest as still open: onChestOpened hides it, which turns
      // further taps away, and undoChestClaim shows it again.
      onPressRelease(chest, [this, glow] { return guarded() && glow != nullptr && glow->isVisible(); }, [this, stage] {
        // Only the chest right after the avatar's stage has a path; any other opens in place.
        if (stage == getTollgateId(position_ / 10) && paths_ && paths_->findTenths(position_ / 10 * 10 + 1))
          moveSp(position_ / 10 * 10 + 1, false);
        else
          openGetExtraReward(stage, false);
      });
    } else {
      if (glow) glow->setVisible(false);
      // A chest that cannot be opened yet answers a tap by showing its contents.
      onPressRelease(chest, [this] { return guarded(); }, [this, stage] { openExtraReward(stage); });
    }
  }
}

void TollgateChapterNode::jumpToRight() {
  // The container moves to the left, so its right end is a negative x: a view 1000 wide on a map
  // 2500 wide gives -1500.
  if (auto* view = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_1")))
    view->setInnerContainerPosition({view->contentSize().width - view->innerContainerSize().width, 0});
}

void TollgateChapterNode::chooseTollgate(int i) {
  DyTollgate& tollgate = records();
  const int stage = getTollgateId(i);
  if (!tollgate.canEnterTollgate(stage)) return MoveMessage::show(kNotPassable);
  // The tenth is remembered and cut off: at 31 the avatar stands at the chest after stage 3, so k
  // is 3 and the fraction 1. Below, the fraction chooses the path to the next stage.
  const int fraction = position_ % 10;
  position_ -= fraction;
  const int k = position_ / 10;
  if (position_ <= buttons_ * 10 && !isAllPass && currentUnfinished()) {
    // Stages already won open without a walk; only the stage right after the avatar is walked to.
    if (i <= k) return sendPKTollgate(i);
    if (i == k + 1) {
      // An unopened chest of the stage before goes first. The avatar walks to it on k.1, and once
      // the reward is confirmed onChestReply sends it on to the chosen stage.
      const int before = kitRow("st_tollgate", stage).whole("pre_tollgate_id");
      if (k >= 1 && before != 0 && tollgate.getOtherBoxState(before) == DyTollgate::BOX_CAN_GET &&
          paths_ && paths_->findTenths(k * 10 + 1)) {
        bisGetBoxRewarding = true;
        return moveSp(k * 10 + 1, true);
      }
      // From stage 2 the way to stage 3 is path 3.0, key 30; from the chest after stage 2 it is
      // path 2.2, key 22.
      return moveSp(fraction == 0 ? i * 10 : k * 10 + 2, true);
    }
    return MoveMessage::show(kNotPassable + std::to_string(k));
  }
  sendPKTollgate(i);
}

void TollgateChapterNode::moveSp(int tenths, bool isMoveOpenBox) {
  const MapPathEntry* entry = paths_ ? paths_->findTenths(tenths) : nullptr;
  // A key the table lacks is never walked: the map stays as it is, the lock balanced.
  if (entry == nullptr || entry->arr.size() < 2) {
    engine::logError("chapter map: no path " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    // chooseTollgate may have set this flag for the walk to a chest. If it stayed set, guarded
    // would turn away every later tap.
    bisGetBoxRewarding = false;
    return;
  }
  // Takes the target's value at the start of the walk, and arrive reads it to learn what was
  // reached. The hold taken below lasts until arrive or, at a chest, until the server's answer.
  position_ = tenths;
  bisMoveSP = true;
  holds_.push_back(TouchLock::shared().hold());
  // Starts at point 1, as point 0 is where the path begins; this is why a path needs at least two
  // points.
  walkSegment(*entry, 1, isMoveOpenBox);
}

// Walks one leg and calls itself from the end of the action for the next. A path of 4 points has
// legs 1 to 3, timed by times[0] to times[2]. The entry is held by reference, so paths_ must stay
// unchanged during a walk.
void TollgateChapterNode::walkSegment(const MapPathEntry& entry, std::size_t p, bool isMoveOpenBox) {
  const MapPathPoint& to = entry.arr[p];
  const float seconds = static_cast<float>(entry.times[p - 1]);
  setMoveSp(entry.direction[p]);
  const bool last = p + 1 == entry.arr.size();
  avatar_->runAction(engine::Sequence::create(
      engine::MoveTo::create(seconds, {static_cast<float>(to.x), static_cast<float>(to.y)}),
      engine::CallFunc::create([this, &entry, p, last, isMoveOpenBox] {
        if (!last) return walkSegment(entry, p + 1, isMoveOpenBox);
        setStandSp(entry.direction.back());
        arrive(isMoveOpenBox);
      })));
  // The map scrolls for the same time as the leg, so figure and view arrive together.
  if (auto* view = dynamic_cast<engine::ScrollView*>(ui_.find("ScrollView_1")))
    view->innerContainer().runAction(engine::MoveTo::create(seconds, {static_cast<float>(getMapX(to.x)), 0}));
}

// The tenth tells what was reached: 20 is stage 2 itself, 21 the chest after it, and 22 the end of
// the way on to stage 3, which is stored as 30 so that the next walk starts from a whole stage.
void TollgateChapterNode::arrive(bool isMoveOpenBox) {
  bisMoveSP = false;
  const int whole = position_ / 10;
  const int fraction = position_ % 10;
  if (fraction == 1) return openGetExtraReward(getTollgateId(whole), isMoveOpenBox);  // the hold waits for the reply
  if (fraction == 2) position_ = (whole + 1) * 10;
  // Released before the dialog opens, so that the dialog can be touched.
  releaseHolds();
  sendPKTollgate(position_ / 10);
}

void TollgateChapterNode::releaseHolds() {
  holds_.clear();
}

void TollgateChapterNode::sendPKTollgate(int i) {
  // While a chest is being opened or a dialog is up, the call does nothing, so dialogs never
  // stack.
  if (bisGetBoxRewarding || isopenMessage) return;
  isopenMessage = true;
  // The stage goes to the dialog through the shared records, not as an argument, so it has to be
  // set before the dialog is shown.
  records().current_tollgate_id = getTollgateId(i);
  // Opened by the player, a stage a lost tutorial battle waits at takes the tutorial up again:
  // the dialog points at its challenge.
  TutorialStageWait::stageOpened(getTollgateId(i));
  auto self = std::static_pointer_cast<TollgateChapterNode>(shared_from_this());
  // The map may be gone by the time the dialog closes, so the callback holds it weakly.
  std::weak_ptr<TollgateChapterNode> weak = self;
  UILayer::show<TollgateMessageLayer>([weak] {
    if (auto node = weak.lock()) node->isopenMessage = false;
  });
}

void TollgateChapterNode::openGetExtraReward(int stage, bool isMoveOpenBox) {
  if (onlyCanUseBoxAnimation == nullptr) {
    // Nothing to open (a tutorial walk to a chest already claimed): give the input back.
    bisGetBoxRewarding = false;
    releaseHolds();
    return;
  }
  // Remembers whether the chest is a stop on the way to a stage. Only then does the avatar walk on
  // after the reward.
  isDirectlyOpenBox = !isMoveOpenBox;
  nOpenExtraReward_id = openableChestStage_ != 0 ? openableChestStage_ : stage;
  bisGetBoxRewarding = true;
  // After a walk its hold is still in force and is kept. A chest tapped in place has none, so one
  // is taken here; onChestReply gives back either.
  if (std::none_of(holds_.begin(), holds_.end(), [](const auto& hold) { return hold->held(); }))
    holds_.push_back(TouchLock::shared().hold());
  ChestEffect::open(onlyCanUseBoxAnimation, "chest_1", *this, [this] { onChestOpened(nOpenExtraReward_id); });
}

void TollgateChapterNode::onChestOpened(int stage) {
  // The chest looks claimed at once; a refusal puts its look and its mark back.
  ClaimedChest claim{stage, -1, {}};
  // The old mark has to be saved before setOtherBoxState changes it below; for a stage without a
  // record it stays -1.
  if (const auto record = records().tollgate_data.find(stage); record != records().tollgate_data.end())
    claim.mark = record->second.extra_reward;
  if (onlyCanUseBoxAnimation != nullptr) {
    onlyCanUseBoxAnimation->setVisible(false);
    if (auto* chest = dynamic_cast<engine::ImageView*>(onlyCanUseBoxAnimation->parent())) {
      claim.image = chest->image();
      chest->setImage("UI/fubendao/icon_xiaobaoxiang_2.png");
    }
  }
  claiming_ = claim;
  records().setOtherBoxState(stage);
  pro_tollgate::CGetTollgateExtraReward request;
  request.set_tollgate_id(stage);
  kitSend(game_cmd::CGetTollgateExtraReward, request);
  if (guideStep() == 33) NewGuildeLayer::sendCurGuideCount();
}

void TollgateChapterNode::onChestReply(int ret, const std::vector<RewardInfo>& rewards) {
  // The input comes back first, for success and refusal alike.
  releaseHolds();
  // Taking the claim out of the member makes sure it can be undone at most once.
  const auto claim = std::exchange(claiming_, std::nullopt);
  if (ret != error_message::SUCCESS) {
    bisGetBoxRewarding = false;
    if (claim) undoChestClaim(*claim);
    return kitShowError(ret);
  }
  std::weak_ptr<TollgateChapterNode> weak = std::static_pointer_cast<TollgateChapterNode>(shared_from_this());
  RewardAlert::showCallback(rewards, [weak] {
    auto node = weak.lock();
    if (!node) return;
    // Cleared before the walk, because sendPKTollgate at its end refuses while the flag is set.
    // From the chest at 21 the avatar goes on along 22 and arrives at stage 3.
    node->bisGetBoxRewarding = false;
    if (!node->isDirectlyOpenBox) node->moveSp(node->position_ + 1, true);
  });
  if (guideStep() == 33) checkGuide();
}

void TollgateChapterNode::undoChestClaim(const ClaimedChest& claim) {
  if (const auto record = records().tollgate_data.find(claim.stage); record != records().tollgate_data.end())
    record->second.extra_reward = claim.mark;
  if (onlyCanUseBoxAnimation == nullptr) return;
  if (auto* chest = dynamic_cast<engine::ImageView*>(onlyCanUseBoxAnimation->parent()); chest && !claim.image.empty())
    chest->setImage(claim.image);
  // The glow brings back more than the look: once it is visible, the chest answers taps again.
  ChestEffect::glow(*onlyCanUseBoxAnimation);
  onlyCanUseBoxAnimation->setVisible(true);
}

void TollgateChapterNode::openExtraReward(int stage) {
  DyDataManager* model = kitModel();
  if (model == nullptr) return;
  RewardBOX::showCheckpointChest(
      rewardsFromTableRows(model->config().list("st_reward", kitRow("st_tollgate", stage).integer("extra_reward"))));
}

void TollgateChapterNode::setMoveSp(int code) {
  // The blank first entry lets codes 1 to 3 index the table directly; any other code leaves the
  // pose as it is.
  static const char* const poses[] = {"", "ce", "shang", "xia"};
  if (code >= 1 && code <= 3) playPose(poses[code]);
}

void TollgateChapterNode::setStandSp(int code) {
  static const char* const poses[] = {"", "ce_stand", "shang_stand", "xia_stand"};
  if (code >= 1 && code <= 3) playPose(poses[code]);
}

void TollgateChapterNode::playPose(const std::string& pose) {
  // A pose already playing is not started again, so two legs in the same direction do not break
  // the walking cycle. When the avatar is a still picture, the pose is only remembered.
  if (pose == pose_ && avatarStarted_) return;
  pose_ = pose;
  avatarStarted_ = true;
  if (auto* figure = dynamic_cast<engine::ArmatureNode*>(avatar_.get())) figure->animation().play(pose_);
}

void TollgateChapterNode::onEnter() {
  engine::Node::onEnter();
  stopReply_ = kitOnReply(game_cmd::SGetTollgateExtraReward, [this](const pro_tollgate::SGetTollgateExtraReward* reply) {
    // A missing reply counts as a failure, so it takes the path that undoes the claim.
    onChestReply(reply != nullptr ? reply->ret() : error_message::FAILUE,
                 reply != nullptr ? rewardsFromProto(reply->rewards()) : std::vector<RewardInfo>{});
  });
  stopGuide_ = kitOnEvent(QelEvent::updateGuide, this, [this] { checkGuide(); });
}

void TollgateChapterNode::onEnterTransitionDidFinish() {
  engine::Node::onEnterTransitionDidFinish();
  checkGuide();
}

void TollgateChapterNode::onExit() {
  // Both callbacks point at this node, so they are removed before it leaves.
  if (stopReply_) stopReply_();
  if (stopGuide_) stopGuide_();
  stopReply_ = stopGuide_ = nullptr;
  engine::Node::onExit();
}

bool TollgateChapterNode::resumeAfterWonBoss(double& step) {
  // The boss's challenge saves the step before the battle (67, and 110 for chapter 2's boss);
  // its won start saves the step after it (73, 115). A login between the two (the game closed
  // as the battle began) finds the boss won and the step at its challenge, whose button the
  // next chapter's map does not show: the step goes on as the won start's save would have.
  struct WonBoss {
    double challenge;
    int chapter;
    std::int64_t next;
  };
  const WonBoss kBosses[] = {{67, DyTollgate::getFirst_chapter_id(), 73}, {110, DyTollgate::getFirst_chapter_id() + 1, 115}};
  DyTollgate& tollgate = records();
  for (const WonBoss& boss : kBosses) {
    if (step != boss.challenge) continue;
    const int last = tollgate.getlairstart_tollgate(tollgate.getLastLairOfChapter(boss.chapter));
    // Without a star on the chapter's last stage the boss is still to be beaten, and the step
    // stays. With one, step 67 becomes 73; since step is a reference, this changes the player's
    // record itself, and the new step is sent as well.
    if (last == 0 || tollgate.getTollgateStarNum(last) == 0) return false;
    step = static_cast<double>(boss.next);
    NewGuildeLayer::sendGuideCount(boss.next);
    return true;
  }
  return false;
}

void TollgateChapterNode::checkGuide() {
  RoleData* player = role();
  if (player == nullptr) return;
  auto& step = player->player_info().guide;
  if (step == 127 || step == 33) {
    // A copy, because step refers to the live record and may have changed by the time the dialogue
    // ends.
    const std::int64_t shown = step;
    NewGuildeLayer::showDialogue([this, &step, shown] {
      if (shown == 127) {
        // Step 127 goes back to 10, and the new check finds the entry for 10, which points at
        // button 1.
        step = 10;
        return checkGuide();
      }
      step = 34;
      kitEnterScene("HomeScene");
    }, step);
    return;
  }
  // The event brings this node's own listener back here with the new step. Neither 73 nor 115 is a
  // boss step or in the table, so that second pass ends without a pointer.
  if (resumeAfterWonBoss(step)) return kitEvent(QelEvent::updateGuide);
  const auto found = guideSteps().find(static_cast<int>(step));
  if (found == guideSteps().end()) return;
  const GuideStep guide = found->second;
  engine::Node* target = guide.button == 0 ? findBelow(*ui_.root(), "Image_chest_1")
                                           : findBelow(*ui_.root(), "FileNode_Button_" + std::to_string(guide.button));
  // The next step is saved as soon as the pointer is pressed, before the walk begins.
  NewGuildeLayer::show(target, [this, &step, guide] {
    step = guide.next;
    // On a chapter with every stage won no avatar stands on the map (the road's later steps
    // fight chapter 2 again while chapter 3 is still closed): a walk of an avatar outside the
    // map would never arrive, so the stage opens at once, as the player's tap there does.
    const bool avatarShown = avatar_->parent() != nullptr;
    // For chest 1 the walk is started with false, so the avatar stays at the chest after the
    // reward; for a stage button it is true. A chest step is never passed to chooseTollgate, since
    // button 0 is no stage.
    if (guide.walk == 0 || (!avatarShown && guide.button != 0)) chooseTollgate(guide.button);
    else moveSp(guide.walk, guide.button != 0);
  });
}

}  // namespace app
