/*
 * Builds each notice from a prefab cell, adds it to the running scene and hands its whole life to
 * one action sequence that ends by removing the node. No state is kept between calls, so nothing
 * here has to be cancelled or cleaned up. Result codes are first turned into text and then take
 * the same path as plain messages, while the power gain uses its own cell and makes no sound here.
 */
#include "app/screens/kit/MoveMessage.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/scene/FloatingMark.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Text.h"
#include "packages/proto/ErrorMessage.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kTextWidth = 550;
constexpr float kMinHeight = 62;

// Picks the sound by comparing the finished text with two language entries, so a message gets the
// success sound only when it matches one of them exactly.
void playToastSound(const std::string& msg) {
  if (!QelInit::isRunning()) return;
  const Language& texts = global::Language();
  const bool success = msg == texts.text("Activity", "Activity_1_1") || msg == texts.text("public", "get_success");
  global::QelSound().playSound(QelSound::soundPath(success ? "Effect_renwu" : "Effect_tips"));
}

engine::Vec2 screenCentre() {
  auto& director = engine::Director::instance();
  const engine::Size size = director.visibleSize();
  return director.visibleOrigin() + engine::Vec2{size.width / 2, size.height / 2};
}

}  // namespace

void MoveMessage::show(const std::string& msg) {
  engine::Scene* scene = engine::Director::instance().runningScene();
  // Without a running scene the message is dropped, sound included.
  if (scene == nullptr) return;
  UiMap map = UiBuilder::shared().createCellNode("GeneralUIall/GeneralUIView_tip");
  if (map.has("Node_upgrade")) map.at("Node_upgrade").setVisible(false);
  auto& text = map.at<engine::Text>("Text_tip_N");
  // The zero height leaves the text free to grow downwards as it wraps at the fixed width, so the
  // height measured below fits the message.
  text.setTextAreaSize({kTextWidth, 0});
  text.setTextHorizontalAlignment(engine::HAlign::Center);
  text.setTextVerticalAlignment(engine::VAlign::Center);
  text.setString(msg);
  // A text 40 high gives 50 and is raised to 62; one 80 high gives 90.
  const float height = std::max(text.textSize().height + 10, kMinHeight);
  auto& background = map.at("Image_baseMap_01");
  background.setContentSize({background.contentSize().width, height});

  const engine::Vec2 centre = screenCentre();
  const float top = engine::Director::instance().visibleOrigin().y + engine::Director::instance().visibleSize().height;
  auto root = map.root();
  root->setName("MoveMessage");
  engine::markFloating(*root);
  root->setPosition({centre.x, -height / 2});
  scene->addChild(root, toastZOrder(*scene));
  // Takes 0.3 + 1.0 + 0.3 = 1.6 seconds; the removal must stay last, as it ends the node.
  root->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, centre),
                                           engine::DelayTime::create(kStaySeconds),
                                           engine::MoveTo::create(kMoveSeconds, {centre.x, top + height / 2}),
                                           engine::RemoveSelf::create()));
  playToastSound(msg);
}

std::string MoveMessage::retText(std::int32_t ret) {
  if (const auto* row = packages::proto::error_message_string(ret)) return std::string(row->desc);
  return "錯誤碼 " + std::to_string(ret);
}

void MoveMessage::showret(std::int32_t ret) { show(retText(ret)); }

void MoveMessage::showPower(double gain) {
  if (gain <= 0) return;
  engine::Scene* scene = engine::Director::instance().runningScene();
  if (scene == nullptr) return;
  UiMap map = UiBuilder::shared().createCellNode("TollgateUIall/tips/tips_power");
  char number[48];
  // Rounding down first keeps the format from rounding up: 12.7 gives "/12", not "/13".
  std::snprintf(number, sizeof number, "/%.0f", std::floor(gain));
  map.at<engine::AtlasLabel>("AtlasLabel_zhanli_num").setString(number);
  const engine::Vec2 centre = screenCentre();
  const float top = engine::Director::instance().visibleSize().height;
  auto root = map.root();
  root->setName("PowerTip");
  engine::markFloating(*root);
  root->setPosition(centre);
  scene->addChild(root, toastZOrder(*scene));
  // The node already stands at the centre, so the first move only holds it there: it rests 1.3
  // seconds before leaving upwards.
  root->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, centre),
                                           engine::DelayTime::create(kStaySeconds),
                                           engine::MoveTo::create(kMoveSeconds, {centre.x, top + centre.y / 2}),
                                           engine::RemoveSelf::create()));
}

}  // namespace app
