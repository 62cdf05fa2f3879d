#include "app/screens/Chat/BarrageHelp.h"

#include "app/records/ChatEx/ChatRules.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RichTextHelper.h"
#include "app/screens/kit/UiKit.h"
#include "app/base/TextFormat.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <random>

namespace app {

BarrageHelp& BarrageHelp::shared() {
  static BarrageHelp help;
  return help;
}

void BarrageHelp::addBarrage(const pro_chat::chat_message& msg, bool shown, const std::function<int()>& draw) {
  if (!shown) return;
  auto* scene = engine::Director::instance().runningScene();
  if (!scene) return;
  const auto screen = engine::Director::instance().visibleSize();
  float y = kLaneHeight * static_cast<float>(lane_);
  if (y > screen.height) {
    lane_ = 1;
    y = kLaneHeight;
  }
  ++lane_;
  std::shared_ptr<engine::Node> text;
  float x = screen.width;
  if (msg.type() == 3) {
    // The name is the sender's own text: escaped, it can neither open nor close a colour run.
    const std::string marked =
        fillText(kitText("chatui", "call_share"), {RichTextHelper::escapeText(msg.player_name())}) + msg.talk();
    auto rich = RichTextHelper::createRichTextElementCustomNodes(marked, kFontSize);
    auto node = engine::RichText::create();
    for (auto& element : rich.elements) node->pushBackElement(std::move(element));
    node->setContentSize(rich.size);
    x = screen.width + 2 * rich.size.width;
    text = node;
  } else {
    auto label = engine::Text::create(msg.talk(), "", kFontSize);
    label->setTextColor(vipTalkColor(msg.vip_level()));
    label->setName("Text_barrage");
    text = label;
  }
  // Every line in flight takes the chosen opacity, the rich ones too.
  text->setOpacity(barrage_opacity_);
  text->setPosition(x, y);
  scene->addChild(text, 1000);
  static std::mt19937 engine{std::random_device{}()};
  const int seconds = draw ? draw() : std::uniform_int_distribution<int>(10, 12)(engine);
  std::weak_ptr<engine::Node> weak = text;
  auto flight = engine::Sequence::create(
      engine::MoveTo::create(static_cast<float>(seconds), engine::Vec2{-text->contentSize().width / 2, y}),
      engine::CallFunc::create([this, weak] {
        if (auto node = weak.lock()) {
          removeCache(node.get());
          node->removeFromParent();
        }
      }));
  text->runAction(std::move(flight));
  barrage_cache_.push_back(weak);
}

void BarrageHelp::removeCache(const engine::Node* txt) {
  auto it = std::find_if(barrage_cache_.begin(), barrage_cache_.end(), [txt](const auto& w) { return w.lock().get() == txt; });
  if (it != barrage_cache_.end()) barrage_cache_.erase(it);
}

void BarrageHelp::setBarrageOpacity(std::uint8_t opacity) {
  barrage_opacity_ = opacity;
  for (auto& node : inFlight()) node->setOpacity(opacity);
}

std::vector<std::shared_ptr<engine::Node>> BarrageHelp::inFlight() {
  std::vector<std::shared_ptr<engine::Node>> alive;
  barrage_cache_.erase(std::remove_if(barrage_cache_.begin(), barrage_cache_.end(),
                                      [](const auto& w) { return w.expired() || !w.lock()->parent(); }),
                       barrage_cache_.end());
  for (auto& w : barrage_cache_) alive.push_back(w.lock());
  return alive;
}

}  // namespace app
