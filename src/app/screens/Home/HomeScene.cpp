/*
 * Runs the home screen, for the own home or a visited friend's. The layout is built once in
 * onCreate; onEnter settles friendMode_, binds buttons, ground and sky, and listens for data
 * events, which lead to updateTop and from there to the red marks, the button row and the player's
 * labels. The tutorial hangs on player_info().guide: checkGuide matches the value to a step and
 * shows a pointer or a dialogue, whose callback stores the next value. While that value is not 0,
 * the buttons that open screens by their layout tag stay silent.
 */
#include "app/screens/Home/HomeScene.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelFileUtils.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamGrowthChecks.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/DataCenter/TutorialWait.h"
#include "app/records/Home/HomeRules.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/records/Tollgate/TollgateNotices.h"
#include "app/roads/DojoRoads.h"
#include "app/roads/HomeServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/PopupRegistry.h"
#include "app/roads/Roads.h"
#include "app/roads/ViewRegistry.h"
#include "app/screens/Home/HomeBGLayer.h"
#include "app/screens/Home/HomeColumns.h"
#include "app/screens/Home/HomeGround.h"
#include "app/screens/Home/HomePetLayer.h"
#include "app/screens/Home/HomeVisits.h"
#include "app/screens/kit/ClearCache.h"
#include "app/screens/kit/Clouds.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/HelpNode.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/RoleLevelUpLayer.h"
#include "app/screens/kit/RollingNode.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/tipsDanLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace app {
namespace {

// The buttons whose layout tag is the navigation id they open.
constexpr std::string_view kTagButtons[] = {
    "Button_chongzhi", "Button_vip",       "Button_fuben",      "Button_maoxian",     "Button_huizhang",
    "Button_shangcheng", "Button_strong",  "Button_beibao",     "Button_zhenxing",    "Button_yingling",
    "Buttonbaoju",     "Button_equip",     "Button_fenjieqi1",  "Button_lianmeng",    "Button_niudan",
    "Button_dianjin",  "Button_rank",      "Button_huodong_day", "Button_juexing",    "Button_shouchong",
    "Button_seven_day", "Button_seven_day_0", "Button_sign",    "Button_xianshi",     "Button_league_war",
    "Button_103",      "Button_message",   "Button_renwu",      "Button_friend",      "Button_tujian",
    "Button_tuijian",  "Button_set",       "Button_other_1",    "Button_other_2",     "Button_other_4"};

constexpr int kNewDanLevel = 8;      // the newbie gift's level (the shared red-mark level)
// Later than the button itself, which can show from level 8; its red mark comes at level 20.
constexpr int kDanRedLevel = 20;
constexpr int kDecomposeLevel = 11;
constexpr int kChipLevel = 8;
constexpr int kCampaignLevel = 8;
constexpr int kTaskLevel = 12;
constexpr int kDrawLevel = 9;
constexpr int kChestLevel = 40;
constexpr int kIdlePetsForDecompose = 5;

// The ids updateButton asks getOpenLvAndIsOpen about; a button tied to one stays hidden until that
// entry is open.
constexpr int UI_ID_TuJian = 147, UI_ID_Activity = 159, UI_ID_AwakenChestScene = 120, UI_ID_FirstCharge = 151,
              UI_ID_DeluxeSign = 160, UI_ID_Server = 137, UI_ID_Server_Two = 162, UI_ID_LimitActivity = 161;

// A service that is not set reads as false, so a mark or button that needs it stays off.
bool flag(const HomeServices::Flag& f) { return f && f(); }

}  // namespace

HomeScene::HomeScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

HomeScene::~HomeScene() = default;

// Asked of the services at each call instead of being kept. The result can be null, hence the
// checks in the methods that use it.
DyDataManager* HomeScene::data() const { return HomeServices::current().data; }

void HomeScene::onCreate() {
  // Held from here until the enter transition has finished. onExit drops it as well, for a screen
  // that leaves before that.
  enterLock_ = TouchLock::shared().hold();
  // What the screens left (layouts, animation files, pictures no node shows) goes here.
  clearCache();
  mainui_ = UiBuilder::shared().createSceneNode("MainUIView");
  if (mainui_.root()) addChild(mainui_.root());
  if (auto* bar = mainui_.find("FileNode_1")) {
    if (auto top = PublicTopNode::create(bar->sharedPtr())) top->hideBackBtn();
  }
  if (auto* effect = mainui_.find("TX_huodong")) {
    // Stays hidden and still until guide step 119, where checkGuide shows it and plays it.
    effect->setVisible(false);
    if (auto* armature = dynamic_cast<engine::ArmatureNode*>(effect)) armature->animation().stop();
  }
  if (auto* helper = mainui_.find("FileNode_2")) {
    // The help node reports each fold here, so the lower menu and its check box follow even when
    // the fold did not start at the box.
    helpNode_ = HelpNode::create(helper->sharedPtr(), data(), false, [this](bool folded) {
      mainui_.at("Node_dicaidan").setVisible(folded);
      mainui_.at<engine::CheckBox>("CheckBox_button_under").setSelected(folded);
    });
  }
  if (auto* rolling = mainui_.find("FileNode_gundong"))
    RollingNode::create(rolling->sharedPtr(), data() ? &data()->roleData().Rollings() : nullptr);
}

void HomeScene::onEnter() {
  SceneView::onEnter();
  auto& services = HomeServices::current();
  // Settled on each entry, before anything below branches on it. A missing service or a friend id
  // of 0 means the own home.
  friendMode_ = services.visitedFriend && services.visitedFriend() != 0;
  if (auto* model = data()) {
    auto& info = model->roleData().player_info();
    // The level-up step begins only at exactly this level, with no tollgate waited for and the
    // team's red mark on. It is set here because checkGuide reads the value when the transition
    // ends.
    if (info.level == kLevelUpStepLevel && TutorialWait::shared().tollgate() == 0 && TeamGrowthChecks(*model).isShowTeamRed())
      info.guide = kLevelUpStep;
  }
  for (const char* own : {"FileNode_1", "Panel_right", "Panel_left", "Node_Bottom", "Node_summary"})
    mainui_.at(own).setVisible(!friendMode_);
  for (const char* other : {"Node_mobai_left", "Node_mobai_right"}) mainui_.at(other).setVisible(friendMode_);
  placeSidePanels();
  // The columns depend on the visible width, so they are placed again when the screen is refitted.
  // The hook captures this screen and is cleared in onExit.
  refit_ = ScreenFitHook([this] { placeSidePanels(); });
  ButtonControl();
  if (services.visiting) {
    // Made before the branch on friendMode_ below, because the friend's layout is set through
    // visits_.
    visits_ = std::make_unique<HomeVisits>(*this, mainui_, services);
    visits_->start();
  }
  showActivityIntroduction();
  if (auto* sky = mainui_.find("Panel_map_1")) sky->addChild(makeHomeBackground());
  if (!friendMode_) bindOwnHome();
  else if (visits_) visits_->layoutFriendMode();
  // Comes after bindOwnHome, which finds the head node; before that the head part of updateTop
  // would be skipped.
  updateTop();
  // Each of these events leads to the same full refresh. The registrations are kept in events_
  // until onExit clears them, as the callbacks use this screen.
  for (std::string_view event : {QelEvent::RedDot, QelEvent::GCEchange, QelEvent::ChangeName, QelEvent::ChangeHeadIcon,
                                 QelEvent::VIPLevel, QelEvent::RoleLevel, QelEvent::EpicMissionFinish,
                                 QelEvent::readMail, QelEvent::getNewMail})
    events_.push_back(global::QelEventCenter().listen(event, this, [this] { updateTop(); }));
  events_.push_back(global::QelEventCenter().listen(QelEvent::updateGuide, this, [this] { checkGuide(); }));
  events_.push_back(global::QelEventCenter().listen(QelEvent::MissionChange, this, [this] { updateTop(); }));
  events_.push_back(global::QelEventCenter().listen(QelEvent::MoBaiValue, this, [this] {
    if (friendMode_ && visits_) visits_->SetPrestige();
  }));
}

void HomeScene::showActivityIntroduction() {
  auto* model = data();
  auto& services = HomeServices::current();
  if (!model || !model->roleData().player_info().show_active_introduce || !services.limitActivityKinds) return;
  // Closing its first picture clears the flag, so it shows until the player has seen it.
  if (auto layer = ShowActivity::create(services.limitActivityKinds())) addChild(layer, kPopupZ);
}

void HomeScene::bindOwnHome() {
  auto* model = data();
  if (model) TollgateNotices::shared().recordPlayerLV(model->roleData().player_info().level);
  if (model) addPetLayer(makeOwnPetLayer(*model));
  InterfaceControl();
  // Must come before the updateTop call in onEnter: updateRed, the first step there, reads whether
  // Button_shouchong is visible, and that is set here.
  updateButton();
  auto& top = mainui_.at<engine::CheckBox>("CheckBox_button_top");
  // Closed, the toggle moves to x -100 and is mirrored. Open, it goes to the place worked out from
  // openTopBotton_, read at the moment of the tap because updateButton may have changed it since.
  top.addEventListener([this](engine::CheckBox& box, engine::CheckBoxEvent) {
    const bool open = box.isSelected();
    mainui_.at("Node_caidan").setVisible(open);
    box.setPosition(open ? home::topTogglePlace(openTopBotton_) : engine::Vec2{-100, home::kTopToggleY});
    box.setScaleX(open ? 1 : -1);
  });
  auto& under = mainui_.at<engine::CheckBox>("CheckBox_button_under");
  // With a help node the menu follows through the fold callback given in onCreate; without one the
  // box shows and hides the menu itself.
  under.addEventListener([this](engine::CheckBox& box, engine::CheckBoxEvent) {
    if (helpNode_) helpNode_->setIndentationEx(box.isSelected());
    else mainui_.at("Node_dicaidan").setVisible(box.isSelected());
  });
  under.setSelected(false);
  mainui_.at("Node_dicaidan").setVisible(false);
  if (model) {
    // Back from the campaign, the clouds part over the home screen as they closed over the map.
    if (model->roleData().isFBBack()) playClouds(mainui_.at("TX_yun"));
    else mainui_.at("TX_yun").setVisible(false);
    model->roleData().resFBBack();
  }
  if (auto* head = mainui_.find("FileNode_head")) {
    cellmap_ = HeadUIHelper::initWithNode(head->sharedPtr());
    // Tells updateTop that cellmap_ is filled and may be used.
    hasHead_ = true;
    HeadUIHelper::setMainHead(cellmap_);
    if (auto* tap = dynamic_cast<engine::Widget*>(cellmap_.find("Image_tianjia"))) {
      tap->setTouchEnabled(true);
      // The picture reacts to the tap but lets the touch go on to what lies beneath.
      tap->setSwallowTouches(false);
    }
    onRelease(cellmap_.find("Image_tianjia"), false, [] { PopupRegistry::shared().show("RoleInfoLayer"); });
  }
  global::QelSound().ChangeMusic(QelSound::musicPath("main_name"));
  showWorldBossTime();
}

void HomeScene::showWorldBossTime() {
  auto* cover = mainui_.find("Panel_cover");
  auto* button = mainui_.find("Node_holeButton");
  if (!cover || !button) return;
  // Both are hidden first, so that each early return below leaves them hidden: no data, no running
  // client, the switch off, too low a level, or a day without a fight.
  cover->setVisible(false);
  button->setVisible(false);
  auto* model = data();
  if (!model || !QelInit::isRunning()) return;
  const auto switches = OpenConfig::stored(global::QelFileUtils());
  const ServerTime& clock = global::ServerTime();
  const int weekday = clock.dayOfToday();
  if (!switches || !switches->world_boss) return;
  // The opening level depends on the weekday, so it is looked up with the same day as the fight
  // check that follows.
  if (model->roleData().player_info().level < WorldBossCountdown::openLevel(model->config(), weekday)) return;
  if (!WorldBossCountdown::fightDay(weekday)) return;
  const CalendarRecord now = clock.getDate();
  // The server clock is read once for the start value. From then on the countdown lives on the
  // frame times passed to advance.
  worldBoss_.emplace(WorldBossCountdown::secondsLeft(now.hour, now.min, now.sec));
  // The panel invites until the player has opened the world boss once.
  const bool invite = engine::KeyValueStore::shared().getBool("world_boss_show_panel", true);
  if (worldBoss_->shownAtStart()) {
    cover->setVisible(invite);
    button->setVisible(true);
  }
  // Every frame, with the real time it took: a long frame counts all of its seconds.
  worldBossTimer_ = schedule([this, cover, button, invite](float dt) {
    // The nodes are touched only in a frame where advance returns true; in the others the text and
    // visibility stay as they were.
    if (!worldBoss_->advance(dt)) return;
    const bool open = worldBoss_->state() == WorldBossCountdown::Open;
    if (open) {
      mainui_.at<engine::Text>("Text_time").setString(worldBoss_->text());
      cover->setVisible(invite);
    }
    button->setVisible(open);
  }, {.realTime = true});
}

void HomeScene::onEnterTransitionDidFinish() {
  SceneView::onEnterTransitionDidFinish();
  // The guide waits for the end of the transition before it points at a button. The hold on
  // touches goes last, once the guide or the sparring result has been put up.
  checkGuide();
  if (friendMode_ && visits_) visits_->showSparringOutcome();
  enterLock_.reset();
}

void HomeScene::onExit() {
  // Listeners, refit hook, visits and guide pointer all hold callbacks or references to this
  // screen, so they are ended before the base class leaves the scene.
  events_.clear();
  refit_ = {};
  if (visits_) visits_->stop();
  NewGuildeLayer::close();
  enterLock_.reset();
  SceneView::onExit();
}

void HomeScene::ButtonControl() {
  for (std::string_view name : kTagButtons) {
    // A name that the layout lacks, or that is no widget, is skipped, so one list can serve
    // layouts with fewer buttons.
    auto* button = dynamic_cast<engine::Widget*>(mainui_.find(name));
    if (!button) continue;
    onRelease(button, true, [this, button] {
      auto* model = data();
      // During a guide step a plain tap does nothing; otherwise the player could leave for another
      // screen with the step still pending. Step 0 means no guide is running.
      if (model && model->roleData().player_info().guide != 0) return;
      std::optional<int> payload;
      // Of the tagged buttons, this one alone passes a payload: the id of the visited friend,
      // asked at the moment of the tap. The others open their screen with none.
      if (button->name() == "Button_other_2" && HomeServices::current().visitedFriend)
        payload = static_cast<int>(HomeServices::current().visitedFriend());
      FastGoHelper::shared().OpenScene(button->tag(), payload);
    });
  }
  onRelease(mainui_.find("Button_dan"), true, [] { tipsDanLayer::show(); });
}

void HomeScene::placeSidePanels() {
  // Asks for the visible size at each call, so the same method serves the entry and later changes
  // of size.
  if (mainui_.root()) home::placeHomeColumns(*mainui_.root(), engine::Director::instance().visibleSize().width);
}

void HomeScene::InterfaceControl() {
  std::vector<engine::ScrollView*> layers;
  for (int i = 1; i <= 5; ++i) {
    auto* layer = dynamic_cast<engine::ScrollView*>(mainui_.find("ScrollView_map_" + std::to_string(i)));
    if (layer) layer->setSwallowTouches(false);
    // A missing layer is stored as null too, so that index i - 1 keeps matching the number in the
    // name and index 4 is the front layer.
    layers.push_back(layer);
  }
  auto* front = layers[4];
  if (!front) return;
  // The back layers follow the dragged one so that all reach their ends together.
  front->addEventListener([layers](engine::ScrollView& dragged, engine::ScrollViewEvent) {
    const float range5 = dragged.innerContainerSize().width - dragged.contentSize().width;
    // A front layer no wider than its view cannot scroll, and its range is the divisor below.
    if (range5 <= 0) return;
    const float x5 = dragged.innerContainerPosition().x;
    for (int i = 0; i < 4; ++i) {
      if (!layers[i]) continue;
      const float range = layers[i]->innerContainerSize().width - layers[i]->contentSize().width;
      // Scales the front's offset by the ratio of the ranges: with a front range of 1000 dragged
      // to x -500, a layer of range 400 goes to x -200. Its y is kept.
      layers[i]->setInnerContainerPosition({x5 * range / range5, layers[i]->innerContainerPosition().y});
    }
  });
}

void HomeScene::addPetLayer(std::shared_ptr<HomePetLayer> pets) {
  // A new layer with a new choice on every entry.
  if (auto* ground = mainui_.find("Image_ground")) ground->addChild(std::move(pets));
}

// Each rule pairs a button with its condition. The buttons that pass are placed one after another
// in table order, so moving a row in the table moves the button on the screen.
void HomeScene::updateButton() {
  auto* model = data();
  if (!model) return;
  auto& services = HomeServices::current();
  const auto& role = model->roleData();
  const bool ios = flag(services.isIos);
  const int level = role.player_info().level;
  const int days = role.player_info().create_days;
  auto open = [&](int id) { return role.getOpenLvAndIsOpen(id).open; };
  const std::int64_t newRewardId = constInteger(model->config(), "new_reward_id").value_or(0);
  bool hasDan = false;
  // Items are matched by the config_id of their row, not by their own id, so different items can
  // count as the gift. A new_reward_id that is missing or 0 matches nothing.
  if (auto it = model->bagData().state().stores.find(Define::Item_Type::ITEM); it != model->bagData().state().stores.end())
    for (const auto& [id, item] : it->second)
      if (newRewardId != 0 && model->config().row("st_prop", id).integer("config_id") == newRewardId) hasDan = true;
  auto hasActivity = [&](std::vector<int> types) {
    return services.hasActivityOfType && services.hasActivityOfType(types);
  };
  // The two seven-day buttons overlap by a day: up to day 8 the first can show, from day 8 to 15
  // the second, and from day 16 neither. Both also need their entry open.
  const std::pair<std::string_view, bool> rules[] = {
      {"Button_niudan", true},
      {"Button_dan", hasDan && level >= kNewDanLevel && !ios},
      {"Button_tujian", open(UI_ID_TuJian) && !ios},
      {"Button_huodong_day", open(UI_ID_Activity)},
      {"Button_juexing", open(UI_ID_AwakenChestScene)},
      {"Button_shouchong", !model->dyPay().isFirstPayReward() && open(UI_ID_FirstCharge) && !ios},
      {"Button_sign", hasActivity({12, 13, 14}) && open(UI_ID_DeluxeSign)},
      {"Button_seven_day", days < 9 && open(UI_ID_Server) && !ios},
      {"Button_seven_day_0", days >= 8 && days < 16 && open(UI_ID_Server_Two) && !ios},
      {"Button_xianshi", hasActivity({9, 10, 11, 16, 17, 18, 19, 20, 21, 25, 27, 28}) && open(UI_ID_LimitActivity)},
      {"Button_league_war", flag(services.leagueWarOpen)},
  };
  int shown = 0;
  for (const auto& [name, on] : rules) {
    auto& button = mainui_.at(name);
    button.setVisible(on);
    if (!on) continue;
    // Places count from 1 and only a visible button uses one up: with the second of three off, the
    // third takes place 2 and no gap is left.
    button.setPosition(home::topRowPlace(++shown));
  }
  mainui_.at("Button_rank").setVisible(!ios);
  openTopBotton_ = std::min(shown, home::kTopRowPerLine);
  auto& toggle = mainui_.at("CheckBox_button_top");
  toggle.setPosition(home::topTogglePlace(shown));
}

void HomeScene::gotoDojoScene() { Roads::shared().take(dojo_road::GotoDojoScene); }

void HomeScene::updateTop() {
  auto* model = data();
  if (!model) return;
  // In a friend's home this hands over to visits_, and the button row after it is left alone.
  updateRed();
  if (!friendMode_) updateButton();
  const auto& role = model->roleData();
  const auto& info = role.player_info();
  mainui_.at<engine::AtlasLabel>("AtlasLabel_zhanli_num")
      .setString(std::to_string(static_cast<long long>(TeamPower(*model).getTeamPower())));
  if (hasHead_) {
    // Skipped until bindOwnHome has found the head node, which it looks for only in the own home.
    HeadUIHelper::setMainHead(cellmap_);
    cellmap_.at("Image_shengpin").setVisible(role.titles().isTitleRed() || role.HeadFrame().ishaveNewHeadFrame());
  }
  auto& name = mainui_.at<engine::Text>("Text_130");
  name.setString(info.name);
  // An empty first slot keeps the default colour.
  if (const TFData* first = model->teamFormationData().getData(1)) {
    // The name takes the quality colour of the pet in the first slot; a pet without a row leaves
    // the colour unchanged as well.
    if (const Row hero = model->config().row("st_hero", model->teamFormationData().petStaticId(*first))) {
      const auto rgb = IconPath::getQualityColor(hero.whole("quality"));
      name.setTextColor({rgb.r, rgb.g, rgb.b});
    }
  }
  mainui_.at<engine::Text>("Text_1").setString(std::to_string(info.level));
  const int maxLevel = constInteger(model->config(), "player_max_level").value_or(0);
  // The bar needs the experience of the level to come. With a top level of 100, level 99 reads row
  // 100, and level 100 reads row 100 again, since no row above it is asked for.
  const int nextLevel = info.level < maxLevel ? info.level + 1 : maxLevel;
  const auto nextExp = model->config().row("st_player_level_config", nextLevel).integer("exp");
  mainui_.at<engine::LoadingBar>("LoadingBar_plan").setPercent(home::expPercent(info.exp, info.level, maxLevel, nextExp));
  const int vip = role.vip_info().vip_level;
  auto& vipLabel = mainui_.at<engine::AtlasLabel>("AtlasLabel_vip");
  vipLabel.setString(std::to_string(vip));
  vipLabel.setVisible(vip > 0);
  mainui_.at("Image_vip_now").setVisible(vip > 0);
  const auto& pay = model->dyPay();
  // On while a card has been bought but its reward call still returns false; either of the two
  // cards is enough.
  const bool ring = (pay.isBuyYongJiuCard() && !pay.GetYongJiuKaReward()) || (pay.isBuyMonthCard(2) && !pay.GetMonthCardReward());
  auto& ringNode = mainui_.at("ArmatureNode_11");
  ringNode.setVisible(ring && !friendMode_);
  if (auto* armature = dynamic_cast<engine::ArmatureNode*>(&ringNode); armature && ring && !friendMode_)
    armature->animation().play("Animation2", true);
}

// The mark must exist in the layout: it is reached with at, which gives a reference, and not with
// find, whose null could be checked.
void HomeScene::setRed(std::string_view mark, bool on) { mainui_.at(mark).setVisible(on); }

void HomeScene::updateRed() {
  auto* model = data();
  if (!model) return;
  auto& s = HomeServices::current();
  if (friendMode_) {
    // The friend's home has marks of its own, so the return below keeps the own home's conditions
    // from being applied to them.
    if (visits_) visits_->updateRed();
    return;
  }
  const int level = model->roleData().player_info().level;
  const auto& hero = model->dyHero();
  setRed("Image_hongdian", hero.redPoints().have_vip_reward || hero.redPoints().have_arena_reward);
  // Both conditions are needed: a count of 5 lights the mark at level 11 but not at level 10, and
  // a count of 4 lights it at no level.
  setRed("Image_hongdian_1", hero.getPetQualityNumber23() >= kIdlePetsForDecompose && level >= kDecomposeLevel);
  setRed("Image_hongdian_3", model->bagData().ishaveCompoundChip() && level >= kChipLevel);
  setRed("Image_hongdian_4", TeamGrowthChecks(*model).isShowTeamRed());
  setRed("Image_hongdian_6", model->roleData().isCanUpLvBadge());
  setRed("Image_hongdian_7", flag(s.starChest) && level >= kCampaignLevel);
  // Asked once, because the same answer drives two marks that must agree.
  const bool friends = flag(s.friendsRed);
  setRed("Image_hongdian_8", friends);
  setRed("Image_hongdian_15", friends);
  setRed("Image_hongdian_9", flag(s.taskRed) && level >= kTaskLevel);
  setRed("Image_hongdian_10", flag(s.leagueRed));
  setRed("Image_hongdian_11", flag(s.allPlayRed));
  setRed("Image_hongdian_12", flag(s.mailReward));
  setRed("Image_hongdian_dan", level >= kDanRedLevel);
  // Follows the button's visibility as updateButton last set it, so a hidden button does not keep
  // its mark lit.
  setRed("Image_hongdian_17", mainui_.at("Button_shouchong").isVisible() && model->dyPay().checkRedPoint());
  setRed("Image_hongdian_tujian", hero.isHaveHandBookReward());
  setRed("Image_new", hero.isHaveNewHandBookHeroe());
  setRed("Image_hongdian_lucky_14", flag(s.sevenDayFirst));
  setRed("Image_hongdian_lucky_14_2", flag(s.sevenDaySecond));
  setRed("Image_hongdian_league_war", flag(s.leagueWarRed));
  setRed("Image_hongdian_activity", flag(s.activityRed));
  setRed("Image_hongdian_sign", flag(s.signRed));
  setRed("Image_hongdian_xianshi", flag(s.limitRed));
  setRed("Image_hongdian_16", flag(s.freeDraw) && level >= kDrawLevel);
  setRed("Image_hongdian_13", flag(s.freeChest) && level >= kChestLevel);
}

// A scene that cannot be entered is only logged. The callers have stored the next guide value by
// then, so the step is not repeated.
void HomeScene::enterGuided(std::string_view scene) {
  if (!app().enterScene(std::string(scene))) engine::logInfo("home: " + std::string(scene) + " is not available yet");
}

void HomeScene::pointAt(std::string_view button, std::int64_t next, std::string_view scene) {
  // Button_go belongs to the help node's own layout and is looked up there when that node exists;
  // other names come from the main layout.
  engine::Node* target = button == "Button_go" && helpNode_ ? helpNode_->map().find("Button_go") : mainui_.find(button);
  // The scene name is copied into a string, as the callback runs after the caller's view may be
  // gone. The next value is stored before the scene is entered, so the new screen already finds
  // its own step.
  NewGuildeLayer::show(target, [this, next, scene = std::string(scene)] {
    if (auto* model = data()) model->roleData().player_info().guide = next;
    enterGuided(scene);
  });
}

void HomeScene::dialogue(std::int64_t step, std::int64_t next) {
  // Running checkGuide again from the callback lets dialogues follow each other without leaving
  // the screen: 34 leads to 35, 36 and then 37, which points at Button_yingling.
  NewGuildeLayer::showDialogue(
      [this, next] {
        if (auto* model = data()) model->roleData().player_info().guide = next;
        checkGuide();
      },
      step);
}

// Tries the button rows first, then the dialogues, then the special steps, and stops at the first
// match. A value found in none of them does nothing here, as it may belong to another screen.
void HomeScene::checkGuide() {
  auto* model = data();
  if (!model || friendMode_) return;
  auto& guide = model->roleData().player_info().guide;
  // At step the pointer goes to button; the tap on it stores next and enters scene.
  struct Point {
    std::int64_t step;
    std::string_view button;
    std::int64_t next;
    std::string_view scene;
  };
  static constexpr Point points[] = {
      {15, "Button_niudan", 16, "TwistedEggScene"},     {20, "Button_zhenxing", 21, "TeamScene"},
      {27, "Button_fuben", 28, "TollgateScene"},        {37, "Button_yingling", 38, "BagPetScene"},
      {46, "Button_fuben", 47, "TollgateScene"},        {57, "Button_yingling", 58, "BagPetScene"},
      {64, "Button_fuben", 65, "TollgateScene"},        {79, "Button_zhenxing", 80, "TeamScene"},
      {86, "Button_fuben", 87, "TollgateScene"},        {95, "Button_zhenxing", 96, "TeamScene"},
      {103, "Button_fuben", 104, "TollgateScene"},      {125, "Button_fuben", 126, "TollgateScene"},
      {133, "Button_zhenxing", 134, "TeamScene"},       {138, "Button_go", 139, "TollgateScene"},
      {140, "Button_fuben", 141, "TollgateScene"},      {145, "Button_maoxian", 146, "OtherPKScene"},
      {153, "Button_zhenxing", 154, "TeamScene"},       {161, "Button_fenjieqi1", 162, "DecompositionScene"},
      {170, "Button_huizhang", 171, "BadgeScene"},      {224, "Button_zhenxing", 0, "TeamScene"},
  };
  // Each pair is a step and the one after its dialogue. The numbers need not rise: 63 leads to
  // 128, and 128 back to 64, which is a button row.
  static constexpr std::pair<std::int64_t, std::int64_t> dialogues[] = {
      {34, 35}, {35, 36}, {36, 37}, {62, 63}, {63, 128}, {128, 64}, {120, 134}, {123, 124}, {124, 125}, {160, 161}};
  for (const Point& p : points)
    if (guide == p.step) return pointAt(p.button, p.next, p.scene);
  for (const auto& [step, next] : dialogues)
    if (guide == step) return dialogue(step, next);
  // Without this check the cast below would cut a value such as 119.5 to 119 and run that step.
  if (guide != std::floor(guide)) return;  // no step here is a sub-step between two rows
  switch (static_cast<std::int64_t>(guide)) {
    case 119: {
      auto& effect = mainui_.at("TX_huodong");
      effect.setVisible(true);
      if (auto* armature = dynamic_cast<engine::ArmatureNode*>(&effect)) armature->animation().playWithIndex(0);
      NewGuildeLayer::sendCurGuideCount();
      // The dialogue stores 134 and calls checkGuide again, which lands in the next case and
      // points at Button_yingling.
      return dialogue(119, 134);
    }
    case 134:
      return NewGuildeLayer::show(mainui_.find("Button_yingling"), [this] {
        // Not a row of the table, because sendCurGuideCount has to be called as well, here after
        // the value has become 135.
        data()->roleData().player_info().guide = 135;
        NewGuildeLayer::sendCurGuideCount();
        enterGuided("BagPetScene");
      });
    case 136:
      return NewGuildeLayer::show(mainui_.find("Button_yingling"), [this] {
        // Unlike in step 134, the count is sent while the value is still the old one, before 137
        // is stored.
        NewGuildeLayer::sendCurGuideCount();
        data()->roleData().player_info().guide = 137;
        enterGuided("BagPetScene");
      });
    case 167:
      return NewGuildeLayer::show(mainui_.find("Button_renwu"), [this] {
        data()->roleData().player_info().guide = 168;
        // Opens a popup over the home instead of entering a scene, which pointAt cannot do.
        PopupRegistry::shared().show("TaskListLayer");
      });
    case 218:
      // guide is a reference into the player's data, so this ends the step for the whole client
      // and lets the tagged buttons react again.
      guide = 0;
      return;
    case 158:
    case 225: {
      engine::Node* go = helpNode_ ? helpNode_->map().find("Button_go") : nullptr;
      return NewGuildeLayer::show(go, [this] {
        auto* m = data();
        // The row is found by the current guide value, so jump must be read before that value is
        // set to 0 on the next line. Steps 158 and 225 can share this code because each has its
        // own row.
        const int jump = m->config().row("st_guide", m->roleData().player_info().guide).whole("jump");
        m->roleData().player_info().guide = 0;
        FastGoHelper::shared().OpenScene(jump);
      });
    }
    default:
      return;
  }
}

// Another popup than the TaskListLayer that guide step 167 opens.
void HomeScene::showTaskLayer() { PopupRegistry::shared().show("TaskLayer"); }

void registerHomeViews() {
  ViewRegistry::shared().add<HomeScene>("HomeScene");
}

}  // namespace app
