/*
 * Turns attribute gains into text lines and feeds them to one shared queue. showWithChange works
 * out the gains from two arrays, show formats and queues them, and the queue hands each line to
 * showLine, which puts a label on the running scene that removes itself after its last move.
 */
#include "app/screens/kit/AttrChangeTip.h"

#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/HeroChecks.h"
#include "app/screens/kit/FloatingQueue.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/scene/FloatingMark.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace app {
namespace {

// Kinds count from 1 and the arrays from 0, so kinds 1 to 25 sit at indexes 0 to 24.
constexpr int kComparedKinds = 25;
constexpr float kOffscreen = 100;

void showLine(const std::string& line) {
  engine::Scene* scene = engine::Director::instance().runningScene();
  // With no running scene the line is dropped, not kept for later.
  if (scene == nullptr) return;
  const engine::Size size = engine::Director::instance().visibleSize();
  auto label = engine::Text::create(line, std::string(Define::DEFAULT_FONT), AttrChangeTip::kFontSize);
  setAllTextOutLine(*label);
  label->setName("AttrChangeTip");
  engine::markFloating(*label);
  label->setPosition({size.width / 2, -kOffscreen});
  scene->addChild(label, toastZOrder(*scene));
  label->runAction(engine::Sequence::create(
      engine::MoveTo::create(AttrChangeTip::kMoveSeconds, {size.width / 2, size.height / 2}),
      engine::DelayTime::create(AttrChangeTip::kStaySeconds),
      engine::MoveTo::create(AttrChangeTip::kMoveSeconds, {size.width / 2, size.height + kOffscreen}),
      engine::RemoveSelf::create()));
}

// The interval is 0.3 + 0.5 = 0.8 s, the moment a line starts to leave the centre, so the next one
// rises as it goes. The queue is a function static: lines from separate calls wait behind one
// another.
FloatingQueue<std::string>& lineQueue() {
  static FloatingQueue<std::string> lines(AttrChangeTip::kMoveSeconds + AttrChangeTip::kStaySeconds, showLine);
  return lines;
}

}  // namespace

std::vector<std::string> AttrChangeTip::linesOf(const std::map<int, double>& attrs, double fight) {
  std::vector<std::string> lines;
  for (const auto& [kind, value] : attrs) {
    Attr shown;
    shown.set(kind, value);
    lines.push_back(kitItem("Attr_Name", kind) + "+" + shown.getStr(kind));
  }
  if (fight > 0) lines.push_back(kitText("Fight_Power") + "+" + std::to_string(static_cast<long long>(std::floor(fight))));
  return lines;
}

void AttrChangeTip::show(const std::map<int, double>& attrs, double fight) {
  for (std::string& line : linesOf(attrs, fight)) lineQueue().push(std::move(line));
}

void AttrChangeTip::showWithChange(const std::vector<double>& oldAttr, const std::vector<double>& newAttr, int heroLevel) {
  std::map<int, double> gains;
  for (int i = 1; i <= kComparedKinds; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    // A kind beyond an array's end counts as 0. From {10, 5} to {10, 8, 2}, kind 1 is unchanged
    // and makes no line, kind 2 gains 3 and kind 3 gains 2.
    const double before = at < oldAttr.size() ? oldAttr[at] : 0;
    const double after = at < newAttr.size() ? newAttr[at] : 0;
    if (before != after) gains[i] = after - before;
  }
  const double fight = HeroChecks::getHeroFightPower(newAttr, heroLevel) - HeroChecks::getHeroFightPower(oldAttr, heroLevel);
  show(gains, fight);
}

bool AttrChangeTip::isShowing() { return lineQueue().isShowing(); }
void AttrChangeTip::reset() { lineQueue().reset(); }

}  // namespace app
