/*
 * Draws one remains site as free, held by a rival or held by the player, and turns its buttons
 * into requests to the server. The state lies in the shared RemainsData rather than in the layer:
 * the reply handlers registered in the constructor change that record first and then redraw from
 * it. A search runs in two halves, search up to the request and searchPlayerCallback after the
 * reply, with the touch lock held during the animation of each. The timers read the same record
 * once a second, so the steps that drop a rival or give up a site also stop them.
 */
#include "app/screens/Strategy/RemainsDetailLayer.h"
#include "app/screens/Strategy/StrategyScreenKit.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/controllers/OutsideRegistryCtrl.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/StrategyClock.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/records/hero/DyMaster.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/roads/Roads.h"
#include "app/roads/ServantServices.h"
#include "app/roads/TeamRoads.h"
#include "app/screens/Strategy/MovementEnd.h"
#include "app/screens/Strategy/SitePicture.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"
#include "pro_tollgate.pb.h"

namespace app {

namespace {

constexpr int kRemainsChurchStore = 4;

using strategy_screen_kit::serverNow;
void remainsToast(const char* key) { MoveMessage::show(kitText("remainsui", key)); }
// Hours are counted within the day: 3725 gives 1, 2, 5, and 90061 gives 1, 1, 1 with the whole day
// left out. A negative time is shown as zero.
std::string clockText(const char* key, std::int64_t t) {
  t = std::max<std::int64_t>(0, t);
  return fillText(kitText("remainsui", key),
                  {static_cast<long long>(t % 86400 / 3600), static_cast<long long>(t % 3600 / 60), static_cast<long long>(t % 60)});
}

// A name that the layout lacks, or that is no Widget, is passed over.
void brighten(UiMap& ui, const char* name, bool bright) {
  if (auto* w = dynamic_cast<engine::Widget*>(ui.find(name))) w->setBright(bright);
}

}  // namespace

// The pictures and the benefit text need a st_explore row, while the buttons and reply handlers
// are wired without one too. initLayerInfo comes last among the drawing steps, so a site that is
// already held opens in its own view.
RemainsDetailLayer::RemainsDetailLayer(int remainsId) : site_(remainsId) {
  setName("RemainsDetailLayer");
  buildLayout("StrategyUIall/StrategyUIView_Remains_item_detail");
  lastSearch_ = serverNow();
  // A tap outside the panel forgets the rival and closes the detail.
  onRelease(this, false, [this] {
    closeTimeHandler();
    if (RemainsData* r = remains()) r->player_info = RemainsRival{};
    closeWithEffect();
  });
  // The empty handler takes a release on the panel itself, so that it does not count as a tap
  // outside, which would close the detail.
  onRelease(uimap_.find("Image_baseMap_01"), true, [] {});
  // The config rows, the site records and the requests share one key, 100 plus the site number:
  // site 3 is row and domain 103.
  const Row row = kitRow("st_explore", domain());
  if (row) {
    const int icon = row.whole("icon_id");
    cell::setImage(uimap_, "Sprite_scene", RemainsData::getBackgroundSpriteFrame(icon));
    // The picture lies on the panel, below everything else of the detail (the information,
    // the search and its result among them).
    if (engine::Node* panel = uimap_.find("Image_baseMap_01")) panel->setLocalZOrder(-2);
    clipSitePicture(uimap_, -1);
    const std::string title = RemainsData::getTitleSpriteFrame(icon);
    cell::setVisible(uimap_, "Sprite_name", !title.empty());
    if (!title.empty()) cell::setImage(uimap_, "Sprite_name", title);
    const int prop = row.whole("prop_id");
    // The same prop stands in three places of the panel, so each icon gets the picture and its own
    // tip.
    for (const char* name : {"Image_daoju_01", "Image_daoju_02", "Image_daoju_03"}) {
      cell::setImage(uimap_, name, IconPath::itemIcon(prop));
      if (engine::Node* icon = uimap_.find(name)) TipUIHelper::registTip(static_cast<int>(Define::Reward_Type::RW_PROP), prop, *icon);
    }
    cell::setText(uimap_, "Text_exploreEarn_N",
                  fillText(kitText("remainsui", "explore_benefit"), {row.integer("prop_number")}));
  }
  onRelease(uimap_.find("Button_safeExplore"), true, [this] { search(); });
  onRelease(uimap_.find("Button_refresh"), true, [this] { search(); });
  onRelease(uimap_.find("Button_driveAway"), true, [this] { driveAway(); });
  // On a site that is not the player's this button is only dimmed and covered, not hidden, so the
  // handler asks own() itself. Button_leave does the same.
  onRelease(uimap_.find("Button_open"), true, [this] {
    if (own()) buyProtect();
  });
  onRelease(uimap_.find("Button_leave"), true, [this] {
    if (own()) leave();
  });
  onRelease(uimap_.find("Button_adjust"), true, [this] { adjustTeam(); });

  whileShown([this] {
    return kitOnReply(game_cmd::SSearchDomain, [this](const pro_tollgate::SSearchDomain* reply) {
      // A null reply is read as FAILUE and so takes the refusal path. The other reply handlers
      // here do likewise.
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      RemainsData* r = remains();
      if (ret != error_message::SUCCESS || r == nullptr) {
        // The rival was forgotten when the search began: the free site's view, its search
        // button again and no refresh or drive away for a rival no longer held.
        initLayerInfo();
        cell::setVisible(uimap_, "Button_safeExplore", true);
        return kitShowError(ret);
      }
      // Both conditions are needed: domain data may come with a player id of 0, which means that
      // nobody holds the site.
      const bool found = reply->has_domain_data() && reply->domain_data().player_id() != 0;
      if (found) {
        const auto& d = reply->domain_data();
        // The values are matched to the fields of RemainsRival by position, so a field added or
        // moved there has to be followed here.
        r->player_info = RemainsRival{d.player_id(),  d.player_name(),     d.player_level(), d.player_icon(),
                                      d.guild_name(), d.power(),           d.master_id(),    d.start_time(),
                                      d.start_buff_time(), d.protect_hour(), d.total_protect_min()};
      } else {
        r->player_info = RemainsRival{};
        // The record is changed before searchPlayerCallback, because the event and the redraw at
        // the end of its animation read the sites from RemainsData.
        r->addExploreData(serverNow());
      }
      searchPlayerCallback(found);
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SRobDomain, [this](const pro_tollgate::SRobDomain* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      RemainsData* r = remains();
      if (ret != error_message::SUCCESS || r == nullptr) {
        // A refused rob forgets the rival whatever the reason, so the player has to search again.
        // Only the message differs by the code.
        failToEnterBattle();
        // The rival having left is the one refusal told in the remains' own words.
        if (ret == error_message::DOMAIN_HOLDER_LEFT) return remainsToast("enemy_is_leave");
        return kitShowError(ret);
      }
      DyDataManager* model = kitModel();
      BattlePlayer left{model ? model->roleData().player_info().name : std::string(), model ? model->roleData().player_info().level : 0};
      // The rival's name and level are copied before setRobResult, so the battle's captions do not
      // depend on what that call does to the record.
      BattlePlayer right{r->player_info.player_name, r->player_info.player_level};
      r->setRobResult(reply->rob_success(), reply->rob_number(), serverNow());
      gotoPVPBattle(BattleServices::current(), storedBattleOf(reply->replay()), left, right, false,
                    static_cast<int>(Define::PVP_TYPE::RobMine), domain());
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SBuyProtect, [this](const pro_tollgate::SBuyProtect* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      if (RemainsData* r = remains()) r->buyProtectCallback(serverNow());
      // The timers read the protection time that buyProtectCallback has just been given. The
      // protected view is set after them, because the first tick of startTimers can itself switch
      // the view to unprotected.
      startTimers();
      isOpenProtect(true);
      remainsToast("buy_protect_success");
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SChangeDomainTeam, [this](const pro_formation::SChangeDomainTeam* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      RemainsData* r = remains();
      // The reply is not read for a lineup, so the one sent is taken from kept_, where adjustTeam
      // put it. Only now does it enter the site's record; until the server agrees the old lineup
      // stays.
      if (r && kept_) {
        auto site = r->explore_datas.find(domain());
        if (site != r->explore_datas.end()) site->second.team_info = *kept_;
        setExploreMasterMode(kept_->master_id, true);
      }
      kept_.reset();
      if (r) r->team_data = RemainsTeam{};
      remainsToast("success_save");
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SLeaveDomain, [this](const pro_tollgate::SLeaveDomain* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return kitShowError(ret);
      // The timers stop before the record is erased, since their benefit tick was set up for a
      // site the player holds.
      closeTimeHandler();
      if (RemainsData* r = remains()) r->explore_datas.erase(domain());
      // The list is told as part of closing, after the erase, so it counts the teams and marks the
      // sites without this one.
      closeWithEffect([] { kitEvent(QelEvent::UpdateRemainsLayer); });
    });
  });
  initLayerInfo();
  openEffect();
}

void RemainsDetailLayer::onExit() {
  closeTimeHandler();
  UILayer::onExit();
}

// Looked up at each call instead of being kept, because replies, alert answers and timers run long
// after the constructor. It may be null, and then own() and rivalProtected() answer false.
RemainsData* RemainsDetailLayer::remains() const { return BattleServices::current().remains; }
bool RemainsDetailLayer::own() const { return remains() && remains()->hasTeamExplore(domain()); }

bool RemainsDetailLayer::rivalProtected() const {
  const RemainsData* r = remains();
  return r && r->hasRival() && remains_rules::protectionRuns(r->player_info.start_buff_time, r->player_info.protect_hour, serverNow());
}

// Each handle is emptied as it is handed to unschedule, so a second call does nothing. That
// matters because closing the detail, leaving the site and onExit can follow one another.
void RemainsDetailLayer::closeTimeHandler() {
  for (engine::TimerHandle* t : {&protect_, &benefit_, &occupy_})
    if (*t) unschedule(std::exchange(*t, {}));
}

// Sets every part that depends on the state, so it can follow any change of the record without
// knowing the earlier view. A rival takes precedence: with e true the rival's data are drawn even
// if own() is true as well. With neither, only the search button is offered and the others are
// covered.
void RemainsDetailLayer::initLayerInfo() {
  RemainsData* r = remains();
  if (r == nullptr) return;
  const bool e = r->hasRival();
  const bool o = own();
  for (const char* name : {"Sprite_baseMap_09", "Text_association_N", "Text_playerName_N", "Text_fightPower_N", "Text_05_N",
                           "Text_beatReward_N", "Image_daoju_03"})
    cell::setVisible(uimap_, name, e);
  cell::setVisible(uimap_, "Button_safeExplore", !e && !o);
  cell::setVisible(uimap_, "Image_baseMap_05", e || o);
  cell::setVisible(uimap_, "Button_refresh", e);
  cell::setVisible(uimap_, "Button_driveAway", e);
  cell::setVisible(uimap_, "Image_cover_refresh", !e);
  cell::setVisible(uimap_, "Image_cover_driveAway", !e);
  brighten(uimap_, "Button_open", o);
  brighten(uimap_, "Button_leave", o);
  cell::setVisible(uimap_, "Image_cover_open", !o);
  cell::setVisible(uimap_, "Image_cover_leave", !o);
  for (const char* name : {"Text_02_N", "Text_totalEarn_N", "Image_daoju_02", "Image_baseMap_07", "Text_06", "Text_occupyTime", "Text_time"})
    cell::setVisible(uimap_, name, o);
  // The search effects start hidden in each view; search and searchPlayerCallback show them for
  // the length of their animation.
  for (const char* name : {"TX_search", "TX_remains_danger", "Text_danger_N", "TX_remains_safe", "Text_safe_N"})
    cell::setVisible(uimap_, name, false);
  std::int64_t master = 0;
  bool ownProtect = false;
  if (e) {
    cell::setText(uimap_, "Text_association_N", fillText(kitText("remainsui", "unity"), {r->player_info.guild_name}));
    cell::setText(uimap_, "Text_playerName_N", r->player_info.player_name);
    cell::setText(uimap_, "Text_fightPower_N", fillText(kitText("remainsui", "team_power"), {static_cast<long long>(r->player_info.power)}));
    const std::int64_t benefit = r->caculateBenefitNum(false, serverNow());
    cell::setText(uimap_, "Text_beatReward_N", "x" + std::to_string(remains_rules::robReward(benefit, r->rob_times)));
    master = r->player_info.master_id;
  } else if (o) {
    // at() throws when the site has no record, so this branch may be reached only after own() has
    // said yes.
    const RemainsSite& site = r->explore_datas.at(domain());
    ownProtect = remains_rules::protectionRuns(site.start_protect_time, site.protect_hour, serverNow());
    master = site.team_info.master_id;
  }
  isOpenProtect((e && rivalProtected()) || (o && ownProtect));
  // A rival's master stands still, and only the master of the player's own site walks. With an id
  // of 0 nothing is drawn, and a figure already there is not taken down either.
  if (master != 0) setExploreMasterMode(master, o && !e);
  cell::setText(uimap_, "Text_totalEarn_N", "x0");
  // A free site starts no timers: without an own site startTimers would read the times of a rival
  // who is not there.
  if (e || o) startTimers();
}

// The same flag has two meanings on screen. On the player's own site it shows the raised attribute
// and income, 130% and 200%, and changes the button's title to the second text. On a rival's site
// it shows only the warning.
void RemainsDetailLayer::isOpenProtect(bool on) {
  const bool o = own();
  for (const char* name : {"Sprite_baseMap_08", "Text_03_N", "Text_04_N", "Text_attribute", "Text_income"})
    cell::setVisible(uimap_, name, o && on);
  cell::setText(uimap_, "Text_attribute", on ? "130%" : "100%");
  cell::setText(uimap_, "Text_income", on ? "200%" : "100%");
  cell::setVisible(uimap_, "TX_remains_warning", !o && on);
  if (auto* button = dynamic_cast<engine::Button*>(uimap_.find("Button_open")))
    button->setTitleText(kitItem("remainsui", "protect_button_str", o && on ? 2 : 1));
}

// Starts the protection and benefit countdowns afresh, so it can be called again after protection
// is bought. The occupation clock is left running if it already does, since a purchase does not
// change when the site was taken.
void RemainsDetailLayer::startTimers() {
  RemainsData* r = remains();
  if (r == nullptr) return;
  const bool o = own();
  if (protect_) unschedule(std::exchange(protect_, {}));
  if (benefit_) unschedule(std::exchange(benefit_, {}));
  const std::int64_t now = serverNow();
  if (o) {
    const RemainsSite& site = r->explore_datas.at(domain());
    protectLeft_ = remains_rules::protectionLeft(site.start_protect_time, site.protect_hour, now);
  } else {
    protectLeft_ = remains_rules::protectionLeft(r->player_info.start_buff_time, r->player_info.protect_hour, now);
  }
  // An own site shows its countdown again each time it starts (a protection just bought after
  // an earlier one ran out); the first tick hides it when none runs.
  if (o) cell::setVisible(uimap_, "Text_time", true);
  // Shows the value first and lowers it afterwards. With 2 seconds left it shows 2 at once, 1
  // after a second and 0 after another; that last call brings the count to -1, drops the protected
  // view and stops the timer.
  auto protectTick = [this, o] {
    if (o) cell::setText(uimap_, "Text_time", clockText("protect_time", protectLeft_));
    protectLeft_ -= 1;
    if (protectLeft_ < 0) {
      isOpenProtect(false);
      cell::setVisible(uimap_, "Text_time", false);
      if (protect_) unschedule(std::exchange(protect_, {}));
    }
  };
  protectTick();
  // The first tick has already run by hand. If it found the time used up, protectLeft_ is -1 and
  // no timer is started.
  if (protectLeft_ >= 0) protect_ = schedule([protectTick](float) { protectTick(); }, {.interval = 1, .realTime = true});
  auto benefitTick = [this, o] {
    // The benefit is worked out anew from the server time at each tick instead of being counted
    // up, so it cannot drift from the record.
    if (RemainsData* rr = remains()) cell::setText(uimap_, "Text_totalEarn_N", "x" + std::to_string(rr->caculateBenefitNum(o, serverNow())));
  };
  benefitTick();
  benefit_ = schedule([benefitTick](float) { benefitTick(); }, {.interval = 1, .realTime = true});
  if (o && !occupy_) {
    // Counted from the time the site was taken and held at 0 if that lies ahead of the server
    // clock. After this it is raised by one per tick and not read from the record again.
    occupied_ = std::max<std::int64_t>(0, now - r->explore_datas.at(domain()).start_time);
    auto occupyTick = [this] {
      cell::setText(uimap_, "Text_occupyTime", clockText("explore_time_count", occupied_));
      occupied_ += 1;
    };
    occupyTick();
    occupy_ = schedule([occupyTick](float) { occupyTick(); }, {.interval = 1, .realTime = true});
  }
}

// Clears the last result before a new search. Forgetting the rival here, before the request goes
// out, is what lets a refused search fall back to the free view. The timers stop too, or their
// ticks would go on writing times into the cleared view.
void RemainsDetailLayer::initFreshState() {
  if (RemainsData* r = remains()) r->player_info = RemainsRival{};
  cell::setText(uimap_, "Text_totalEarn_N", "x0");
  for (const char* name : {"Sprite_baseMap_09", "Text_association_N", "Text_playerName_N", "Text_fightPower_N", "Text_05_N",
                           "Text_beatReward_N", "Image_daoju_03", "Image_baseMap_05", "Text_time", "TX_remains_warning"})
    cell::setVisible(uimap_, name, false);
  closeTimeHandler();
  if (engine::Node* holder = uimap_.find("ArmatureNode_master")) holder->removeAllChildren();
}

// Refuses without a lineup or within the cool-down, then plays the animation and sends the request
// when it ends. searching_ blocks a second start during that time.
void RemainsDetailLayer::search() {
  RemainsData* r = remains();
  if (r == nullptr || searching_) return;
  if (r->team_data.master_id == 0) return remainsToast("empty_team");
  const std::int64_t now = serverNow();
  // The first search of a newly opened detail skips the wait. After that, with a search at second
  // 100, a tap at 103 is told that 2 seconds remain and a tap at 105 goes through.
  if (!firstSearch_ && now - lastSearch_ < kSearchCoolDown)
    return MoveMessage::show(fillText(kitText("remainsui", "search_on_cd"), {static_cast<long long>(lastSearch_ + kSearchCoolDown - now)}));
  firstSearch_ = false;
  initFreshState();
  lastSearch_ = now;
  cell::setVisible(uimap_, "Button_safeExplore", false);
  searching_ = true;
  lock_ = TouchLock::shared().hold();
  // Ends the animation phase and lets go of the touch lock before anything can return early. The
  // lineup is read from the record at this moment, not when the button was tapped.
  auto send = [this] {
    searching_ = false;
    cell::setVisible(uimap_, "TX_search", false);
    lock_.reset();
    RemainsData* rr = remains();
    if (rr == nullptr) return;
    pro_tollgate::CSearchDomain request;
    remainsTeamTo(rr->team_data, *request.mutable_team_info());
    request.set_domain_id(domain());
    kitSend(game_cmd::CSearchDomain, request);
  };
  auto* anim = dynamic_cast<engine::ArmatureNode*>(uimap_.find("TX_search"));
  // Without the animation no end would ever be reported, so the request is sent straight away.
  if (anim == nullptr) return send();
  anim->setVisible(true);
  onMovementEnd(*anim, [anim, send] {
    anim->animation().stop();
    send();
  });
  anim->animation().play("search", 0);
}

// Plays the danger or safe animation and only then redraws, so the outcome is not given away early
// by the buttons. The touch lock lasts until the redraw; if the animation is missing, done runs at
// once and lets it go.
void RemainsDetailLayer::searchPlayerCallback(bool found) {
  lock_ = TouchLock::shared().hold();
  auto* anim = dynamic_cast<engine::ArmatureNode*>(uimap_.find(found ? "TX_remains_danger" : "TX_remains_safe"));
  const char* label = found ? "Text_danger_N" : "Text_safe_N";
  auto done = [this, found, anim, label] {
    if (anim) anim->setVisible(false);
    cell::setVisible(uimap_, label, false);
    if (!found) kitEvent(QelEvent::UpdateRemainsLayer);
    initLayerInfo();
    lock_.reset();
  };
  if (anim == nullptr) return done();
  anim->setVisible(true);
  scheduleOnce([this, label](float) { cell::setVisible(uimap_, label, true); }, 4.0f / 15.0f);
  onMovementEnd(*anim, done);
  anim->animation().play(found ? "danger" : "safe", 0);
}

void RemainsDetailLayer::driveAway() {
  RemainsData* r = remains();
  if (r == nullptr || !r->hasRival()) return;
  // An unprotected rival is robbed without a question. For a protected one the prompt comes first,
  // and a yes is passed on as the flag that breaks the protection.
  if (!rivalProtected()) return rob(false);
  Alert::show("", kitText("remainsui", "enemy_with_buff"), Alert::TYPE_YES_NO, [this](std::optional<bool> answer) {
    const bool yes = answer.value_or(false); rob(yes); });
}

void RemainsDetailLayer::rob(bool breakProtection) {
  RemainsData* r = remains();
  DyDataManager* model = kitModel();
  if (r == nullptr || model == nullptr) return;
  // Only breaking a protection needs diamonds: with kBreakPrice at 100, a player with 99 is
  // stopped here and one with 100 goes on. Nothing is deducted on this side.
  if (breakProtection && model->roleData().player_info().diamond < kBreakPrice) {
    // The buy-diamonds prompt asks first; nothing is sent.
    if (uiKit().payShowCheck) uiKit().payShowCheck();
    return;
  }
  pro_tollgate::CRobDomain request;
  remainsTeamTo(r->team_data, *request.mutable_team_info());
  request.set_is_destroy_protect(breakProtection);
  kitSend(game_cmd::CRobDomain, request);
}

// The rival is forgotten before initLayerInfo, which then draws the free view. That view leaves
// the master's figure alone, so the figure is removed separately.
void RemainsDetailLayer::failToEnterBattle() {
  closeTimeHandler();
  if (RemainsData* r = remains()) r->player_info = RemainsRival{};
  initLayerInfo();
  if (engine::Node* holder = uimap_.find("ArmatureNode_master")) holder->removeAllChildren();
}

// After a yes the checks run in a fixed order: the item, the site's record, then the limit on
// protection time. A player who has no item is therefore sent to the shop prompt before the limit
// is looked at.
void RemainsDetailLayer::buyProtect() {
  Alert::show("", kitText("remainsui", "buy_protect_title"), Alert::TYPE_YES_NO, [this](std::optional<bool> answer) {
    const bool yes = answer.value_or(false);
    if (!yes) return;
    DyDataManager* model = kitModel();
    RemainsData* r = remains();
    if (model == nullptr || r == nullptr) return;
    if (model->bagData().itemNum(kProtectItem, Define::Item_Type::ITEM) < 1) {
      Alert::show("", kitText("remainsui", "lack_of_prop"), Alert::TYPE_YES_NO, [](std::optional<bool> answer) {
        if (!answer.value_or(false)) return;
        // The protection item's own buy dialog: its goods row is the church store's.
        if (!Roads::shared().has("StoreLayer.buyItem")) return MoveMessage::show(kitText("not_open"));
        Roads::shared().take("StoreLayer.buyItem", std::make_pair(std::int64_t{kProtectItem}, int{kRemainsChurchStore}));
      });
      return;
    }
    // The site is looked up only after the answer, because the record can change while the prompt
    // is open.
    auto site = r->explore_datas.find(domain());
    if (site == r->explore_datas.end()) return;
    if (!remains_rules::canBuyProtect(site->second)) return remainsToast("over_max_protect_time");
    pro_tollgate::CBuyProtect request;
    request.set_domain_id(domain());
    kitSend(game_cmd::CBuyProtect, request);
  });
}

// Opens the shared team layer with the members who may still be sent here, and takes the chosen
// lineup back through a callback. Missing master or hero records simply give empty lists.
void RemainsDetailLayer::adjustTeam() {
  RemainsData* r = remains();
  if (r == nullptr || !Roads::shared().has(team_road::TeamLayer)) return MoveMessage::show(kitText("not_open"));
  std::vector<int> masters;
  if (const DyMaster* m = ServantServices::current().masters)
    for (const auto& master : m->getSortMaster()) masters.push_back(master.master_id);
  std::vector<std::int64_t> heroes;
  if (DyDataManager* model = kitModel())
    for (const auto& pet : model->dyHero().getSortHeroes()) heroes.push_back(pet.id);
  const RemainsMembers members = r->getCanfightTeamData(domain(), masters, heroes);
  team_road::TeamLayerOpening opening;
  opening.cache = r->getRemainsTeamData(domain());
  opening.type = 4;  // the mine's: only these members, five servants and a link
  opening.ext_masters = members.ext_masters;
  opening.ext_heroes = members.ext_heroes;
  opening.parent = this;
  opening.callback = [this](const Team_Data& team) {
    RemainsData* rr = remains();
    if (rr == nullptr) return;
    RemainsTeam record = RemainsData::teamOf(team);
    // Who holds the site is asked when the lineup comes back, not when the team layer was opened.
    // An own site sends the change and keeps a copy in kept_ until the reply. Otherwise the lineup
    // is only stored in team_data, for the next search or rob to send.
    if (own()) {
      kept_ = record;
      pro_formation::CChangeDomainTeam request;
      request.set_domain_id(domain());
      remainsTeamTo(record, *request.mutable_team_info());
      kitSend(game_cmd::CChangeDomainTeam, request);
      return;
    }
    rr->team_data = std::move(record);
    remainsToast("success_set");
  };
  Roads::shared().take(team_road::TeamLayer, std::move(opening));
}

void RemainsDetailLayer::leave() {
  RemainsData* r = remains();
  if (r == nullptr) return;
  // The offer in the prompt is worked out when the button is tapped and stays the same while the
  // prompt is open. The request carries only the domain id, not this sum.
  const std::int64_t benefit = r->caculateBenefitNum(true, serverNow());
  Alert::show("", fillText(kitText("remainsui", "leave_tip"), {static_cast<long long>(remains_rules::leaveOffer(benefit))}),
              Alert::TYPE_YES_NO, [this](std::optional<bool> answer) {
    const bool yes = answer.value_or(false);
                if (!yes) return;
                pro_tollgate::CLeaveDomain request;
                request.set_domain_id(domain());
                kitSend(game_cmd::CLeaveDomain, request);
              });
}

// Replaces the figure on the holder. The old walk moves the holder and keeps a raw pointer to the
// old model, so the actions are stopped together with removing it, and x goes back to 49 in case
// the walk was cut off halfway. If the master has no row or model, the holder stays empty.
void RemainsDetailLayer::setExploreMasterMode(std::int64_t master, bool walking) {
  engine::Node* holder = uimap_.find("ArmatureNode_master");
  if (holder == nullptr) return;
  holder->removeAllChildren();
  holder->stopAllActions();
  holder->setPosition(49, holder->position().y);
  const Row row = kitRow("st_master", master);
  auto model = row ? ModelLoader::forClient().loadPetModleSp(row.whole("icon_id")) : nullptr;
  if (!model) return;
  holder->addChild(model);
  if (!walking) {
    model->setAnimation(0, "stand", true);
    return;
  }
  engine::SkeletonNode* raw = model.get();
  auto walk = [raw](float flip) {
    return engine::CallFunc::create([raw, flip] {
      raw->setScaleX(flip);
      raw->setAnimation(0, "walk", true);
    });
  };
  auto stand = [raw] { return engine::CallFunc::create([raw] { raw->setAnimation(0, "stand", true); }); };
  // One round takes 12 seconds: 3 walking from x 49 to -201, 3 standing, 3 walking back to 49 and
  // 3 standing. The two moves must cancel out, or the figure would wander further with each round.
  // The model is mirrored to face its way while the holder does the moving.
  holder->runAction(engine::RepeatForever::create(engine::Sequence::create(
      walk(-1), engine::MoveBy::create(3.0f, {-250, 0}), stand(), engine::DelayTime::create(3.0f), walk(1),
      engine::MoveBy::create(3.0f, {250, 0}), stand(), engine::DelayTime::create(3.0f))));
}

}  // namespace app
