#include "app/screens/kit/NewGuildeLayer.h"

#include "app/base/ArmatureFiles.h"
#include "app/base/AssetName.h"
#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/ScreenFit.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UTF8String.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/anim/Bone.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr int kTouchPriority = -2;
constexpr std::uint8_t kDimmed = 178;
constexpr float kPanelY = 180;
constexpr float kSkipX = 65;
constexpr float kSkipY = 180;
constexpr float kMascotY = 150;
constexpr int kMascotSoundStep = 123;
constexpr float kMascotSoundDelay = 0.1f;
constexpr const char* kHandFile = "TX/TX_yindao/TX_yindao.ExportJson";
constexpr int kDragAction = 1;  // the hand's movement between a drag's two ends

struct Services {
  DyDataManager* data = nullptr;
  packages::net::NetEngine* net = nullptr;
};

// The one overlay and the one typing state of the client.
struct OverlayState {
  std::weak_ptr<engine::Node> layer;
  engine::ListenerRegistration touch;
  engine::Rect box;
  bool claimed = false;
  bool claimedSkip = false;
  bool asking = false;  // the skip question is open
  // typing
  std::string text;
  std::weak_ptr<engine::Text> label;
  std::weak_ptr<engine::Node> cursor;
  engine::TimerHandle typing{};
  bool complete = true;
  // what a new screen size places again
  std::weak_ptr<engine::Node> hand;
  std::weak_ptr<engine::Node> target;                 // a pointing step's widget
  std::weak_ptr<engine::Node> dragFrom, dragTo;       // a drag's two widgets
  engine::Vec2 dragPoint;                             // in each of them
  std::weak_ptr<engine::Node> panel;                  // the speech panel of a talking step
  std::weak_ptr<engine::Node> bubble;
  std::int64_t bubbleStep = 0;
  ScreenFitHook refit;  // while the overlay shows
  bool stopped = false;  // a target was refused: no stretch starts before the next login
  // The server holds the tutorial as finished (sendGuideCountOverEx): the steps the client goes
  // on with save nothing more, so that a new login shows no tutorial.
  bool endedOnServer = false;
};

Services& services() {
  static Services s;
  return s;
}

OverlayState& state() {
  static OverlayState s;
  return s;
}

void fitOverlayToScreen();

// The row of a step; a sub-step between two rows has none.
Row rowOf(double step) {
  if (!services().data || step != std::floor(step)) return {};
  return services().data->config().row("st_guide", static_cast<std::int64_t>(step));
}

double currentStep() { return services().data ? services().data->roleData().player_info().guide : 0; }

engine::Size screen() { return engine::Director::instance().visibleSize(); }

// The hand's target in window pixels, on a line of its own with the step, so that whoever drives
// the window from outside (the window play-through) knows where a person would tap, and for what.
std::string windowPixel(engine::Vec2 world) {
  const engine::Vec2 pixel = engine::Director::instance().screen().designToFrame(world);
  return std::to_string(static_cast<int>(std::lround(pixel.x))) + "," +
         std::to_string(static_cast<int>(std::lround(pixel.y)));
}

// A step as the log names it: a row's number, or a sub-step between two rows with its fraction.
std::string stepText(double step) {
  return step == std::floor(step) ? std::to_string(static_cast<std::int64_t>(step)) : std::to_string(step);
}

void sendGuide(std::int64_t guide, int waitTollgate = 0) {
  if (!services().net || (guide != 0 && state().endedOnServer)) return;
  pro_player::CGuideCount msg;
  msg.set_guide(static_cast<std::int32_t>(guide));
  if (waitTollgate != 0) msg.set_wait_tollgate(waitTollgate);
  services().net->sendMessage(game_cmd::CGuideCount, &msg, false);
}

void stopTyping() {
  auto& s = state();
  if (s.typing) engine::scheduler().cancel(s.typing);
  s.typing = {};
}

void addZMB() {
  Row row = rowOf(currentStep());
  if (!row || row.integer("Zimbaro") != 1) return;
  auto* scene = engine::Director::instance().runningScene();
  if (!scene || scene->childByTag(NewGuildeLayer::kMascotTag)) return;
  const std::string name = row.text("animation");
  if (!isPlainAssetName(name)) return engine::logWarning("tutorial: mascot name \"" + name + "\" refused");
  auto mascot = ModelLoader::forClient().loadUIEffect(name);
  mascot->setPosition(screen().width / 2, kMascotY);
  scene->addChild(mascot, NewGuildeLayer::kMascotTag, NewGuildeLayer::kMascotTag);
  if (currentStep() == kMascotSoundStep)
    engine::scheduler().once(kMascotSoundDelay, [](float) { global::QelSound().playEffect_zimbaro(); }, mascot.get());
}

void removeZMB() {
  Row row = rowOf(currentStep());
  if (!row || row.integer("Zimbaro") != 2) return;
  if (auto* scene = engine::Director::instance().runningScene()) scene->removeChildByTag(NewGuildeLayer::kMascotTag);
}

void finishTyping() {
  auto& s = state();
  stopTyping();
  s.complete = true;
  if (auto cursor = s.cursor.lock()) cursor->setVisible(true);
  addZMB();
}

void daziji_duihua() {
  auto& s = state();
  auto label = s.label.lock();
  if (!label) return finishTyping();
  stopTyping();
  s.complete = false;
  const int length = UTF8String::len(s.text);
  if (length == 0) return finishTyping();
  auto shown = std::make_shared<int>(0);
  s.typing = engine::scheduler().every(
      NewGuildeLayer::kTypingStep,
      [shown, length](float) {
        auto& st = state();
        auto text = st.label.lock();
        if (!text) return stopTyping();
        ++*shown;
        text->setString(UTF8String::sub(st.text, 0, *shown));
        if (*shown >= length) finishTyping();
      },
      label.get());
}

std::string contentOf(const Row& row) {
  std::string content = row.text("content");
  if (content == "0") return {};
  if (row.integer("figure") == 0 || !services().data) return content;
  // The table's text takes the player's name as an argument, never as a format.
  return fillText(content, {services().data->roleData().player_info().name});
}

void bubblePlace(engine::Node& panel, std::int64_t step, engine::Text* text) {
  switch (step) {
    case 39: case 180: panel.setPosition(205, 355); return;
    case 147: panel.setPosition(205, 305); return;
    case 119: case 139: case 145: case 215:
      panel.setPosition(screen().width - 300, 190);
      panel.setScaleX(-1);
      if (text) text->setScaleX(-1);
      return;
    default: panel.setPosition(205, 185);
  }
}

// The speech bubble, shown whole at once; an empty text keeps the bubble's own.
void addBubble(const std::string& content, std::int64_t step, engine::Node& layer) {
  UiMap panel = UiBuilder::shared().createCellNode("GeneralUIall/GeneralUIView_newHand_guide");
  if (auto root = panel.root()) {
    auto* text = dynamic_cast<engine::Text*>(panel.find("Text_guide"));
    if (text && !content.empty()) text->setString(content);
    bubblePlace(*root, step, text);
    layer.addChild(root, 2);
    state().bubble = root;
    state().bubbleStep = step;
  }
  state().complete = true;
  addZMB();
}

// The speech panel of a step, added to the overlay; the text counts as complete when there is none.
void checkGuide(std::int64_t step, engine::Node& layer) {
  auto& s = state();
  if (step == 0) return;
  Row row = rowOf(step);
  if (!row) {
    engine::logError("st_guide没有guide_no" + std::to_string(step));
    s.complete = true;
    return;
  }
  const int type = row.whole("type");
  if (type == 1 || type == 2) {
    UiMap panel = UiBuilder::shared().createCellNode(type == 1 ? "GeneralUIall/GeneralUIView_newHand_left"
                                                               : "GeneralUIall/GeneralUIView_newHand_right");
    auto root = panel.root();
    if (!root) {
      s.complete = true;
      return;
    }
    auto& label = panel.at<engine::Text>("Text");
    label.setString("");
    panel.at("TX_guangbiao").setVisible(false);
    root->setPosition(screen().width / 2, kPanelY);
    if (const auto id = row.integer("id"); id != 0) {
      if (auto* portrait = dynamic_cast<engine::ImageView*>(panel.find("Image_baseMap_02")))
        portrait->setImage(global::IconPath().heroStoryIcon(static_cast<int>(id)));
    }
    layer.addChild(root, 2);
    s.panel = root;
    s.text = contentOf(row);
    s.label = std::dynamic_pointer_cast<engine::Text>(label.sharedPtr());
    if (auto* cursor = panel.find("TX_guangbiao")) s.cursor = cursor->sharedPtr();
    daziji_duihua();
  } else if (type == 3) {
    addBubble(contentOf(row), step, layer);
  } else {
    s.complete = true;
  }
  // Names from a downloaded table are joined into paths: only plain names are played.
  if (const std::string sound = row.text("sound"); sound != "0" && isPlainAssetName(sound))
    global::QelSound().playGuideSound(sound);
}

// The hand's picture hangs below and to the right of its finger tip. Pointed at a place nearer
// the screen's bottom (the bottom row of buttons) or right edge than the picture reaches, it would
// run off the edge, so there it is turned over and points at the place from above, or from the
// left; `lowest` and `rightmost` bound the places it points at (a drag's two ends).
void keepHandOnScreen(engine::Node& hand, float lowest, float rightmost) {
  auto* armature = dynamic_cast<engine::ArmatureNode*>(&hand);
  engine::Bone* bone = armature != nullptr ? armature->bone("hand") : nullptr;
  if (bone == nullptr) return;
  float below = 0, right = 0;  // in the hand's own space, from the tip
  for (const auto& picture : bone->children()) {
    const engine::Rect box = picture->boundingBox();
    below = std::max(below, -(bone->position().y + box.minY()));
    right = std::max(right, bone->position().x + box.maxX());
  }
  if (lowest - below * std::abs(hand.scaleY()) < 0) hand.setScaleY(-std::abs(hand.scaleY()));
  if (rightmost + right * std::abs(hand.scaleX()) > screen().width) hand.setScaleX(-std::abs(hand.scaleX()));
}

// The overlay container with the hand, the backdrop and the skip picture.
std::shared_ptr<engine::Node> init(bool withBg, engine::Node*& hand) {
  auto* scene = engine::Director::instance().runningScene();
  if (!scene) return nullptr;
  NewGuildeLayer::close();
  auto layer = engine::Panel::create();
  layer->setName(NewGuildeLayer::kLayerName);
  layer->setContentSize(screen());
  scene->addChild(layer, NewGuildeLayer::kZOrder);
  Row row = rowOf(currentStep());
  ArmatureFiles::shared().addArmatureFile(kHandFile);
  auto handNode = engine::ArmatureNode::create("TX_yindao");
  handNode->setName("TX_yindao");
  handNode->animation().play("TX_yindao");
  if (row) handNode->setRotation(row.floating("angle"));
  if (withBg) {
    auto backdrop = engine::Panel::create();
    backdrop->setName("Panel_backdrop");
    backdrop->setContentSize(screen());
    backdrop->setBackgroundColor(engine::Color3B::black(), kDimmed);
    backdrop->setOpacity(NewGuildeLayer::isMandatory() ? NewGuildeLayer::kForcedBackdrop : 0);
    layer->addChild(backdrop, 0);
  }
  layer->addChild(handNode, 1);
  if (NewGuildeLayer::isShowSkip()) {
    auto skip = engine::ImageView::create("UI/GeneralUI/NewHandUI/skip.png");
    skip->setName("Image_skip");
    skip->setPosition(screen().width - kSkipX, kSkipY);
    layer->addChild(skip, 3);
  }
  hand = handNode.get();
  state().layer = layer;
  state().hand = handNode;
  state().target.reset();
  state().dragFrom.reset();
  state().dragTo.reset();
  state().panel.reset();
  state().bubble.reset();
  state().refit = ScreenFitHook([] { fitOverlayToScreen(); }, ScreenFitHook::Stage::Overlay);
  // The touch handler is the client's, not the layer's: it goes when the layer leaves the screen
  // (a scene change takes it away untapped), so that no later tap reaches the callback of a
  // screen that is gone.
  std::weak_ptr<engine::Node> self = layer;
  layer->setNodeEventHandler([self](engine::NodeEvent event) {
    if (event != engine::NodeEvent::Exit) return;
    auto& s = state();
    if (s.layer.lock() != self.lock()) return;
    s.touch.reset();
    stopTyping();
    s.asking = false;
    s.claimedSkip = false;
  });
  return layer;
}

void askSkip(const std::function<void()>& onYes) {
  auto& s = state();
  s.asking = true;
  Alert::show("", global::Language().text("public", "NewSkip"), Alert::TYPE_YES_NO, [onYes](std::optional<bool> yes) {
    state().asking = false;
    if (yes.value_or(false)) onYes();
  });
}

void skipTutorial() {
  NewGuildeLayer::close();
  global::QelSound().clearLastGuide();
  NewGuildeLayer::sendGuideCountOver();
  global::QelSound().playSound(QelSound::soundPath("touch_name"));
}

// The middle of what the target shows, where the hand and its touch box go.
engine::Vec2 handPointOf(const engine::Node& target) {
  const engine::Size size = target.contentSize();
  return target.convertToWorldSpace({size.width / 2, size.height / 2});
}

// The hand and the touch box on the middle of what the target shows: its anchor point for a
// control anchored at its middle or without a size, the middle of its box for one anchored at a
// corner (a cell's touch panel), where the hand would otherwise point at the corner and the touch
// box cover a quarter.
void pointHandAt(engine::Node& hand, engine::Node& target) {
  const engine::Vec2 at = handPointOf(target);
  hand.setPosition(at);
  hand.setScale(std::abs(hand.scaleX()), std::abs(hand.scaleY()));
  keepHandOnScreen(hand, at.y, at.x);
  engine::logInfo("tutorial hand at " + windowPixel(at) + " (window pixels), step " + stepText(currentStep()));
  const float half = NewGuildeLayer::kTouchBox / 2;
  state().box = engine::Rect(at.x - half, at.y - half, NewGuildeLayer::kTouchBox, NewGuildeLayer::kTouchBox);
}

// The hand moving, again and again, from one widget's point to the other's.
void dragHand(engine::Node& hand, engine::Node& start, engine::Node& end, engine::Vec2 point) {
  const engine::Vec2 from = start.convertToWorldSpace(point);
  const engine::Vec2 to = end.convertToWorldSpace(point);
  hand.stopActionByTag(kDragAction);
  hand.setPosition(from);
  hand.setScale(std::abs(hand.scaleX()), std::abs(hand.scaleY()));
  keepHandOnScreen(hand, std::min(from.y, to.y), std::max(from.x, to.x));
  engine::logInfo("tutorial hand drags from " + windowPixel(from) + " to " + windowPixel(to) + " (window pixels)");
  engine::Node* moved = &hand;
  engine::Action* drag = hand.runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::CallFunc::create([moved, from] { moved->setPosition(from); }),
      engine::MoveTo::create(NewGuildeLayer::kTouchMoveTime, to))));
  drag->setTag(kDragAction);
}

// Whether the node hangs in the running scene (a widget taken off it, or inside a part taken
// off it, does not).
bool onRunningScene(const engine::Node& node) {
  const engine::Node* top = &node;
  while (top->parent() != nullptr) top = top->parent();
  return top != &node && top == engine::Director::instance().runningScene();
}

// Why a player could not tap the target where the hand would point: hidden (itself or a parent),
// disabled, or its middle outside the visible screen; empty when a tap there reaches it.
std::string untappable(const engine::Node& target) {
  for (const engine::Node* n = &target; n != nullptr; n = n->parent())
    if (!n->isVisible()) return n == &target ? "hidden" : "hidden by " + n->name();
  if (const auto* widget = dynamic_cast<const engine::Widget*>(&target); widget && !widget->isEnabled()) return "disabled";
  const engine::Vec2 at = handPointOf(target);
  if (at.x < 0 || at.y < 0 || at.x > screen().width || at.y > screen().height) return "off screen at " + windowPixel(at);
  return {};
}

// A forced hand on what a player cannot tap would hold every other touch with no way on: the
// tutorial stops instead, on this screen only (the step is not saved, so the next login resumes
// from the saved step), and every screen answers taps.
void refuseTarget(const engine::Node& target, const std::string& why) {
  engine::logWarning("tutorial target refused: step " + stepText(currentStep()) + ", " + target.name() + " (" + why + ")");
  if (services().data) services().data->roleData().player_info().guide = 0;
  state().stopped = true;
}

// Whether the overlay was built (the widget still on screen and tappable).
bool buildPointer(const std::weak_ptr<engine::Node>& targetRef, const NewGuildeLayer::Callback& callback,
                  const std::optional<NewGuildeLayer::Params>& params) {
  auto target = targetRef.lock();
  if (!target || !onRunningScene(*target)) return false;
  const bool soft = params && params->soft_guide_no;
  if (const std::string why = untappable(*target); !why.empty()) {
    if (!soft) refuseTarget(*target, why);
    return false;
  }
  engine::Node* hand = nullptr;
  auto layer = init(true, hand);
  if (!layer) return false;
  if (soft) NewGuildeLayer::checkSoftGuide(*params->soft_guide_no, params->step, *layer);
  else checkGuide(currentStep(), *layer);
  pointHandAt(*hand, *target);
  auto& s = state();
  s.target = target;
  engine::TouchHandlers handlers;
  handlers.began = [soft](const engine::Touch& touch, engine::EventControl& control) {
    auto& st = state();
    if (st.asking) return false;  // the question box takes its own taps
    const bool inBox = st.box.contains(touch.location) && st.complete;
    const bool inSkip = NewGuildeLayer::isShowSkip() && NewGuildeLayer::skipBox(screen().width).contains(touch.location);
    if (inBox || inSkip) {
      st.claimedSkip = !inBox;
      control.stopPropagation();
      return true;
    }
    if (NewGuildeLayer::isMandatory()) {
      control.stopPropagation();
      return false;
    }
    // A free step ends the tutorial on a tap beside the target; the tap goes on to the screen.
    // A soft guide is only advice: it goes away and the tutorial step stays.
    NewGuildeLayer::close();
    if (!soft) NewGuildeLayer::sendGuideCountOver();
    return false;
  };
  handlers.ended = [callback](const engine::Touch& touch, engine::EventControl&) {
    auto& st = state();
    if (!st.claimedSkip && st.box.contains(touch.location) && st.complete) {
      NewGuildeLayer::close();
      global::QelSound().clearLastGuide();
      if (callback) callback();
      global::QelSound().playSound(QelSound::soundPath("touch_name"));
    } else if (st.claimedSkip && NewGuildeLayer::skipBox(screen().width).contains(touch.location)) {
      askSkip(skipTutorial);
    }
  };
  handlers.cancelled = [](const engine::Touch&, engine::EventControl& control) { control.stopPropagation(); };
  // A forced step keeps the screen where the hand points, inside its box too; a free one lets the
  // wheel scroll the screen beneath and stays.
  handlers.wheel = [](engine::Vec2, engine::Vec2) { return NewGuildeLayer::isMandatory(); };
  handlers.swallow = true;
  s.touch = engine::Director::instance().events().addTouch(kTouchPriority, std::move(handlers));
  return true;
}

// After a new screen size: the overlay, its backdrop, skip button, speech panel, bubble and the
// mascot take their places by the new width, and the hand and its touch box (or the drag's two
// ends) go again to their targets, which the screen has just laid out anew. Nothing else moves
// the hand once it points.
void fitOverlayToScreen() {
  if (auto* scene = engine::Director::instance().runningScene()) {
    if (engine::Node* mascot = scene->childByTag(NewGuildeLayer::kMascotTag)) mascot->setPositionX(screen().width / 2);
  }
  auto& s = state();
  auto layer = s.layer.lock();
  if (!layer) return;
  layer->setContentSize(screen());
  if (engine::Node* backdrop = layer->findByName("Panel_backdrop")) backdrop->setContentSize(screen());
  if (engine::Node* skip = layer->findByName("Image_skip")) skip->setPosition(screen().width - kSkipX, kSkipY);
  if (auto panel = s.panel.lock()) panel->setPositionX(screen().width / 2);
  if (auto bubble = s.bubble.lock()) bubblePlace(*bubble, s.bubbleStep, nullptr);
  auto hand = s.hand.lock();
  if (!hand) return;
  if (auto target = s.target.lock(); target && onRunningScene(*target)) pointHandAt(*hand, *target);
  auto from = s.dragFrom.lock();
  auto to = s.dragTo.lock();
  if (from && to && from->parent() && to->parent()) dragHand(*hand, *from, *to, s.dragPoint);
}

}  // namespace

void NewGuildeLayer::install(DyDataManager* data, packages::net::NetEngine* net) {
  services() = {data, net};
  state().stopped = false;
  state().endedOnServer = false;
}

bool NewGuildeLayer::stoppedUntilLogin() { return state().stopped; }

// Whether a touch lies on the node's own rectangle (its content size, in its space).
bool onNode(const std::weak_ptr<engine::Node>& ref, engine::Vec2 world) {
  auto node = ref.lock();
  if (!node || !node->parent()) return false;
  return engine::Rect({0, 0}, node->contentSize()).contains(node->convertToNodeSpace(world));
}


void NewGuildeLayer::show(engine::Node* target, Callback touchcallback, std::optional<Params> params) {
  if (!target) return;
  auto lock = TouchLock::shared().hold();
  std::weak_ptr<engine::Node> ref = target->sharedPtr();
  // The lock goes with the wait, which is not bound to the widget: a widget taken off the screen
  // (and perhaps kept to be put back) would hold a bound wait, and input with it, for as long as
  // it stays off. When the wait ends the overlay is built only over a widget still on screen.
  engine::scheduler().once(kShowDelay, [ref, lock, callback = std::move(touchcallback), params](float) {
    if (buildPointer(ref, callback, params)) TouchLock::shared().AllenableTouch();
    else lock->release();
  });
}

void NewGuildeLayer::showDialogue(Callback touchcallback, std::int64_t step) {
  TouchLock::Guard lock(TouchLock::shared());
  engine::Node* hand = nullptr;
  auto layer = init(true, hand);
  if (!layer) return;
  hand->setVisible(false);
  engine::logInfo("tutorial dialogue: a tap anywhere goes on, step " + stepText(static_cast<double>(step)));
  checkGuide(step, *layer);
  engine::TouchHandlers handlers;
  handlers.began = [](const engine::Touch& touch, engine::EventControl&) {
    auto& st = state();
    if (st.asking) return false;
    st.claimedSkip = isShowSkip() && skipBox(screen().width).contains(touch.location);
    return st.complete || st.claimedSkip;
  };
  handlers.ended = [callback = std::move(touchcallback)](const engine::Touch& touch, engine::EventControl&) {
    auto& st = state();
    if (st.claimedSkip && skipBox(screen().width).contains(touch.location)) {
      askSkip([] {
        close();
        sendGuideCountOver();
      });
      return;
    }
    if (st.asking) return;
    removeZMB();
    close();
    if (callback) callback();
  };
  // Touches are not stopped: the question box above receives them, and the full-screen
  // container keeps them from the screen beneath.
  handlers.swallow = false;
  handlers.wheel = [](engine::Vec2, engine::Vec2) { return true; };  // the story holds the screen still
  layer->setName(NewGuildeLayer::kLayerName);
  if (auto* panel = dynamic_cast<engine::Panel*>(layer.get())) {
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
  }
  state().touch = engine::Director::instance().events().addTouch(kTouchPriority, std::move(handlers));
  TouchLock::shared().AllenableTouch();
}

void NewGuildeLayer::showTouchMove(engine::Node* start_target, engine::Node* end_target,
                                   TouchMoveCallbacks touchcallbacks, std::int64_t step, engine::Vec2 point) {
  if (!start_target || !end_target || !start_target->parent() || !end_target->parent()) return;
  TouchLock::Guard lock(TouchLock::shared());
  engine::Node* hand = nullptr;
  auto layer = init(false, hand);
  if (!layer) return;
  checkGuide(step, *layer);
  dragHand(*hand, *start_target, *end_target, point);
  state().dragFrom = start_target->sharedPtr();
  state().dragTo = end_target->sharedPtr();
  state().dragPoint = point;
  std::weak_ptr<engine::Node> start = start_target->sharedPtr();
  std::weak_ptr<engine::Node> end = end_target->sharedPtr();
  auto callbacks = std::make_shared<TouchMoveCallbacks>(std::move(touchcallbacks));
  engine::TouchHandlers handlers;
  handlers.began = [start, callbacks](const engine::Touch& touch, engine::EventControl& control) {
    if (!onNode(start, touch.location)) return false;
    control.stopPropagation();
    if (callbacks->onBegain) callbacks->onBegain(touch);
    return true;
  };
  handlers.moved = [callbacks](const engine::Touch& touch, engine::EventControl&) {
    if (callbacks->onMove) callbacks->onMove(touch);
  };
  handlers.cancelled = [callbacks](const engine::Touch& touch, engine::EventControl&) {
    if (callbacks->onCancel) callbacks->onCancel(touch);
  };
  handlers.ended = [end, callbacks](const engine::Touch& touch, engine::EventControl&) {
    if (!onNode(end, touch.location)) {
      if (callbacks->onCancel) callbacks->onCancel(touch);
      return;
    }
    // The overlay goes first: the callbacks may start the next step's overlay.
    const auto kept = callbacks;
    close();
    if (kept->onEnd) kept->onEnd(touch);
    if (kept->endcallback) kept->endcallback();
  };
  handlers.wheel = [](engine::Vec2, engine::Vec2) { return true; };  // the drag's ends stay where the hand moves
  handlers.swallow = true;
  state().touch = engine::Director::instance().events().addTouch(kTouchPriority, std::move(handlers));
}

void NewGuildeLayer::checkSoftGuide(int softGuideNo, std::int64_t step, engine::Node& layer) {
  addBubble(global::Language().text("softGuide", std::to_string(softGuideNo) + "_" + std::to_string(step)), step, layer);
}

void NewGuildeLayer::sendCurGuideCount() {
  Row row = rowOf(currentStep());
  if (!row) {
    // Nothing is saved: a later login would resume from an older checkpoint.
    engine::logError("st_guide没有guide_no" + stepText(currentStep()) + ": the step is not saved");
    return;
  }
  sendGuide(row.integer("save_guide_id"));
}

void NewGuildeLayer::sendGuideCount(std::int64_t step) { sendGuide(step); }

void NewGuildeLayer::sendGuideWait(std::int64_t step, int tollgate) { sendGuide(step, tollgate); }

void NewGuildeLayer::sendGuideCountOver() {
  FastGoHelper::shared().clearRecord();
  if (services().data) services().data->roleData().player_info().guide = 0;
  sendGuide(0);
}

void NewGuildeLayer::sendGuideCountOverEx() {
  FastGoHelper::shared().clearRecord();
  sendGuide(0);
  state().endedOnServer = true;
}

bool NewGuildeLayer::show_all() { return state().complete; }

bool NewGuildeLayer::isShowSkip() {
  Row row = rowOf(currentStep());
  return row && row.integer("Skip") == 1;
}

bool NewGuildeLayer::isMandatory() {
  Row row = rowOf(currentStep());
  return row && row.integer("force") == 1;
}

engine::Node* NewGuildeLayer::current() { return state().layer.lock().get(); }

engine::Node* NewGuildeLayer::target() { return current() != nullptr ? state().target.lock().get() : nullptr; }

engine::Rect NewGuildeLayer::touchBox() { return state().box; }

void NewGuildeLayer::close() {
  auto& s = state();
  s.touch.reset();
  stopTyping();
  if (auto layer = s.layer.lock()) layer->removeFromParent();
  s.layer.reset();
  s.refit = {};
  s.asking = false;
  s.claimedSkip = false;
}

engine::Rect NewGuildeLayer::skipBox(float screenWidth) { return {screenWidth - 130, 168, 129, 25}; }

}  // namespace app
