#pragma once

#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <functional>
#include <memory>

namespace app {

class DyDataManager;

// The helper-mission panel inside a screen's layout node: the current mission's name, text and
// picture with a go button (or a reward panel) that jumps to where the mission is done. The
// panel folds 230 to the side, where it shows its second title. It refreshes on the "Helper"
// event while its node is on screen.
class HelpNode : public engine::Node {
 public:
  static constexpr float kHelpMoveX = 230;
  static constexpr std::int64_t kFirstPartEnd = 138;

  using FoldCallback = std::function<void(bool folded)>;

  // Builds the panel into `uinode` (which keeps it as a child) and returns it.
  static std::shared_ptr<HelpNode> create(const engine::NodePtr& uinode, DyDataManager* data, bool isSuoJin,
                                          FoldCallback callback = {});

  HelpNode(UiMap map, DyDataManager* data, FoldCallback callback);

  void OnGoto();
  void updateName();
  void setIndentation(bool isindentation, bool isnotCallback);
  void setIndentationEx(bool isindentation);
  void updateTop();

  bool isFolded() const;
  UiMap& map() { return map_; }

  void onEnter() override;
  void onExit() override;

 private:
  UiMap map_;
  DyDataManager* data_;
  FoldCallback callback_;
  QelEventCenter::Subscription helperEvent_;
};

}  // namespace app
