/*
 * Tries out single client features on screen. Creating the scene runs testPH, which fades in a
 * black layer, then starts the comic on it and schedules its voice lines from a config table,
 * while black masks cover the area around the design window. The other trials stand apart: a card
 * carousel moved by dragging, the win and defeat screens, log compression and sending, a repeating
 * alert, hex text, text wrapping and a team button. testFadeIn ends by running testText.
 */
#include "app/application/views/TestScene.h"

#include "app/application/views/DeveloperServices.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/RemoteLog.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/Tollgate/StageRecords.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ModelLoader.h"
#include "app/screens/kit/UILayer.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace app {

namespace {

std::shared_ptr<UILayer> blackLayer() {
  auto layer = createUILayer();
  layer->setBackgroundColor({0, 0, 0}, 255);
  return layer;
}

}  // namespace

void TestScene::onCreate() { testPH(); }

// Gives the effect names and start delays of the comic's voice lines. Without a config or its
// table the list is empty and the comic plays without voices.
std::vector<std::pair<std::string, float>> TestScene::voiceCues() {
  std::vector<std::pair<std::string, float>> cues;
  const ConfigData* config = DeveloperServices::current().config;
  const Table* table = config ? config->index("st_manhua_yuyin").table() : nullptr;
  if (!table) return cues;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    Row row = table->row(i);
    if (row.integer("param") != 1) continue;
    // Key 0 starts after 0.1 seconds, key 29 after 3 seconds.
    cues.emplace_back(row.text("effect_name"), static_cast<float>((row.whole("key") + 1) * 0.1));
  }
  return cues;
}

void TestScene::testPH() {
  const auto size = engine::Director::instance().visibleSize();
  auto layer = blackLayer();
  // Starts transparent, so that the fade to 255 below has something to show.
  layer->setOpacity(0);
  global::QelSound().stopFightMusic();
  addChild(layer, kComicDepth);
  // A plain pointer, because a shared one inside an action that the layer itself runs could make
  // layer and action keep each other alive.
  UILayer* comicLayer = layer.get();
  layer->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 255),
                                            engine::CallFunc::create([this, comicLayer] { startComic(*comicLayer); })));
  // Everything outside the centred design window stays black.
  const float left = size.width / 2 - kDesignWidth / 2;
  const float bottom = size.height / 2 - kDesignHeight / 2;
  // Left, right, bottom and top mask, each moved so that one edge touches the design window. A
  // view 100 wider than the window gives left = 50, and a left mask as wide as the view then ends
  // at x = 50.
  const engine::Vec2 places[] = {{left - size.width, 0},
                                 {size.width / 2 + kDesignWidth / 2, 0},
                                 {0, bottom - size.height},
                                 {0, size.height / 2 + kDesignHeight / 2}};
  for (engine::Vec2 place : places) {
    auto mask = blackLayer();
    mask->setPosition(place);
    addChild(mask, kMaskDepth);
    masks_.push_back(mask);
  }
}

ModelLoader TestScene::models() {
  return ModelLoader(global::IconPath(), {[](const std::string& path) { return engine::FileUtils::shared().exists(path); },
                                          [](const std::string& text) { std::fprintf(stderr, "TestScene: %s\n", text.c_str()); }});
}

void TestScene::addCentred(const std::shared_ptr<engine::Node>& node, int z) {
  const auto size = engine::Director::instance().visibleSize();
  node->setPosition({size.width / 2, size.height / 2});
  addChild(node, z);
}

std::string TestScene::testDataPath(const std::string& fileName) {
  // A bare file name of the test-data folder: no folders, no way out of it.
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
      fileName == "." || fileName == "..") {
    // testZlib takes the empty path as a refused name.
    return {};
  }
  return std::string(kTestDataFolder) + fileName;
}

void TestScene::startComic(UILayer& layer) {
  ModelLoader loader = models();
  auto comic = loader.loadHeroSkills("UITX_manhua1");
  if (!comic) return;  // no comic: no voices either
  loader.checkAction(*comic, "huo", "UITX_manhua1");
  comic->setScale(1.8f);
  const auto size = engine::Director::instance().visibleSize();
  comic->setPosition({size.width / 2, size.height / 2});
  layer.addChild(comic, 10);
  for (const auto& [name, delay] : voiceCues()) {
    // The name is copied into the callback because the list from voiceCues() ends with the loop,
    // before the delays run out.
    scheduleOnce([name = name](float) { global::QelSound().playYY(name, 0); }, delay);
  }
}

void TestScene::testCardMoveEffect() {
  const engine::Color3B colours[] = {{106, 63, 160}, {63, 127, 160}, {160, 122, 63}};
  for (engine::Color3B colour : colours) {
    auto card = engine::Panel::create();
    card->setContentSize({150, 210});
    card->setAnchorPoint({0.5f, 0.5f});
    card->setBackgroundColor(colour, 255);
    addChild(card);
    // The nodes pair with carousel_.cards() by index, so the carousel must hold at least as many
    // cards as there are nodes here.
    cardNodes_.push_back(card);
  }
  redrawCards();
  engine::TouchHandlers handlers;
  handlers.began = [](const engine::Touch&, engine::EventControl&) { return true; };
  handlers.moved = [this](const engine::Touch& touch, engine::EventControl&) {
    // Only the horizontal step counts: a finger moving from x = 300 to 312 drags by 12.
    carousel_.drag(touch.location.x - touch.previousLocation.x);
    redrawCards();
  };
  cardTouch_ = engine::Director::instance().events().addTouch(-1, std::move(handlers));
}

// Copies the carousel's state to the nodes: the position as an offset from the screen centre, the
// scale, and the drawing order, with front cards at 1 above the others at 0. It has to run after
// every change of the carousel.
void TestScene::redrawCards() {
  const auto size = engine::Director::instance().visibleSize();
  for (std::size_t i = 0; i < cardNodes_.size(); ++i) {
    const auto& card = carousel_.cards()[i];
    cardNodes_[i]->setPosition({size.width / 2 + static_cast<float>(card.x),
                                size.height / 2 + static_cast<float>(CardCircle::drawnY(card))});
    cardNodes_[i]->setScale(static_cast<float>(CardCircle::scale(card)));
    cardNodes_[i]->setLocalZOrder(CardCircle::inFront(card) ? 1 : 0);
  }
}

void TestScene::testWin(int star) {
  // Set before the hook runs, so the win screen can already find a test battle.
  if (auto* stage = DeveloperServices::current().stage) stage->fight.test_battle = true;
  if (auto& show = DeveloperServices::current().showBattleWin) show(star);
}

void TestScene::testLose() {
  if (auto& show = DeveloperServices::current().showBattleFail) show();
}

// The result tells whether the name was accepted. A file that does not open still goes through
// compression and sending as empty text.
bool TestScene::testZlib(const std::string& fileName) {
  const std::string path = testDataPath(fileName);
  if (path.empty()) return false;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  if (file) content << file.rdbuf();
  std::string hex = RemoteLog::compressBattleLog(content.str());
  std::printf("testZlib %s: %zu bytes in, %zu hex characters out\n", fileName.c_str(), content.str().size(), hex.size());
  // The callback owns a copy of the text, as this method returns before the 3 seconds are over.
  scheduleOnce(
      [hex](float) {
        std::puts("send log");
        global::RemoteLog().send_log(hex, RemoteLog::BattleLog);
      },
      3.0f);
  return true;
}

void TestScene::testAlert(const std::string& title, const std::string& msg) {
  // Any answer shows the same alert again. The strings are captured by copy, since the references
  // may be dead when the alert closes.
  Alert::show(title, msg, Alert::TYPE_OK, [this, title, msg](std::optional<bool>) { testAlert(title, msg); });
}

void TestScene::testHex(const std::string& hex) {
  std::string bytes = RemoteLog::HexToString(hex);
  // Printing stops at the first zero byte, while the label is given the whole string.
  std::printf("%s\n", bytes.c_str());
  const auto size = engine::Director::instance().visibleSize();
  auto label = engine::Text::create(bytes, "", 22);
  label->setPosition({size.width / 2, size.height / 2});
  addChild(label);
}

void TestScene::testText() {
  const auto size = engine::Director::instance().visibleSize();
  const engine::Vec2 centre{size.width / 2, size.height / 2};
  // None of the strings has a space, so the area 150 wide has to break inside Latin letters,
  // Chinese text and a mixture of both.
  const struct {
    const char* text;
    engine::Color3B colour;
    engine::Vec2 offset;
  } lines[] = {{"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", {255, 0, 0}, {-200, 100}},
               {"寵物們在草原上奔跑追逐著夕陽直到天色漸暗才回家", {0, 255, 0}, {0, 0}},
               {"Pet寵物mixed混合text文字wrapping換行without空白spaces", {0, 0, 255}, {200, -100}}};
  for (const auto& line : lines) {
    auto label = engine::Text::create(line.text, "SIMHEI.TTF", 22);
    label->setTextAreaSize({150, 0});
    label->setTextColor(line.colour);
    label->setPosition({centre.x + line.offset.x, centre.y + line.offset.y});
    addChild(label, kMaskDepth + 1);  // over the comic page of the scene
  }
}

void TestScene::testFadeIn() {
  const auto size = engine::Director::instance().visibleSize();
  auto picture = engine::Sprite::create("vip20150902.png");
  picture->setPosition({size.width / 2, size.height / 2});
  addChild(picture);
  // Three seconds after the picture is added, a black layer fades in, and testText runs once the
  // fade has ended.
  scheduleOnce(
      [this](float) {
        auto layer = blackLayer();
        layer->setOpacity(0);
        addChild(layer, kComicDepth);
        layer->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 255),
                                                  engine::CallFunc::create([this] { testText(); })));
      },
      3.0f);
}

void TestScene::testTeam() {
  const auto size = engine::Director::instance().visibleSize();
  auto button = engine::Button::create("UI/zhandouUI/ftzdui_fazhan.png");
  button->setPosition({size.width / 2, size.height / 2});
  addChild(button);
  // Without the enterScene hook a press does nothing.
  onRelease(button.get(), true, [] {
    if (auto& enter = DeveloperServices::current().enterScene) enter("TeamScene");
  });
}

}  // namespace app
