#include "app/screens/Chat/BarrageHelp.h"

#include "app/base/TextFormat.h"
#include "app/records/ChatEx/ChatRules.h"
#include "app/records/DataCenter/Define.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RichTextHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/scene/ParkedMark.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

namespace {

// The layer of the running scene the lines fly in, made with the first line of each scene.
engine::Node& barrageLayer(engine::Node& scene) {
  if (engine::Node* layer = scene.childByName(BarrageHelp::kLayerName)) return *layer;
  auto layer = std::make_shared<engine::Node>();
  layer->setName(BarrageHelp::kLayerName);
  scene.addChild(layer, 1000);
  return *layer;
}

float leftOf(const engine::Node& node, float x) { return x - node.anchorPoint().x * node.contentSize().width; }
float rightOf(const engine::Node& node, float x) { return x + (1 - node.anchorPoint().x) * node.contentSize().width; }

}  // namespace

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
  const int lane = lane_++;
  std::shared_ptr<engine::Node> text;
  float x = screen.width;
  if (msg.type() == 3) {
    // The name is the sender's own text: escaped, it can neither open nor close a colour run.
    const std::string marked =
        fillText(kitText("chatui", "call_share"), {RichTextHelper::escapeText(msg.player_name())}) + msg.talk();
    auto rich = RichTextHelper::createRichTextElementCustomNodes(marked, kFontSize);
    // One strip, as wide as its runs: no row ends and no wrapping width.
    auto node = engine::RichText::create();
    for (auto& element : rich.elements)
      if (!RichTextHelper::isRowEnd(element)) node->pushBackElement(std::move(element));
    x = screen.width + 2 * rich.size.width;
    text = node;
  } else {
    auto label = engine::Text::create(msg.talk(), std::string(Define::DEFAULT_FONT), kFontSize);
    label->setTextColor(vipTalkColor(msg.vip_level()));
    label->setName("Text_barrage");
    setAllTextOutLine(*label);
    text = label;
  }
  // The run's presentation sequence: a seeded run flies its lines at the same speeds.
  const int seconds = draw ? draw() : engine::randomInt(10, 12);
  const float end = -text->contentSize().width / 2;
  float speed = (x - end) / static_cast<float>(seconds);
  // Behind the lane's last line while it still flies: a gap behind its tail, and never so fast
  // as to close that gap before it has gone.
  engine::Node& layer = barrageLayer(*scene);
  LaneTail& tail = tails_[lane];
  if (auto ahead = tail.line.lock(); ahead && ahead->parent() == &layer && tail.speed > 0) {
    const float aheadRight = rightOf(*ahead, ahead->position().x);
    x = std::max(x, aheadRight + kLineGap + (x - leftOf(*text, x)));
    // Its flight ends with its middle half its width left of the screen.
    const float remaining = (ahead->position().x + ahead->contentSize().width / 2) / tail.speed;
    if (remaining > 0) speed = std::min(speed, tail.speed + (leftOf(*text, x) - aheadRight - kLineGap) / remaining);
  }
  // Every line in flight takes the chosen opacity, the rich ones too.
  text->setOpacity(barrage_opacity_);
  text->setPosition(x, y);
  layer.addChild(text);
  std::weak_ptr<engine::Node> weak = text;
  auto flight = engine::Sequence::create(
      engine::MoveTo::create((x - end) / speed, engine::Vec2{end, y}),
      engine::CallFunc::create([this, weak] {
        if (auto node = weak.lock()) {
          removeCache(node.get());
          node->removeFromParent();
        }
      }));
  text->runAction(std::move(flight));
  // Wholly beyond the right edge, the line waits to come in.
  if (const float entering = leftOf(*text, x) - screen.width; entering >= 0) {
    engine::setParked(*text, true);
    text->runAction(engine::Sequence::create(engine::DelayTime::create(entering / speed), engine::CallFunc::create([weak] {
      if (auto node = weak.lock()) engine::setParked(*node, false);
    })));
  }
  tail = {weak, speed};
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
