#pragma once

#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <memory>
#include <vector>

namespace app {

// A row of check boxes used as tabs: exactly one is selected; touching another selects it with
// the page-turn sound and tells the screen; touching the selected one changes nothing. Add the
// group to the screen's tree so it lives as long as the screen; the boxes stay in the layout.
class QelCheckBoxGroup : public engine::Widget {
 public:
  using ChangeCallback = std::function<void(int position)>;
  using Sound = std::function<void()>;

  // Positions count from 1. The first box starts selected; no sound, no callback.
  static std::shared_ptr<QelCheckBoxGroup> create(std::vector<engine::CheckBox*> boxes, Sound pageTurnSound = {});

  void addSubChangeCallback(ChangeCallback callback) { callback_ = std::move(callback); }
  void setSelect(int position);
  void setSelectTarget(const engine::CheckBox* box);
  int getCurrentIndex() const { return boxes_.empty() ? 0 : selectIndex_; }

  void onSubChanged(engine::CheckBox& box, engine::CheckBoxEvent event);

  QelCheckBoxGroup(std::vector<engine::CheckBox*> boxes, Sound pageTurnSound);

 private:
  std::vector<std::weak_ptr<engine::Node>> boxes_;
  Sound sound_;
  ChangeCallback callback_;
  int selectIndex_ = 1;
};

}  // namespace app
