/*
 * Runs the church hub: a switch panel that opens the enhancement, talent, book and store tabs, and
 * the replies that change the church record. A tap goes through openTab, which checks the level
 * and refreshes the tab, then through showTab, which moves the panel away and slides the tab in;
 * onBackTouch reverses this. tab_type_ tells the back button what is open, with TAB_TYPE_HOME for
 * the bare hub. Reply handlers write to the shared DyChurch record first and redraw the tab
 * afterwards. The enter methods open a tab at once, without the pointer animation.
 */
#include "app/screens/Church/ChurchScene.h"
#include "app/screens/Church/ChurchScreenKit.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/TextFormat.h"
#include "app/records/Church/ChurchRules.h"
#include "app/records/Church/DyChurch.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/ChurchServices.h"
#include "app/roads/HomeServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/screens/Church/ChurchBookLayer.h"
#include "app/screens/Church/ChurchEnhanceLayer.h"
#include "app/screens/Church/ChurchGiftLayer.h"
#include "app/screens/Church/ChurchSmeltLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/scene/ParkedMark.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

namespace app {

namespace {

constexpr int kChurchStore = 4;
constexpr const char* kRedPoint = "TX_church_button";
constexpr const char* kRedPointAnimation = "jiaohui";

using church_screen_kit::services;

using church_screen_kit::playerLevel;

// Does nothing unless QelInit is running, so the global sound object is not touched outside a
// running app.
void changeMusic(const std::string& path) {
  if (QelInit::isRunning()) global::QelSound().delayChangeMusic(path, ChurchScene::kMusicFade);
}

// The values are matched to the record's fields by position, so this order must follow the
// declaration of ChurchEnhance. Two swapped numbers of the same type would still compile and put
// one stat under another's name.
ChurchEnhance enhanceRecord(const pro_hero::ChurchEnhance& e) {
  return ChurchEnhance{e.career(), e.level(), e.hp(), e.atk(), e.def(), e.ats(), e.adf()};
}

}  // namespace

// A tab of the switch panel: its image names, pointer angle and red point holder.
struct ChurchScene::Tab {
  int type;
  const char* image;  // "strengthen" names Image_strengthen_normal and Image_strengthen_press
  float angle;
  const char* redHolder;
};

namespace {
// tab() indexes this table by type - TAB_TYPE_ENHANCE, so the rows must keep the order of the
// TAB_TYPE values, which must be consecutive and start with the enhancement tab.
const ChurchScene::Tab* tabs() {
  static const ChurchScene::Tab all[] = {
      {ChurchScene::TAB_TYPE_ENHANCE, "strengthen", 30.68f, "Node_button_strengthen"},
      {ChurchScene::TAB_TYPE_GIFT, "gift", 12.47f, "Node_gift"},
      {ChurchScene::TAB_TYPE_MAP, "tujian", -10.68f, "Node_tujian"},
      {ChurchScene::TAB_TYPE_SHOP, "churchStore", -35.40f, "Node_churchStore"},
  };
  return all;
}
// Must equal the number of rows above; the loops over the tabs rely on it.
constexpr int kTabs = 4;
}  // namespace

ChurchScene::ChurchScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}
ChurchScene::~ChurchScene() = default;

// No range check: the type must be one of the four in the table. TAB_TYPE_HOME has no row.
const ChurchScene::Tab& ChurchScene::tab(int type) const { return tabs()[type - TAB_TYPE_ENHANCE]; }

float ChurchScene::screenWidth() const { return engine::Director::instance().visibleSize().width; }

engine::Vec2 ChurchScene::centre() const {
  const engine::Size size = engine::Director::instance().visibleSize();
  return {size.width / 2, size.height / 2};
}

// The switch panel has to be mapped into switch_ before the red points and the tab buttons are set
// up, since both are looked up there.
void ChurchScene::onCreate() {
  uimap_ = UiBuilder::shared().createSceneNode("ChurchUIall/ChurchUIView");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  tab_type_ = TAB_TYPE_HOME;
  if (auto* bar = uimap_.find("ProjectNode_back")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) {
      top_->onBackTouch([this] { onBackTouch(); });
      top_->hideWithEffect();
    }
    bar->setLocalZOrder(1);
  }
  changeMusic("sound/UI/UI_jiaohui.mp3");
  if (engine::Node* panel = uimap_.find("ProjectNode_switch")) {
    switch_ = createMap(panel->shared_from_this());
    // Touches stay locked while the panel slides in from the right edge. The callback at the end
    // of the same sequence unlocks them, so stopping this action early would leave the lock in
    // place.
    TouchLock::shared().disableTouch();
    panel->setPositionX(screenWidth() + kPanelStart);
    panel->runAction(engine::Sequence::create(engine::MoveTo::create(kPanelSlide, {screenWidth() - kPanelRest, panel->position().y}),
                                              engine::CallFunc::create([] { TouchLock::shared().enableTouch(); })));
  }
  // Hides all four points first, because checkRedPoint sets only the talent and book ones and sets
  // none while the services are not ready.
  for (int i = 0; i < kTabs; ++i) setRedPoint(tabs()[i].type, false);
  checkRedPoint();
  for (int i = 0; i < kTabs; ++i) {
    // A copy for the lambda, which runs long after the loop has ended.
    const int type = tabs()[i].type;
    onRelease(switch_.find(std::string("Image_") + tabs()[i].image + "_normal"), true, [this, type] { openTab(type); });
  }
  // With no bookSwitch function the book counts as closed; its button then turns grey and stops
  // taking touches.
  const bool bookOpen = services().bookSwitch && services().bookSwitch();
  if (engine::Node* book = switch_.find("Image_tujian_normal"); book != nullptr && !bookOpen) {
    if (auto* widget = dynamic_cast<engine::Widget*>(book)) widget->setTouchEnabled(false);
    setGray(*book, true);
  }
  onRelease(uimap_.find("Button_smelt"), true, [this] {
    // Unlike the tabs, a new smelter layer is made at each tap. Depth 5 puts it above the tab
    // layers, which are added at 2.
    auto smelter = std::make_shared<ChurchSmeltLayer>();
    addChild(smelter, 5);
  });
}

// Replies and the store's closing are handled only between onEnter and onExit. Each registration
// returns its own stop function, kept in stop_ so that onExit can undo it.
void ChurchScene::onEnter() {
  SceneView::onEnter();
  using namespace game_cmd;
  stop_.push_back(kitOnReply(SEnhanceChurch, this, &ChurchScene::onEnhance));
  stop_.push_back(kitOnReply(SConfirmEnhanceChurch, this, &ChurchScene::onConfirm));
  stop_.push_back(kitOnReply(SGiveUpEnhanceChurch, this, &ChurchScene::onGiveUp));
  stop_.push_back(kitOnReply(SUplevelChurchTalent, this, &ChurchScene::onTalent));
  stop_.push_back(kitOnEvent(QelEvent::StoreClose, this, [this] { onStoreClose(); }));
}

void ChurchScene::onExit() {
  for (auto& stop : stop_)
    if (stop) stop();
  stop_.clear();
  SceneView::onExit();
}

// A panel without the holder or the point is left alone. The animation loops only while the point
// is shown and is paused with it.
void ChurchScene::setRedPoint(int type, bool shown) {
  engine::Node* holder = switch_.find(tab(type).redHolder);
  engine::Node* point = holder ? findBelow(*holder, kRedPoint) : nullptr;
  if (point == nullptr) return;
  point->setVisible(shown);
  if (auto timeline = engine::timelineOf(*point)) {
    if (shown) timeline->play(kRedPointAnimation, true);
    else timeline->pause();
  }
}

bool ChurchScene::redPointShown(int type) const {
  engine::Node* holder = switch_.find(tab(type).redHolder);
  engine::Node* point = holder ? findBelow(*holder, kRedPoint) : nullptr;
  return point != nullptr && point->isVisible();
}

// While the services are not ready the points keep their last state. The enhancement and store
// points are not judged here.
void ChurchScene::checkRedPoint() {
  const ChurchServices& s = services();
  if (!s.ready()) return;
  setRedPoint(TAB_TYPE_GIFT, ChurchRules::checkTFRedPoint(*s.church, *s.data));
  setRedPoint(TAB_TYPE_MAP, ChurchRules::checkBookRedPoint(*s.church, *s.data));
}

// Makes the layer if it does not exist yet. The store gives null because it opens through Roads,
// and the hub gives null because it has no layer of its own.
engine::Node* ChurchScene::layerOf(int type) {
  switch (type) {
    case TAB_TYPE_ENHANCE: return &getEnhanceLayer();
    case TAB_TYPE_GIFT: return &getGiftLayer();
    case TAB_TYPE_MAP: return &getBookLayer();
    default: return nullptr;
  }
}

namespace {
// A tab layer is made once, added to the scene and parked left of the centre, hidden there.
template <class Layer>
Layer& parked(std::shared_ptr<Layer>& slot, engine::Node& scene, engine::Vec2 centre) {
  if (!slot) {
    slot = std::make_shared<Layer>();
    scene.addChild(slot, 2);
    slot->setPosition({centre.x - ChurchScene::kLayerPark, centre.y});
    slot->setVisible(false);
  }
  return *slot;
}
}  // namespace

ChurchEnhanceLayer& ChurchScene::getEnhanceLayer() { return parked(enhance_layer_, *this, centre()); }
ChurchGiftLayer& ChurchScene::getGiftLayer() { return parked(gift_layer_, *this, centre()); }
ChurchBookLayer& ChurchScene::getBookLayer() { return parked(book_layer_, *this, centre()); }

// These refreshes also make the tab on first use, through the getters, so a caller need not create
// it beforehand.
void ChurchScene::updateQH() { getEnhanceLayer().updateUI(); }
void ChurchScene::updateTF() { getGiftLayer().updateUI(); }
void ChurchScene::updateTJ() { getBookLayer().updateUI(); }

void ChurchScene::showEnterEffect(engine::Node& layer) {
  // Stopping the actions also drops the hide callback of an exit still under way; otherwise a tab
  // reopened quickly would vanish at the end of the old slide.
  layer.stopAllActions();
  layer.setVisible(true);
  layer.runAction(engine::MoveTo::create(kPanelSlide, centre()));
}

// The layer is hidden only after it has reached its parking place, so the whole slide is seen. It
// is kept, not removed, for the next opening.
void ChurchScene::showExitEffect(engine::Node& layer) {
  layer.stopAllActions();
  std::weak_ptr<engine::Node> weak = layer.shared_from_this();
  layer.runAction(engine::Sequence::create(engine::MoveTo::create(kPanelSlide, {centre().x - kLayerPark, centre().y}),
                                           engine::CallFunc::create([weak] {
                                             if (auto alive = weak.lock()) alive->setVisible(false);
                                           })));
}

// The level tests come first and return before anything moves or locks. The tab is then refreshed
// while still out of sight. Next the pointer turns, the normal button slides out, its pressed twin
// slides into the same place, and showTab runs last.
void ChurchScene::openTab(int type) {
  kitUISound("UI_jiaohuiqieye");
  if (type == TAB_TYPE_GIFT) {
    if (playerLevel() < Define::Function_Open_Level::CareerGift) {
      MoveMessage::show(kitText("churchui", "career_gift_open_level"));
      return;
    }
    updateTF();
    // Opening the tab counts as having seen the hint. checkRedPoint shows it again on the way back
    // if something can still be done.
    setRedPoint(TAB_TYPE_GIFT, false);
  } else if (type == TAB_TYPE_MAP) {
    if (playerLevel() < Define::Function_Open_Level::ChurchBook) {
      MoveMessage::show(fillText(kitText("churchui", "book_open_level"), {TextArg(static_cast<long long>(Define::Function_Open_Level::ChurchBook))}));
      return;
    }
    updateTJ();
    setRedPoint(TAB_TYPE_MAP, false);
  } else if (type == TAB_TYPE_ENHANCE) {
    updateQH();
  }
  const Tab& t = tab(type);
  engine::Node* pointer = switch_.find("Image_baseMap_arrow");
  engine::Node* normal = switch_.find(std::string("Image_") + t.image + "_normal");
  engine::Node* pressed = switch_.find(std::string("Image_") + t.image + "_press");
  // With any of the three nodes missing there is nothing to animate, so the tab opens directly.
  // This comes before the lock, so there is nothing to unlock.
  if (pointer == nullptr || normal == nullptr || pressed == nullptr) return showTab(type);
  TouchLock::shared().disableTouch();
  const engine::Vec2 place = normal->position();
  // Two button widths to the right: a button 60 wide at x = 100 slides out to 220, and the pressed
  // one comes from 220 back to 100.
  const engine::Vec2 out{place.x + normal->contentSize().width * 2, place.y};
  std::weak_ptr<engine::Node> self = shared_from_this();
  pointer->runAction(engine::Sequence::create(
      engine::RotateTo::create(kPointerTurn, t.angle), engine::CallFunc::create([normal, pressed, place, out, self, type] {
        normal->runAction(engine::MoveTo::create(kTabSlide, out));
        pressed->setPosition(out);
        pressed->setVisible(true);
        pressed->runAction(engine::Sequence::create(engine::MoveTo::create(kTabSlide, place), engine::CallFunc::create([self, type] {
          auto alive = std::static_pointer_cast<ChurchScene>(self.lock());
          if (alive) alive->showTab(type);
          // Outside the test for a living scene, so the touch lock is released even if the scene
          // is gone by then.
          TouchLock::shared().enableTouch();
        })));
      })));
}

void ChurchScene::showTab(int type) {
  if (engine::Node* panel = uimap_.find("ProjectNode_switch")) {
    // Off the screen while the tab is open, until the way back slides it in again.
    engine::setParked(*panel, true);
    panel->runAction(engine::MoveTo::create(kPanelSlide, {screenWidth() + kPanelAway, panel->position().y}));
  }
  // Set before the store is opened, so onBackTouch can tell the store from the tabs that have a
  // layer here.
  tab_type_ = type;
  // The store returns early: it has no layer to slide in, and neither the smelter button nor the
  // top bar is changed for it.
  if (type == TAB_TYPE_SHOP) {
    Roads::shared().take("StoreLayer", kChurchStore);
    return;
  }
  if (engine::Node* layer = layerOf(type)) showEnterEffect(*layer);
  coverHub(true);
  if (top_) top_->doEnterEffect();
}

void ChurchScene::coverHub(bool covered) {
  // The smelter button waits under an open tab: hidden, so that it neither shows through the tab
  // nor answers a tap meant for the tab.
  if (engine::Node* smelt = uimap_.find("Button_smelt")) smelt->setVisible(!covered);
}

// Puts the panel where showTab's slide would end, but at once, for tabs opened without the hub
// being seen first.
void ChurchScene::hideSwitch() {
  if (engine::Node* panel = uimap_.find("ProjectNode_switch")) {
    engine::setParked(*panel, true);
    panel->setPositionX(screenWidth() + kPanelAway);
  }
}

namespace {
void openAtOnce(ChurchScene& scene, engine::Node& layer) {
  scene.hideSwitch();
  scene.showEnterEffect(layer);
  scene.coverHub(true);
}
}  // namespace

// The refresh comes first: it makes the layer and fills it before it starts to slide in.
void ChurchScene::enterEnhance() {
  updateQH();
  tab_type_ = TAB_TYPE_ENHANCE;
  openAtOnce(*this, getEnhanceLayer());
}

void ChurchScene::enterGift() {
  updateTF();
  tab_type_ = TAB_TYPE_GIFT;
  openAtOnce(*this, getGiftLayer());
}

void ChurchScene::enterBook() {
  updateTJ();
  tab_type_ = TAB_TYPE_MAP;
  openAtOnce(*this, getBookLayer());
}

void ChurchScene::resetSwitchWithEffect() {
  if (engine::Node* pointer = switch_.find("Image_baseMap_arrow")) pointer->setRotation(0);
  for (int i = 0; i < kTabs; ++i) {
    engine::Node* normal = switch_.find(std::string("Image_") + tabs()[i].image + "_normal");
    engine::Node* pressed = switch_.find(std::string("Image_") + tabs()[i].image + "_press");
    if (normal == nullptr || pressed == nullptr) continue;
    normal->stopAllActions();
    pressed->stopAllActions();
    // A visible pressed button has taken the normal one's place, while the normal one has slid
    // out. Its position is therefore the way home for the normal button; if it is hidden, the
    // normal one has not moved and is left alone.
    if (pressed->isVisible()) normal->setPosition(pressed->position());
    pressed->setVisible(false);
  }
  if (engine::Node* panel = uimap_.find("ProjectNode_switch")) {
    // Stops a slide outwards that may still be running, so that it cannot pull against the slide
    // back in.
    panel->stopAllActions();
    engine::setParked(*panel, false);
    panel->runAction(engine::MoveTo::create(kPanelSlide, {screenWidth() - kPanelRest, panel->position().y}));
  }
}

// From the hub itself this leaves for the home scene and changes the music; from a tab it only
// returns to the hub. The store needs no exit slide and no coverHub(false), because showTab did
// neither part for it.
void ChurchScene::onBackTouch() {
  switch (tab_type_) {
    case TAB_TYPE_HOME:
      app().enterScene("HomeScene");
      changeMusic("sound/UI/UI_main.mp3");
      return;
    case TAB_TYPE_SHOP:
      tab_type_ = TAB_TYPE_HOME;
      resetSwitchWithEffect();
      break;
    default:
      if (engine::Node* layer = layerOf(tab_type_)) showExitEffect(*layer);
      tab_type_ = TAB_TYPE_HOME;
      resetSwitchWithEffect();
      coverHub(false);
      break;
  }
  if (tab_type_ == TAB_TYPE_HOME && top_) top_->hideWithEffect();
  // openTab hid the point of the tab just visited, so the points are judged again now that the hub
  // is back in view.
  checkRedPoint();
}

void ChurchScene::onEnhance(const pro_hero::SEnhanceChurch* reply) {
  // A missing reply is treated as a failure, so it shows an error and the record stays as it was.
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  DyChurch* church = services().church;
  if (church == nullptr) return;
  // The roll is stored only as pending. The career's real values change in onConfirm, or the roll
  // is dropped in onGiveUp.
  church->setTempEnhance(enhanceRecord(reply->enhance_data()));
  updateQH();
  // A roll without a recorded diamond price counts as 0. Only a positive price is reported, and
  // only when a purchase hook is set.
  const std::int64_t diamonds = church->current_church_enhance_diamond.value_or(0);
  if (diamonds > 0)
    if (auto& purchase = HomeServices::current().onPurchase) purchase("church_enhance", 1, static_cast<double>(diamonds));
}

void ChurchScene::onConfirm(const pro_hero::SConfirmEnhanceChurch* reply) {
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  DyChurch* church = services().church;
  if (church == nullptr) return;
  // The order matters: the saved values replace the old ones, then the pending roll for the same
  // career goes, then full careers are raised, and the redraw comes last to show all of it.
  church->setEnhance(enhanceRecord(reply->enhance_data()));
  church->removeTempEnhance(reply->enhance_data().career());
  // A save that fills a career raises it now, so the tab shows and prices the level the
  // server's next roll works on.
  getEnhanceLayer().autoFullEnhanceLevel();
  updateQH();
}

void ChurchScene::onGiveUp(const pro_hero::SGiveUpEnhanceChurch* reply) {
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  DyChurch* church = services().church;
  if (church == nullptr) return;
  // The reply is read only for its result; the career to clear comes from temp_enhance_career in
  // the record.
  church->removeTempEnhance(church->temp_enhance_career);
  updateQH();
}

void ChurchScene::onTalent(const pro_hero::SUplevelChurchTalent* reply) {
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  DyChurch* church = services().church;
  if (church == nullptr) return;
  // Raises the talent the detail popup last drew, whose id it left in the record, not one named by
  // the reply. The redraw then updates its level and the red dots.
  church->upTalentLevel(church->current_tf_id);
  updateTF();
}

}  // namespace app
