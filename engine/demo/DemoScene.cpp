#include "engine/demo/DemoScene.h"

#include "engine/action/Actions.h"
#include "engine/demo/Caption.h"
#include "engine/render_sdl/RenderTexture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

namespace demo {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::ColorLayer;
using engine::Size;

struct PanelLook {
  float x;
  Color4B color;
  const char* label;
};

std::shared_ptr<engine::Node> makePanels() {
  auto row = engine::Node::create();
  row->setName("panels");
  const PanelLook looks[] = {{80, {200, 40, 40}, "红色 red"}, {392, {40, 160, 60}, "绿色 green"}, {704, {40, 80, 200}, "蓝色 blue"}};
  for (const PanelLook& look : looks) {
    auto panel = std::make_shared<ColorLayer>(look.color, Size{240, 160});
    panel->setPosition(look.x, 320);
    auto caption = Caption::create(look.label, 28, Color3B::white());
    caption->setOutline({16, 22, 51, 255}, 1);
    caption->setPosition(120, 80);
    panel->addChild(caption);
    row->addChild(panel);
  }
  return row;
}

}  // namespace

engine::ScenePtr makeDemoScene() {
  auto scene = engine::Scene::create();
  scene->addChild(std::make_shared<ColorLayer>(Color4B{30, 34, 48, 255}), -10);

  auto title = Caption::create("Engine demo · 引擎演示", 40, {255, 220, 120});
  title->setOutline({16, 22, 51, 255}, 2);
  title->setPosition(512, 570);
  scene->addChild(title);

  auto panels = makePanels();
  scene->addChild(panels);

  // A picture that is not shipped: drawn as a named placeholder box, reported once.
  auto missing = engine::Sprite::create("demo/missing_art.png");
  missing->setPosition(820, 170);
  scene->addChild(missing);
  auto missingCaption = Caption::create("缺少的图片", 20, Color3B::white());
  missingCaption->setPosition(820, 120);
  scene->addChild(missingCaption);

  auto mover = std::make_shared<ColorLayer>(Color4B{250, 210, 60, 255}, Size{40, 40});
  mover->setName("mover");
  mover->setPosition(420, 150);
  mover->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveBy::create(1.0f, {180, 0}), engine::MoveBy::create(1.0f, {-180, 0}))));
  scene->addChild(mover);

  // The panel row, a quarter size and blurred.
  auto blurred = engine::RenderTexture::create(256, 64);
  blurred->capture(*panels, engine::Rect{0, 280, 1024, 256});
  blurred->blur(3);
  blurred->setPosition(200, 170);
  scene->addChild(blurred);
  auto blurCaption = Caption::create("模糊 blur", 20, Color3B::white());
  blurCaption->setPosition(200, 120);
  scene->addChild(blurCaption);
  return scene;
}

}  // namespace demo
