/*
 * Shows the campaign map one chapter at a time inside a fixed frame of buttons, star chests and
 * title. onCreate builds the frame with input held, onEnter subscribes to events and replies, and
 * onEnterTransitionDidFinish picks the chapter, runs the tutorial and the popups and gives the
 * first hold back; onExit undoes the subscriptions and any holds left. Chapter switches go through
 * changeChapter, which replaces the chapter node and refreshes the chests from the stage records.
 * The tutorial step in the player's record decides which buttons answer and which pointer
 * checkGuide shows.
 */
#include "app/screens/Tollgate/TollgateScene.h"
#include "app/screens/kit/KitConst.h"

#include "app/screens/kit/CampaignState.h"

#include "app/base/FastGoIds.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RewardInfo.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Tollgate/TollgateChapterNode.h"
#include "app/screens/Tollgate/TollgateMessageLayer.h"
#include "app/screens/kit/ChestEffect.h"
#include "app/screens/kit/Clouds.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/HelpNode.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/RewardBOX.h"
#include "app/screens/kit/RollingNode.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsDanLayer.h"
#include "app/screens/kit/tipsKZRLayer.h"
#include "app/screens/kit/tipsLeveUpLayer.h"
#include "app/screens/kit/tipsPassLayer.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "packages/proto/ErrorMessage.h"

#include "packages/proto/GameCmd.h"
#include "pro_red_point.pb.h"
#include "pro_tollgate.pb.h"

namespace app {

namespace {

using campaign::guideStep;
using campaign::records;
using campaign::role;


constexpr const char* kWeatherFile = "TX/UITX_changjingtianqi/UITX_changjingtianqi.ExportJson";

engine::Button* button(UiMap& ui, std::string_view name) { return dynamic_cast<engine::Button*>(ui.find(name)); }

}  // namespace

TollgateScene::TollgateScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

// Step 0 means that no tutorial step is active.
bool TollgateScene::tutorialFree() const { return guideStep() == 0; }

// The touch lock is shared with the rest of the app, so the scene counts its own holds in holds_.
// Each hold needs one releaseHold, and onExit gives back whatever is left.
void TollgateScene::takeHold() {
  TouchLock::shared().disableTouch();
  ++holds_;
}

void TollgateScene::releaseHold() {
  // With no hold of its own the scene must not enable touch, or it would undo a lock taken
  // elsewhere.
  if (holds_ == 0) return;
  TouchLock::shared().enableTouch();
  --holds_;
}

void TollgateScene::onCreate() {
  // This hold lasts over the scene transition and is given back in onEnterTransitionDidFinish.
  takeHold();
  if (DyDataManager* model = kitModel()) {
    if (const auto pet = model->dyHero().NewHandBookheroes_id(); pet != 0) model->dyHero().addHandBookHeroe(pet);
    model->roleData().setFBBack();
  }
  ui_ = UiBuilder::shared().createSceneNode("TollgateUIall/Tollgate_main");
  if (ui_.root()) addChild(ui_.root());
  attachHelperAndBroadcasts();
  wireControls();
  // The laid-out places are read before the first intro moves the title and its plate; later
  // intros end at these saved points.
  namePlace_ = ui_.at("Text_fubendi").position();
  platePlace_ = ui_.at("Image_fubendi").position();
  for (const char* hidden : {"Button_last", "Button_next", "Image_gongxi_di", "Image_hongdian_13"})
    if (engine::Node* node = ui_.find(hidden)) node->setVisible(false);
  // The handbook button needs at least one star on the stage that the constant Morldex names, and
  // is hidden on iOS in either case.
  const bool morldexWon = records().getTollgateStarNum(kitConstInt("Morldex")) > 0;
  ui_.at("Button_tujian").setVisible(morldexWon && !kitIsIos());
  ui_.at("Button_starlist").setVisible(!kitIsIos());
  ui_.at("Button_receiveall").setVisible(records().haveStarChestAllchapter());
  for (int p = 1; p <= 3; ++p)
    if (engine::Node* glow = ui_.find("Image_chest_light_" + std::to_string(p))) glow->setVisible(false);
  showWeather();
  updateGotoButton();
  updateRed();
}

void TollgateScene::attachHelperAndBroadcasts() {
  DyDataManager* model = kitModel();
  // The map folds the helper panel by itself: an unfinished mission starts folded.
  if (engine::Node* helper = ui_.find("FileNode_help")) HelpNode::create(helper->sharedPtr(), model, true);
  if (engine::Node* bar = ui_.find("FileNode_gundong"))
    RollingNode::create(bar->sharedPtr(), model ? &model->roleData().Rollings() : nullptr);
}

void TollgateScene::wireControls() {
  // A tap during a tutorial step is dropped without a message unless the button was wired with
  // duringTutorial. A button missing from the layout is skipped. The step is tested at the tap,
  // not here, so the wiring needs no update when the tutorial ends.
  auto onTap = [this](std::string_view name, std::function<void()> action, bool duringTutorial = false) {
    if (engine::Button* target = button(ui_, name))
      target->addClickEventListener([this, action, duringTutorial](engine::Widget&) {
        if (duringTutorial || tutorialFree()) action();
      });
  };
  onTap("Button_back", [] {
    kitUISound("UI_guanbi");
    kitEnterScene("HomeScene");
  });
  onTap("Button_chapter_select", [] { kitEnterScene("ChapterScene"); });
  onTap("Button_starlist", [] {
    const bool open = role() != nullptr && role()->getOpenLvAndIsOpen(FastGoIds::UI_ID_RankingList).open;
    // A recorded jump, so that the ranking list starts on the stage-stars board.
    if (open) FastGoHelper::shared().Goto(FastGoIds::UI_ID_RankingList, FastGoIds::UI_ID_TollgateScene, 104);
    else MoveMessage::show(kitText("tollgate", "openrank36"));
  });
  onTap("Button_wjkzr", [] { kitEnterScene("RocketsScene"); }, true);
  onTap("Button_tzss", [] { kitEnterScene("WorldBossScene"); }, true);
  onTap("Button_tujian", [] { FastGoHelper::shared().OpenScene(FastGoIds::UI_ID_TuJian); });
  onTap("Button_receiveall", [] { kitSend(game_cmd::CGetAllChapterReward, pro_tollgate::CGetAllChapterReward()); });
  // This button and the next one start hidden and are shown only by changeChapter, which has set
  // cur_chapter by then, so the optional has a value here.
  onTap("Button_last", [this] { changeChapter(*cur_chapter - 1); });
  onTap("Button_next", [this] { changeChapter(*cur_chapter + 1); });
  for (int p = 1; p <= 3; ++p) onTap("Button_chest0" + std::to_string(p), [this, p] { tapChest(p); });
}

void TollgateScene::changeChapter(int chapterId, bool notShowYun) {
  // Both early returns come before takeHold, so a repeated or unknown chapter leaves neither a
  // lock behind nor the shown chapter changed.
  if (cur_chapter == chapterId) return;
  if (!kitRow("st_chapter", chapterId)) {
    engine::logError("chapter map: no chapter " + std::to_string(chapterId));
    return;
  }
  // Given back at once when the intro is skipped, otherwise by the intro's own callback when the
  // name reaches its plate.
  takeHold();
  cur_chapter = chapterId;
  if (node_) node_->removeFromParent();
  node_ = std::make_shared<TollgateChapterNode>(chapterId);
  if (engine::Node* holder = ui_.find("Node_map")) holder->addChild(node_);
  // Needs cur_chapter's new value only through its argument, but it also sets star and
  // isCanGetBox, which the chest taps compare against later.
  updataBox(chapterId);
  DyTollgate& tollgate = records();
  ui_.at("Image_hongdian_chapter_select").setVisible(tollgate.haveStarChestAllchapterEx(chapterId));
  ui_.at<engine::Text>("Text_fubendi").setString(kitRow("st_chapter", chapterId).text("name"));
  const bool current = chapterId == tollgate.getCurtChapter();
  // The player's current chapter is the furthest one offered, so the next button shows only on the
  // chapters before it.
  ui_.at("Button_next").setVisible(!current);
  if (!current) node_->jumpToRight();
  ui_.at("Button_last").setVisible(chapterId > DyTollgate::getFirst_chapter_id());
  if (engine::Node* pointer = ui_.at("Button_next").childByTag(7893)) pointer->setVisible(tollgate.is_first_win);
  // The last title may still be waiting out its minute. Unless its actions are stopped, its
  // closing callback would hide the new chapter's title, and a half-done move would leave the name
  // or plate off its place.
  ui_.at("Text_fubendi").stopAllActions();
  ui_.at("Image_fubendi").stopAllActions();
  ui_.at("Text_fubendi").setPosition(namePlace_);
  ui_.at("Image_fubendi").setPosition(platePlace_);
  if (notShowYun) {
    // Back from a battle: the title stands in its plate at once, without the intro, and stays
    // there while the player is on the map (the intro's title is put away after its minute).
    releaseHold();
    showTitleInPlace();
    return;
  }
  showIntro();
}

// The weather of the player's furthest stage, set once whatever chapter is shown later.
void TollgateScene::showWeather() {
  engine::Node* weather = ui_.find("UITX_changjingtianqi");
  if (weather == nullptr) return;
  const Row furthest = kitRow("st_tollgate", records().getCurtTollgate());
  const std::string kind = furthest ? furthest.text("scene_effect2") : "0";
  // Both "0" and an empty text mean no weather, and the effect file is then not loaded. A missing
  // stage row is treated as "0".
  weather->setVisible(kind != "0" && !kind.empty());
  if (!weather->isVisible()) return;
  if (auto effect = ModelLoader::forClient().loadUITX("UITX_changjingtianqi", kWeatherFile)) {
    weather->addChild(effect);
    ModelLoader::forClient().checkAction(*effect, kind, "UITX_changjingtianqi");
  }
}

// The clouds of the title intro, played once; the effect is made on the first intro.
void TollgateScene::playClouds() {
  if (engine::Node* clouds = ui_.find("TX_yun")) app::playClouds(*clouds);
}

// The title intro: the name fades in at its intro size below the plate, then rises into the
// plate while shrinking to its laid-out size; the plate drops onto its place meanwhile. Input
// stays off until the name has reached its plate; a minute later both are put away.
void TollgateScene::showIntro() {
  // The name takes 0.5 + 0.3 + 0.2 = 1.0 second to reach its place, and the plate lands earlier,
  // after 0.3 + 0.2 = 0.5.
  constexpr float kNameFadeIn = 0.5f, kNamePause = 0.3f, kNameRise = 0.2f;
  constexpr float kPlateWait = 0.3f, kPlateDrop = 0.2f;
  constexpr float kNameBelow = 120, kPlateAbove = 100;
  engine::Node& plate = ui_.at("Image_fubendi");
  engine::Node& name = ui_.at("Text_fubendi");
  plate.setVisible(true);
  name.setVisible(true);
  playClouds();
  name.setOpacity(0);
  // Starting at the inverse of the shrink factor lets the name end at scale 1, its laid-out size.
  name.setScale(1 / kNameShrink);
  name.setPosition({namePlace_.x, namePlace_.y - kNameBelow});
  name.runAction(engine::Sequence::create(
      engine::FadeIn::create(kNameFadeIn), engine::DelayTime::create(kNamePause),
      engine::Spawn::create(engine::MoveTo::create(kNameRise, namePlace_), engine::ScaleTo::create(kNameRise, 1.0f)),
      engine::CallFunc::create([this] { releaseHold(); }), engine::DelayTime::create(kTitleShownSeconds - kIntroSeconds),
      engine::CallFunc::create([this] {
        ui_.at("Text_fubendi").setVisible(false);
        ui_.at("Image_fubendi").setVisible(false);
      })));
  // The plate runs its own sequence beside the name's. Only the name's sequence releases input and
  // later hides both nodes.
  plate.setPosition({platePlace_.x, platePlace_.y + kPlateAbove});
  plate.runAction(engine::Sequence::create(engine::DelayTime::create(kPlateWait), engine::MoveTo::create(kPlateDrop, platePlace_)));
}

// Opacity and scale are set back because an intro that was stopped midway leaves the name faded or
// enlarged. The positions have already been restored by changeChapter.
void TollgateScene::showTitleInPlace() {
  engine::Node& plate = ui_.at("Image_fubendi");
  engine::Node& name = ui_.at("Text_fubendi");
  plate.setVisible(true);
  name.setVisible(true);
  name.setOpacity(255);
  name.setScale(1.0f);
}

void TollgateScene::autoOpen(int tollgateId) {
  if (engine::Node* clouds = ui_.find("TX_yun")) clouds->setVisible(false);
  // Set before the checks below, so the pet popup after the transition is shown even for a stage
  // that is not a normal one. In that case no chapter is chosen here and the transition handler
  // falls back to the current chapter.
  isautoOpen = true;
  DyTollgate& tollgate = records();
  if (!tollgate.isNormalTollgate(tollgateId)) return;
  if (const auto lair = tollgate.getLair(tollgateId))
    if (const auto chapter = tollgate.getChapter(*lair)) changeChapter(*chapter, true);
}

// Chest positions run from 1 to 3 in the records and the layout, while isCanGetBox is indexed from
// 0.
void TollgateScene::updataBox(int chapterId) {
  DyTollgate& tollgate = records();
  star = tollgate.getChapterStarNum(chapterId);
  const auto claimed = tollgate.getChapterRewardDataIndex(chapterId);
  const Row row = kitRow("st_chapter", chapterId);
  for (int p = 1; p <= 3; ++p) {
    // True means only that the chest is unclaimed; whether the stars suffice is tested separately.
    isCanGetBox[static_cast<std::size_t>(p - 1)] = std::find(claimed.begin(), claimed.end(), p) == claimed.end();
    const auto need = row.integer("need_star_" + std::to_string(p));
    ui_.at<engine::Text>("Text_num_" + std::to_string(p)).setString(std::to_string(star) + "/" + std::to_string(need));
    auto* chest = button(ui_, "Button_chest0" + std::to_string(p));
    engine::Node* glow = ui_.find("Image_chest_light_" + std::to_string(p));
    if (chest == nullptr) continue;
    chest->setVisible(true);
    const bool reached = star >= need;
    const bool open = isCanGetBox[static_cast<std::size_t>(p - 1)];
    if (glow) glow->setVisible(reached && open);
    if (glow && reached && open) ChestEffect::glow(*glow);
    // A chest goes dim and dead only when it is reached and claimed. With 12 stars of 15 it stays
    // bright without a glow, so that a tap can show its contents; with 15 of 15 and unclaimed it
    // glows and opens.
    chest->setTouchEnabled(!reached || open);
    chest->setBright(!reached || open);
  }
}

void TollgateScene::tapChest(int p) {
  const auto need = kitRow("st_chapter", *cur_chapter).whole("need_star_" + std::to_string(p));
  // Short of stars or already claimed, the tap only shows what the chest holds.
  if (star < need || !isCanGetBox[static_cast<std::size_t>(p - 1)]) return OpenBoxDes(star, p, need);
  openStarChest(p);
}

// The chest is marked claimed at once; its request goes out when the opening ends, and a
// refusal takes the mark back.
void TollgateScene::openStarChest(int p) {
  // Input stays off while the chest opens, which keeps a second tap from claiming it again;
  // onChestOpened gives the hold back.
  takeHold();
  ui_.at("Button_chest0" + std::to_string(p)).setVisible(false);
  if (cur_chapter) {
    records().setChapterRewardDataIndex(*cur_chapter, p);
    // Kept because the player may be on another chapter when the reply comes; a refusal must take
    // the mark off this chapter and chest.
    claiming_ = {*cur_chapter, p};
  }
  // The empty first entry lets p, which starts at 1, index the table directly.
  static const char* const kOpenings[] = {"", "chest_3", "chest_2", "chest_4"};
  ChestEffect::open(ui_.find("Image_chest_light_" + std::to_string(p)), kOpenings[p], *this, [this, p] { onChestOpened(p); });
}

void TollgateScene::onChestOpened(int p) {
  releaseHold();
  if (guideStep() == 51) {
    // Reported while the step is still 51, before the next line moves it to 52.
    NewGuildeLayer::sendCurGuideCount();
    role()->player_info().guide = 52;
  }
  pro_tollgate::CGetChapterReward request;
  request.set_chapter_id(*cur_chapter);
  request.set_pos(p);
  kitSend(game_cmd::CGetChapterReward, request);
}

void TollgateScene::OpenBoxDes(int shownStar, int pos, int needStar) {
  DyDataManager* model = kitModel();
  if (model == nullptr || !cur_chapter) return;
  const auto list = kitRow("st_chapter", *cur_chapter).integer("chapter_reward" + std::to_string(pos));
  // The reward list's id comes from the chapter row's column for this chest, and the list itself
  // from st_reward.
  RewardBOX::show(rewardsFromTableRows(model->config().list("st_reward", list)), shownStar, pos, needStar);
}

void TollgateScene::updateGotoButton() {
  const int level = kitPlayerLevel();
  const bool rockets = level >= kitConst("level_kezorvandi");
  const bool worldBoss = level >= kitConst("level_tiaozhanshengshou");
  int k = 0;
  for (auto [name, shown] : {std::pair{"Button_wjkzr", rockets}, std::pair{"Button_tzss", worldBoss}}) {
    engine::Node& target = ui_.at(name);
    target.setVisible(shown);
    // Packed from the right edge of the side panel.
    const float right = target.parent() != nullptr ? target.parent()->contentSize().width : 0;
    // The counter moves on only for a shown button, so there is no gap: with both shown the second
    // stands one step left of the first, and a single one takes the rightmost slot whichever it
    // is.
    if (shown) target.setPositionX(right + kShortcutX - kShortcutStep * static_cast<float>(k++));
  }
}

void TollgateScene::updateRed() {
  DyDataManager* model = kitModel();
  if (model == nullptr) return;
  ui_.at("Image_hongdian_13").setVisible(model->dyHero().redPoints().have_red_poin_worldboss);
  ui_.at("Image_new").setVisible(model->dyHero().isHaveNewHandBookHeroe());
  ui_.at("Image_tujian_hongdian").setVisible(model->dyHero().isHaveHandBookReward());
}

void TollgateScene::onEnter() {
  SceneView::onEnter();
  // Each subscription returns a function that ends it. They are collected here and run in onExit,
  // because the callbacks capture this scene.
  undo_.push_back(kitOnEvent(QelEvent::RedDot, this, [this] { updateRed(); }));
  undo_.push_back(kitOnEvent(QelEvent::updateGuide, this, [this] { checkGuide(); }));
  undo_.push_back(kitOnReply(game_cmd::SGetChapterReward, [this](const pro_tollgate::SGetChapterReward* reply) {
    // Taken out and cleared in one step, so this claim can't be rolled back a second time by a
    // later reply.
    const auto claimed = std::exchange(claiming_, std::nullopt);
    if (reply == nullptr || reply->ret() != error_message::SUCCESS) {
      if (claimed) {
        records().unsetChapterRewardDataIndex(claimed->first, claimed->second);
        // The chests on screen are redrawn only if they still belong to the refused chapter. The
        // redraw also brings back the chest button that openStarChest hid.
        if (cur_chapter == claimed->first) updataBox(claimed->first);
      }
      return kitShowError(reply != nullptr ? reply->ret() : error_message::FAILUE);
    }
    ui_.at("Button_receiveall").setVisible(records().haveStarChestAllchapter());
    RewardAlert::show(rewardsFromProto(reply->rewards()));
  }));
  undo_.push_back(kitOnReply(game_cmd::SGetAllChapterReward, [this](const pro_tollgate::SGetAllChapterReward* reply) {
    if (reply == nullptr || reply->ret() != error_message::SUCCESS)
      return kitShowError(reply != nullptr ? reply->ret() : error_message::FAILUE);
    // The records must be marked before updataBox runs, since it reads the claimed chests from
    // them.
    records().setAllCanGetStarChest();
    if (cur_chapter) updataBox(*cur_chapter);
    ui_.at("Button_receiveall").setVisible(false);
    ui_.at("Image_hongdian_chapter_select").setVisible(false);
    RewardAlert::show(rewardsFromProto(reply->rewards()));
  }));
  if (records().look_tollgate_id != 0)
    runAction(engine::CallFunc::create([] {
      DyTollgate& tollgate = records();
      // The dialog shows the stage named by current_tollgate_id, so that is set before it opens.
      // The whole step runs as an action and not inside onEnter itself.
      tollgate.current_tollgate_id = tollgate.look_tollgate_id;
      UILayer::show<TollgateMessageLayer>();
    }));
}

void TollgateScene::onEnterTransitionDidFinish() {
  SceneView::onEnterTransitionDidFinish();
  FastGoHelper& go = FastGoHelper::shared();
  DyTollgate& tollgate = records();
  const int target = go.isGoto() ? go.nCurData.value_or(0) : 0;  // the stage a jump names, 0 none
  const auto lair = target != 0 ? tollgate.isTollgateInLair(target) : std::nullopt;
  // A jump to a stage counts only outside the tutorial and only when the stage belongs to a lair.
  // Otherwise a chapter that autoOpen has already chosen is kept, and with none chosen the current
  // chapter is shown, or the first when there is no current one.
  if (tutorialFree() && lair) {
    if (const auto chapter = tollgate.getChapter(*lair)) changeChapter(*chapter);
    tollgate.current_tollgate_id = target;
    UILayer::show<TollgateMessageLayer>();
  } else if (!cur_chapter) {
    changeChapter(tollgate.getCurtChapter() != 0 ? tollgate.getCurtChapter() : DyTollgate::getFirst_chapter_id());
  }
  // Comes after the chapter is chosen, because the pointers for step 73 depend on cur_chapter and
  // on whether the next button is visible.
  checkGuide();
  kitEvent(QelEvent::updateAssaultState);
  afterBattlePopups();
  // Gives back the hold from onCreate. If an intro has just started, its own hold remains, so
  // input stays off until the title is in place.
  if (TouchLock::shared().count() > 0) releaseHold();
  if (isautoOpen) tipsPetLayer::show();
  if (DyDataManager* model = kitModel(); model != nullptr && model->dyHero().NewHandBookheroes_id() != 0) {
    const auto pet = model->dyHero().NewHandBookheroes_id();
    model->dyHero().addHandBookHeroe(pet);
    ui_.at<engine::Text>("Text_gongxi").setString(fillText(kitText("strategyui", "search_player_success"), {kitPetName(pet)}));
    ui_.at("Image_gongxi_di").setVisible(true);
    ui_.at("Image_gongxi_di").runAction(engine::Sequence::create(
        engine::DelayTime::create(3.0f), engine::CallFunc::create([this] { ui_.at("Image_gongxi_di").setVisible(false); })));
    // Clearing the id last makes the message appear once; the next visit to the map finds 0 and
    // skips the block.
    model->dyHero().setNewHandBookHeroId(0);
  }
  kitSend(game_cmd::CHaveRedPoint, pro_red_point::CHaveRedPoint(), false);
}

void TollgateScene::afterBattlePopups() {
  // At most one popup follows a battle: the first that reports it was shown ends the chain, so
  // their order is their priority.
  if (tipsPassLayer::show()) return;
  if (tipsLeveUpLayer::show()) return;
  // No level-up after a tutorial battle whose level-up moves the step: the map moves it.
  if (DyDataManager* model = kitModel(); model != nullptr && tipsLeveUpLayer::movesTutorialAfterBattle(model->roleData().player_info().guide))
    return tipsLeveUpLayer::moveTutorialOn();
  tipsKZRLayer::show();
}

// The scene can be left in the middle of an intro or a chest opening, whose callbacks would have
// released input. Giving back all holds here keeps the next scene from starting with touch
// disabled.
void TollgateScene::onExit() {
  for (auto& undo : undo_) undo();
  undo_.clear();
  FastGoHelper::shared().clearRecord();
  while (holds_ > 0) releaseHold();
  SceneView::onExit();
}

void TollgateScene::checkGuide() {
  RoleData* player = role();
  if (player == nullptr) return;
  // A reference into the player's record, not a copy: the callbacks below assign through it, so
  // the new step is what guideStep and the other screens read.
  auto& step = player->player_info().guide;
  struct Dialogue {
    int next;
    bool home;
  };
  // Each entry maps a step to the one after its dialogue and says whether the player then goes
  // home. Steps 53, 54 and 55 play in a row through the repeated checkGuide call, and 56 then
  // matches the table of back-button pointers. Step 14 moves to 15 and leaves for the home scene.
  static const std::map<int, Dialogue> dialogues{{13, {14, false}}, {14, {15, true}},   {50, {51, false}},
                                                 {53, {54, false}}, {54, {55, false}},  {55, {56, false}},
                                                 {77, {78, false}}, {78, {79, true}},   {115, {116, false}},
                                                 {116, {117, false}}, {117, {118, false}}};
  if (const auto found = dialogues.find(static_cast<int>(step)); found != dialogues.end()) {
    const Dialogue d = found->second;
    NewGuildeLayer::showDialogue([this, &step, d] {
      step = d.next;
      if (d.home) kitEnterScene("HomeScene");
      else checkGuide();
    }, step);
    return;
  }
  static const std::map<int, int> backPointers{{56, 57}, {94, 95}, {118, 119}};
  if (const auto found = backPointers.find(static_cast<int>(step)); found != backPointers.end()) {
    const int next = found->second;
    // The step is moved before the scene changes, so the home scene starts on the new one.
    NewGuildeLayer::show(ui_.find("Button_back"), [&step, next] {
      step = next;
      kitEnterScene("HomeScene");
    });
    return;
  }
  if (step == 51)
    NewGuildeLayer::show(ui_.find("Button_chest01"), [this] { openStarChest(1); });
  // A login between the chapter's win and step 74 comes to the next chapter's map, the current
  // one, where no next-chapter button shows: the step goes on to that chapter's first stage.
  if (step == 73 && cur_chapter && *cur_chapter != DyTollgate::getFirst_chapter_id() && !ui_.at("Button_next").isVisible()) {
    step = 74;
    // This scene listens to the event as well, so checkGuide runs again; step 74 matches nothing
    // in it, which ends the repetition.
    return kitEvent(QelEvent::updateGuide);
  }
  if (step == 73)
    NewGuildeLayer::show(ui_.find("Button_next"), [this, &step] {
      step = 74;
      // Chapter ids are taken as consecutive. If the next one has no row, changeChapter logs it
      // and the map stays as it is.
      if (cur_chapter) changeChapter(*cur_chapter + 1);
    });
  if (step == 139)
    NewGuildeLayer::show(ui_.find("Button_receiveall"), [&step] {
      // The finished step is reported while the record still says 139; only then is it set to 141
      // and the claim sent. The reply handler in onEnter does the marking and shows the rewards.
      NewGuildeLayer::sendCurGuideCount();
      step = 141;
      kitSend(game_cmd::CGetAllChapterReward, pro_tollgate::CGetAllChapterReward());
    });
}

}  // namespace app
