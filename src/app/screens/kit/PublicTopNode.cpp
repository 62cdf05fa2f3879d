/*
 * Wires the buttons of a currency bar, fills in its amounts and slides its four boxes in and out.
 * A bar comes from create, which attaches it to its node and then wires it, and that ends with the
 * enter effect. While the node is in a scene, an event subscription refreshes the amounts. The
 * node can go before the bar does, so methods that reach into the layout first check alive().
 */
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/SharedTexts.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/scene/ParkedMark.h"

#include <cmath>
#include <cstdio>

namespace app {
namespace {

// A route that no one has set makes its button do nothing.
void route(const std::function<void()>& hook) {
  if (hook) hook();
}

void openProfile() { route(kitRoutes().showProfile); }

bool cheatConsoleAllowed() {
  const KitRoutes& routes = kitRoutes();
  // The developer console is for developer builds only, on every platform (desktop developers
  // reach it too); a release build never resolves it, whatever platform it names.
  return routes.developerBuild && routes.developerBuild();
}

// Before the client is initialised there is no global info to read, so 0 stands in.
int platformNumber() { return QelInit::isRunning() ? global::info().platform : 0; }

}  // namespace

bool PublicTopNode::is_storeNode = false;

PublicTopNode::PublicTopNode(UiMap bar, const engine::NodePtr& root) : bar_(std::move(bar)), root_(root) {
  setName("PublicTopNode");
  // The map must not own the node that owns this bar.
  bar_.setRoot(engine::NodePtr(engine::NodePtr{}, root.get()));
}

std::shared_ptr<PublicTopNode> PublicTopNode::create(engine::NodePtr uinode) {
  UiMap bar;
  if (uinode) {
    bar = createMap(uinode);
  } else {
    // The request for the shop variant counts once: it is cleared as it is read, so the next bar
    // is an ordinary one. A create over a given node does not touch it.
    const bool store = is_storeNode;
    if (store) is_storeNode = false;
    bar = UiBuilder::shared().createSceneNode(store ? "CoinDiamondPowerUIView_01" : "CoinDiamondPowerUIView");
  }
  engine::NodePtr root = bar.root();
  if (!root) return nullptr;
  auto top = std::make_shared<PublicTopNode>(std::move(bar), root);
  // The bar's other links to the node do not own it, so without this the new layout would be
  // destroyed when create returns. The bar and the node hold each other from here until onEnter
  // lets go.
  if (!uinode) top->pendingRoot_ = root;
  root->addChild(top);
  top->wire();
  return top;
}

void PublicTopNode::wire() {
  onRelease(bar_.find("Button_back"), true, [this] {
    kitUISound("UI_guanbi");
    if (back_callback_) back_callback_();
  });
  if (bar_.has("Button_buyPower")) onRelease(bar_.find("Button_buyPower"), true, [] { route(kitRoutes().addEnergy); });
  if (bar_.has("Button_buyJL")) onRelease(bar_.find("Button_buyJL"), true, [] { route(kitRoutes().addVigor); });
  for (const char* icon : {"Image_coin", "Image_diamond", "Image_JL"}) onRelease(bar_.find(icon), true, openProfile);
  // In a developer build this icon opens the cheat scene; otherwise it acts like the other icons.
  onRelease(bar_.find("Image_power"), true, [] {
    if (cheatConsoleAllowed()) kitEnterScene("CheatScene");
    else openProfile();
  });
  onRelease(bar_.find("Button_buyCoin"), true, [] {
    if (kitRoutes().sendDailyActivityMsg) kitRoutes().sendDailyActivityMsg(22);
  });
  onRelease(bar_.find("Button_buyDiamond"), true, [] { route(kitRoutes().showRecharge); });
  // Must be set before the enter effect, because boxes() finds the energy box by this name.
  if (bar_.has("Image_moneyIcon")) energyBox_ = "Image_moneyIcon";
  doEnterEffect();
}

void PublicTopNode::updateTop() {
  DyDataManager* model = kitModel();
  if (model == nullptr || !alive()) return;
  const PlayerInfo& player = model->roleData().player_info();
  cell::setText(bar_, "Text_coinAmount_N", getCurrencyString(player.gold, platformNumber()));
  cell::setText(bar_, "Text_diamondAmount_N", getCurrencyString(player.diamond, platformNumber()));
  // The shop bar ends here, with gold and diamonds filled in; energy and vigor belong to the
  // ordinary bar.
  if (isShopBar()) return;
  const auto constText = [](const char* key) { return std::to_string(static_cast<long long>(kitConstInt(key))); };
  cell::setText(bar_, "Text_powerFenzi_N", std::to_string(player.energy));
  cell::setText(bar_, "Text_powerFenmu_N", constText("player_init_energy_max"));
  cell::setText(bar_, "Text_JLFenzi_N", std::to_string(player.vigor));
  cell::setText(bar_, "Text_JLFenmu_N", constText("init_vigor_limit"));
}

// Shortens from a thousand up with one decimal: 999 stays "999", 1500 becomes "1.5k" and 2500000
// becomes "2.5m". Negative numbers fall through to plain digits.
std::string PublicTopNode::getNumberString(long long n) {
  char text[32];
  if (n >= 1000000) std::snprintf(text, sizeof text, "%.1fm", static_cast<double>(n) / 1000000);
  else if (n >= 1000) std::snprintf(text, sizeof text, "%.1fk", static_cast<double>(n) / 1000);
  else std::snprintf(text, sizeof text, "%lld", n);
  return text;
}

void PublicTopNode::hideBackBtn() {
  if (alive()) cell::setVisible(bar_, "Button_back", false);
}

void PublicTopNode::hideJL() {
  if (alive()) cell::setVisible(bar_, "Image_JL", false);
}

void PublicTopNode::hideTL() {
  if (alive()) cell::setVisible(bar_, energyBox_, false);
}

// The order is the order of the slide. An entry is null when the layout lacks that box, and all
// four are null once the node is gone.
std::array<engine::Node*, 4> PublicTopNode::boxes() const {
  if (!alive()) return {};
  return {bar_.find("Image_coin"), bar_.find("Image_diamond"), bar_.find(energyBox_), bar_.find("Image_JL")};
}

void PublicTopNode::doEnterEffect() {
  int index = 0;
  for (engine::Node* box : boxes()) {
    // The index also advances for a missing box, so the others keep their own delays: 0, 0.01,
    // 0.02 and 0.03 seconds.
    const float delay = kDelayStep * static_cast<float>(index++);
    if (box == nullptr) continue;
    engine::setParked(*box, false);
    // Put above the screen at once, so the box waits out its delay unseen and then slides down.
    box->setPosition({box->position().x, kHiddenY});
    box->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                            engine::MoveTo::create(kSlideSeconds, {box->position().x, kShownY})));
  }
}

void PublicTopNode::hideWithEffect() {
  int index = 0;
  for (engine::Node* box : boxes()) {
    const float delay = kDelayStep * static_cast<float>(index++);
    if (box == nullptr) continue;
    // Ends a slide still running, which would otherwise move the box against this one.
    box->stopAllActions();
    // Above the screen until the bar's enter effect brings it down again.
    engine::setParked(*box, true);
    box->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                            engine::MoveTo::create(kSlideSeconds, {box->position().x, kHiddenY})));
  }
}

void PublicTopNode::onEnter() {
  engine::Node::onEnter();
  // The scene's tree holds the node by now, so the bar can drop its own hold and the two no longer
  // keep each other alive.
  pendingRoot_.reset();
  // Amounts may have changed while the bar was out of the scene and not listening.
  updateTop();
  // An earlier subscription goes before a new one is made, so one event does not refresh the bar
  // twice.
  if (stopListening_) stopListening_();
  stopListening_ = kitOnEvent(QelEvent::GCEchange, this, [this] { updateTop(); });
}

void PublicTopNode::onExit() {
  engine::Node::onExit();
  if (stopListening_) stopListening_();
  stopListening_ = {};
}

}  // namespace app
