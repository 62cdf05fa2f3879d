/*
 * Scrolls queued notices through a bar, one at a time. An entry is taken from the queue, laid out
 * as a row of coloured labels and moved in, held and moved out by an action sequence; its end
 * hides the bar and, if another entry waits, schedules the next round after that entry's delay.
 * With the queue empty nothing is scheduled, so a new entry then needs another call to
 * updateTop().
 */
#include "app/screens/kit/RollingNode.h"

#include "app/base/IconPath.h"
#include "app/base/SharedTexts.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/ui/Text.h"

#include <charconv>

namespace app {
namespace {

constexpr engine::Vec2 kHolderStart{550, 15};

// The whole parameter must be a number: "12" is read, while "12a", an empty string or a missing
// index gives no value.
std::optional<int> number(const std::vector<std::string>& params, std::size_t index) {
  if (index >= params.size()) return std::nullopt;
  int value = 0;
  const std::string& p = params[index];
  auto [end, error] = std::from_chars(p.data(), p.data() + p.size(), value);
  if (error != std::errc() || end != p.data() + p.size()) return std::nullopt;
  return value;
}

engine::Color3B colourOf(Rgb c) { return {c.r, c.g, c.b}; }

}  // namespace

std::shared_ptr<RollingNode> RollingNode::create(const engine::NodePtr& uinode, RollingNotices* queue) {
  auto driver = std::make_shared<RollingNode>();
  driver->bar_ = uinode.get();
  driver->map_ = createMap(uinode);
  driver->queue_ = queue;
  // A queue passed in takes precedence; the role's own is the default. With neither, queue_ stays
  // null and updateTop() just hides the bar.
  if (driver->queue_ == nullptr && uiKit().model) driver->queue_ = &uiKit().model->roleData().Rollings();
  // The driver becomes a child of the bar it controls, which ties its lifetime to the bar and lets
  // bar_ be a plain pointer.
  uinode->addChild(driver);
  driver->updateTop();
  return driver;
}

// Returns the total width of the labels, and 0 means there was nothing to show, which updateTop()
// uses to skip the entry. An unknown type ends up there too.
float RollingNode::fillEntry(engine::Node& holder, const NotifyEntry& entry) {
  float x = 0;
  const auto add = [&](const std::string& text, engine::Color3B colour) {
    auto label = engine::Text::create(text, std::string(Define::DEFAULT_FONT), kFontSize);
    // With the anchor at the left edge, x is where the next label begins: labels 40 and 25 wide
    // start at 0 and 40, and the result is 65.
    label->setAnchorPoint({0, 0.5f});
    label->setTextColor(colour);
    label->setPosition({x, 0});
    holder.addChild(label);
    x += label->textSize().width;
  };
  if (entry.type == 1 || entry.type == 3) {
    add(entry.content, toColor3B(entry.color_rgb));
  } else if (entry.type == 2) {
    // Built from the server's numbers: an entry whose pet or quality cannot be read shows nothing.
    const auto quality = number(entry.params, 1);
    const auto petId = number(entry.params, 2);
    const ConfigData* config = uiKit().model ? &uiKit().model->config() : nullptr;
    // An empty Row stands for a missing config, id or record alike, so the one test below covers
    // all three.
    const Row pet = config && petId ? config->row("st_hero", *petId) : Row();
    if (quality && pet && !entry.params.empty()) {
      add(kitText("Rolling", "congratulations"), engine::Color3B::white());
      add(entry.params[0], colourOf(IconPath::getQualityColor(*quality)));
      add(kitText("Rolling", "InATwistedEggMachine"), engine::Color3B::white());
      add(pet.text("name"), colourOf(IconPath::getQualityColor(pet.whole("quality"))));
    }
  }
  return x;
}

void RollingNode::updateTop() {
  engine::Node& panel = map_.at("Panel_txt");
  // The previous holder stays in the panel after its scroll has ended and is cleared here, before
  // the next one is built.
  panel.removeAllChildren();
  holder_.reset();
  // An entry that shows nothing (its pet row is missing) is skipped, never shown as an empty bar;
  // each queued entry is tried once, so repeating entries that show nothing cannot loop.
  std::optional<NotifyEntry> entry;
  float width = 0;
  // With two queued entries that both show nothing, tries runs 2, 1, 0; at 0 no entry is taken and
  // the bar is hidden.
  for (std::size_t tries = queue_ ? queue_->size() : 0; width <= 0; --tries) {
    entry = tries > 0 ? queue_->extractRolling() : std::nullopt;
    if (!entry) {
      bar_->setVisible(false);
      return;
    }
    holder_ = std::make_shared<engine::Node>();
    width = fillEntry(*holder_, *entry);
  }
  bar_->setVisible(true);
  holder_->setPosition(kHolderStart);
  panel.addChild(holder_);
  // The way in takes a fixed time, while the way out is timed by width, so long and short notices
  // leave at the same speed. The loop above ensures that width is positive here.
  holder_->runAction(engine::Sequence::create(
      engine::MoveTo::create(kScrollInSeconds, {0, kHolderStart.y}),
      engine::DelayTime::create(static_cast<float>(entry->duration)),
      engine::MoveTo::create(width / kLeaveSpeed, {-width, kHolderStart.y}),
      engine::CallFunc::create([this] { finishEntry(); })));
}

void RollingNode::finishEntry() {
  bar_->setVisible(false);
  // The waiting entry is consulted only for its delay; updateTop() does the taking once that time
  // has passed.
  const NotifyEntry* next = queue_ ? queue_->getRolling() : nullptr;
  if (next == nullptr) return;
  scheduleOnce([this](float) { updateTop(); }, static_cast<float>(next->delay));
}

}  // namespace app
