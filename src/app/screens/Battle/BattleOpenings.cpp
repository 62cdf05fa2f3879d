// The openings that interrupt the intro: the first tutorial battle's picture story before it
// and its closing picture and dialogues after it, and the boss introduction of a campaign stage.
#include "app/screens/Battle/BattleScene.h"

#include "app/base/ArmatureFiles.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/roads/BattleRoads.h"
#include "app/roads/BattleServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/screens/Battle/BattleArt.h"
#include "app/screens/Battle/BattleUILayer.h"
#include "app/screens/kit/NewGuildeLayer.h"
#include "app/screens/kit/UILayer.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

// The scene adds its HUD at 2, the story node at 3 and the pause popup at 20, so an overlay at 100
// covers them all.
constexpr int kOverlayZ = 100;
// Seconds per picture frame, at 15 frames a second; the voice table gives its keys in these
// frames.
constexpr float kPictureFrame = 1.0f / 15;
// Measured from the middle of the visible width, not from its edge: at a width of 1024 the button
// stands at 512 + 450 = 962.
constexpr float kSkipOffsetX = 450;
constexpr float kSkipY = 500;
constexpr float kHintY = 50;
// The picture story's description: its movement "1" shows the pages, "2" closes the story.
constexpr const char* kStoryFile = "TX/zandrowmanhua/zandrowmanhua.ExportJson";
constexpr float kClosingPictureDelay = 1;
constexpr int kTutorialKind = 8;

// A full-screen opaque layer that takes every touch.
std::shared_ptr<UILayer> opaqueLayer(const std::string& name) {
  auto layer = std::make_shared<UILayer>(false);
  layer->setName(name);
  const auto size = engine::Director::instance().visibleSize();
  auto black = engine::ColorLayer::create({0, 0, 0, 255});
  black->setContentSize(size);
  layer->addChild(black, -1);
  return layer;
}

}  // namespace

// True means the picture story has taken over the start: onCreate then leaves starBattleEx alone,
// and skipGauntlet calls it once the story ends. False, for a kind other than kTutorialKind,
// leaves the start to the caller.
bool BattleScene::showGauntlet() {
  if (kind() != kTutorialKind) return false;
  const auto size = engine::Director::instance().visibleSize();
  auto layer = opaqueLayer("Layer_manhua");
  gauntlet_ = layer;
  addChild(layer, kOverlayZ);

  // The description is registered before the node below is created by its name. A missing file
  // skips only the registration; the layer and its skip button are still built, so the player can
  // go on.
  if (engine::FileUtils::shared().exists(kStoryFile)) ArmatureFiles::shared().addArmatureFile(kStoryFile);
  auto story = engine::ArmatureNode::create("zandrowmanhua");
  story->setName("zandrowmanhua");
  story->setPosition(size.width / 2, size.height / 2);
  layer->addChild(story);
  auto hint = engine::ArmatureNode::create("pet_dianjiziti01");
  hint->setName("pet_dianjiziti01");
  hint->setPosition(size.width / 2, kHintY);
  hint->setVisible(false);
  hint->animation().playWithIndex(0);
  layer->addChild(hint);

  // Shared by the two listeners below, which outlive this method. It stays false until movement
  // "1" completes, so taps during the pages do nothing, and the accepted tap clears it, so a
  // second tap cannot start movement "2" again.
  auto acceptTaps = std::make_shared<bool>(false);
  story->animation().setMovementListener(
      [this, hint = hint.get(), acceptTaps](engine::MovementEventType type, const std::string& movement) {
        if (type != engine::MovementEventType::Complete) return;
        if (movement == "1") {
          hint->setVisible(true);
          *acceptTaps = true;
        } else if (movement == "2") {
          skipGauntlet();
        }
      });
  layer->addTouchEventListener([story = story.get(), hint = hint.get(), acceptTaps](engine::Widget&, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !*acceptTaps) return;
    *acceptTaps = false;
    hint->setVisible(false);
    story->animation().play("2", 0);
  });
  story->animation().play("1", 0);

  auto skip = engine::Button::create("UI/GeneralUI/NewHandUI/donghua.png");
  skip->setName("Button_manhuaSkip");
  skip->setContentSize({120, 48});
  skip->setAnchorPoint({0.5f, 0.5f});
  skip->setPosition(size.width / 2 + kSkipOffsetX, kSkipY);
  skip->setTitleText("跳過");
  skip->addClickEventListener([this](engine::Widget&) { skipGauntlet(); });
  layer->addChild(skip);

  // The story's voices, each at its picture frame.
  if (auto voices = services_.config->load("st_manhua_yuyin")) {
    // A voice sounds at (key + 1) / 15 seconds: key 0 after one frame, key 29 after 30 / 15 = 2
    // seconds. Rows whose param is not 1 are passed over.
    for (std::size_t i = 0; i < voices->rowCount(); ++i) {
      const Row row = voices->row(i);
      if (row.integer("param") != 1) continue;
      const std::string name = row.text("effect_name");
      const int kindOfVoice = row.whole("music_type");
      // Name and type are captured by value, because the row is gone when the timer fires.
      layer->scheduleOnce([name, kindOfVoice](float) { global::QelSound().playYY(name, kindOfVoice); },
                          static_cast<float>(row.whole("key") + 1) * kPictureFrame);
    }
  }
  return true;
}

// Reached both from the skip button and from the end of movement "2". The done flag lets only the
// first of them through, so the battle is started once.
void BattleScene::skipGauntlet() {
  if (gauntletDone_ || !gauntlet_) return;
  gauntletDone_ = true;
  // The pending voices are the layer's timers: they go with it.
  gauntlet_->removeFromParent();
  gauntlet_.reset();
  // With a move time of 0, starBattleEx waits only its minimum of 0.0001 seconds before the
  // fighters appear.
  START_MOVE_TIME = 0;
  starBattleEx();
}

void BattleScene::showPH() {
  // These two flags stop the play loop: updateLogic and doNextAction return at once, and openPause
  // and goNextFight do so on ended_.
  running_ = false;
  ended_ = true;
  global::QelSound().ChangeMusic(QelSound::musicPath("main_name"), true);
  auto layer = opaqueLayer("Layer_closing");
  addChild(layer, kOverlayZ);
  layer->scheduleOnce(
      [this, layer = layer.get()](float) {
        const auto size = engine::Director::instance().visibleSize();
        auto ground = pictureOr("UI/buzhentu/ground.jpg", size, {52, 84, 64});
        ground->setName("ground");
        // A picture is placed by its centre, the stand-in box by its corner.
        if (dynamic_cast<engine::Sprite*>(ground.get())) ground->setPosition(size.width / 2, size.height / 2);
        layer->addChild(ground);
        // Puts the guide at the first closing step, so that the range test in checkGuide passes.
        // Without a data record both are skipped and the picture stays up with no dialogue.
        if (services_.data) services_.data->roleData().player_info().guide = kFirstClosingStep;
        checkGuide();
      },
      kClosingPictureDelay);
}

// Walks the closing dialogues one step per call: the dialogue's callback stores the next step and
// calls this method again. After the last step it stores kStepAfterClosing and enters the naming
// scene. A step outside the closing range does nothing.
void BattleScene::checkGuide() {
  if (!services_.data) return;
  auto& guide = services_.data->roleData().player_info().guide;
  // The step is copied because the reference leads into the live record; the callback runs later,
  // must know which dialogue it belongs to, and fetches the record anew to write to it.
  const std::int64_t step = guide;
  if (step < kFirstClosingStep || step > kLastClosingStep) return;
  NewGuildeLayer::showDialogue(
      [this, step] {
        auto& current = services_.data->roleData().player_info().guide;
        if (step < kLastClosingStep) {
          current = step + 1;
          checkGuide();
          return;
        }
        current = kStepAfterClosing;
        app().enterScene(kNamingScene);
      },
      step);
}

// True means the introduction has taken over and will call starBattle at its end; on false the
// caller, starBattleEx, must call it. Keeping to this starts the battle exactly once.
bool BattleScene::ShowBossDes() {
  DyTollgate& stages = *services_.tollgate;
  if (kind() != CFightData::kOrdinaryPk || !stages.is_first_Tollgate) return false;
  // Cleared before the boss is looked up, so a stage without a boss uses the flag up as well.
  stages.is_first_Tollgate = false;
  const ConfigData& config = *services_.config;
  // The stage row names its first monster group, and the group names the boss's position. With
  // boss_value1 = 5 the column monster_id5 gives the monster, and that monster's hero_id is the
  // pet to present.
  const Row group = config.row("st_monster_group", config.row("st_tollgate", stages.current_tollgate_id).integer("monster_group1"));
  // Done before the search for a boss, so a group with a pet but no boss still passes its pet to
  // the handbook.
  if (const auto pet = group.integer("pet_id"); pet != 0 && services_.data) services_.data->dyHero().setNewHandBookHeroId(pet);
  const int bossPos = group.whole("boss_value1");
  BattleHeroNode* boss = bossPos != 0 ? heroes_->getHero(bossPos, fight::CAMPTYPE::PEER) : nullptr;
  if (boss == nullptr) return false;
  const std::int64_t bossPet = config.row("st_monster", group.integer("monster_id" + std::to_string(bossPos))).integer("hero_id");
  heroes_->pauseAll();
  // The aim mark plays at normal speed whatever speed the player chose; presentPet puts the chosen
  // speed back when it resumes.
  setTimeScale(1);
  // The aim mark plays on the boss while the battlefield is held (it is added after the hold,
  // so it runs); the pet is presented when it has played.
  heroes_->OnPlayMiaozhun(bossPos, [this, bossPet] {
    presentPet(bossPet, [this] {
      starBattle();
      ui_->PlayTujianTX();
    });
  });
  return true;
}

void BattleScene::ShowHandBookheroes() {
  const std::int64_t pet = services_.data ? services_.data->dyHero().NewHandBookheroes_id() : 0;
  // Returns before the pause: with no pet to present, nothing would resume the fighters.
  if (pet == 0) return;
  heroes_->pauseAll();
  presentPet(pet, [] {});
}

void BattleScene::presentPet(std::int64_t heroId, std::function<void()> then) {
  heroes_->pauseAll();
  setTimeScale(1);
  // The fighters run and the speed is restored before the continuation is called, so that
  // starBattle, coming from ShowBossDes, plays its packs on a moving field.
  auto resume = [this, then = std::move(then)] {
    heroes_->resumeAll();
    setTimeScale(fight_.speed);
    then();
  };
  PetPresentation presentation{heroId, resume};
  if (!Roads::shared().takeOr(battle_road::PetAppear, presentation, false)) {
    // No presentation in this client: the battle goes on without it, on the next frame.
    scheduleOnce([resume](float) { resume(); }, 0.0001f);
  }
}

}  // namespace app
