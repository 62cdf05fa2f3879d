/*
 * Builds a chest preview from a stored layout and fills its reward cells, closing it on a tap. The
 * constructor settles the title and star progress from the optional arguments, wires the tap and
 * starts the opening effect; the static entry point then adds the rewards and puts the popup on
 * the running scene, returning null when that fails.
 */
#include "app/screens/kit/RewardBOX.h"

#include "app/base/TextFormat.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/RewardCells.h"
#include "app/screens/kit/UiKit.h"

namespace app {
namespace {

constexpr int kDefaultTitle = 4;
constexpr int kTowerStarChest = 5;
constexpr int kTowerFirstClear = 6;

}  // namespace

std::shared_ptr<RewardBOX> RewardBOX::show(const std::vector<RewardInfo>& rewards, std::optional<int> star,
                                           std::optional<int> pos, std::optional<int> needStar) {
  auto popup = std::make_shared<RewardBOX>(star, pos, needStar);
  popup->addRewards(rewards);
  return addToRunningScene(popup) ? popup : nullptr;
}

std::shared_ptr<RewardBOX> RewardBOX::showCheckpointChest(const std::vector<RewardInfo>& rewards) {
  return show(rewards);
}

RewardBOX::RewardBOX(std::optional<int> star, std::optional<int> pos, std::optional<int> needStar) {
  buildLayout("TollgateUIall/tips/chest");
  int title = kDefaultTitle;
  bool progress = false;
  // An empty `pos` compares unequal to any number, so a call without a position falls through to
  // the default title.
  if (pos == kTowerStarChest) {
    title = kTowerStarChest;
    progress = true;
  } else if (pos == kTowerFirstClear) {
    title = kTowerFirstClear;
  } else if (pos && *pos >= 1 && *pos <= 4 && star) {
    // Positions 1 to 4 double as title numbers but need a star count: pos 2, star 5 and needStar
    // 10 give title 2 and "5/10", while pos 2 without a star keeps title 4 and hides the progress.
    title = *pos;
    progress = true;
  }
  cell::setText(uimap_, "Text_name", kitItem("BOX", title));
  cell::setVisible(uimap_, "Node_star", progress);
  if (progress) {
    const std::string stars = std::to_string(star.value_or(0)) + "/" + std::to_string(needStar.value_or(0));
    cell::setText(uimap_, "Text_jindu_N", fillText(kitText("public", "String_Get"), {stars}));
  }
  addTouchEventListener([this](engine::Widget&, engine::TouchEventType type) {
    // Further taps during the closing effect must not start it again.
    if (type != engine::TouchEventType::Ended || closing_) return;
    closing_ = true;
    closeWithEffect();
  });
  openEffect();
}

void RewardBOX::addRewards(const std::vector<RewardInfo>& rewards) { fillFixedRewardCells(uimap_, "FileNode_", rewards); }

}  // namespace app
