/*
 * Makes check boxes act as tabs by having each report its changes to the group. A touch arrives in
 * onSubChanged, which restores a box that was unticked or passes a newly ticked one to
 * setSelectTarget. That clears the others, stores the position and tells the callback.
 */
#include "app/screens/kit/QelCheckBoxGroup.h"

namespace app {
namespace {

// The cast holds because only check boxes are put into the list. The lock ends on return, so the
// pointer is good only while the layout still owns the box.
engine::CheckBox* boxOf(const std::weak_ptr<engine::Node>& weak) {
  auto node = weak.lock();
  return static_cast<engine::CheckBox*>(node.get());
}

}  // namespace

QelCheckBoxGroup::QelCheckBoxGroup(std::vector<engine::CheckBox*> boxes, Sound pageTurnSound)
    : sound_(std::move(pageTurnSound)) {
  for (engine::CheckBox* box : boxes) {
    boxes_.push_back(box->weak_from_this());
    box->setBright(true);
    box->setEnabled(true);
    box->setSelected(false);
  }
  if (auto* first = boxes_.empty() ? nullptr : boxOf(boxes_.front())) first->setSelected(true);
}

std::shared_ptr<QelCheckBoxGroup> QelCheckBoxGroup::create(std::vector<engine::CheckBox*> boxes, Sound pageTurnSound) {
  auto group = std::make_shared<QelCheckBoxGroup>(boxes, std::move(pageTurnSound));
  // The listeners live in the boxes and hold the group weakly, so they neither keep it alive nor
  // reach it once it is gone.
  std::weak_ptr<QelCheckBoxGroup> weak = group;
  for (engine::CheckBox* box : boxes) {
    box->addEventListener([weak](engine::CheckBox& sender, engine::CheckBoxEvent event) {
      if (auto self = weak.lock()) self->onSubChanged(sender, event);
    });
  }
  return group;
}

void QelCheckBoxGroup::setSelect(int position) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    auto* box = boxOf(boxes_[i]);
    // Positions count from 1, so position 2 chooses boxes_[1].
    const bool chosen = static_cast<int>(i) + 1 == position;
    if (box != nullptr) box->setSelected(chosen);
    if (chosen) {
      selectIndex_ = position;
      if (callback_) callback_(position);
    }
  }
}

void QelCheckBoxGroup::setSelectTarget(const engine::CheckBox* target) {
  int found = 0;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    auto* box = boxOf(boxes_[i]);
    const bool chosen = box != nullptr && box == target;
    if (box != nullptr) box->setSelected(chosen);
    if (chosen) found = static_cast<int>(i) + 1;
  }
  // A target outside the group leaves the stored position as it was and calls nobody.
  if (found == 0) return;
  selectIndex_ = found;
  if (callback_) callback_(found);
}

void QelCheckBoxGroup::onSubChanged(engine::CheckBox& box, engine::CheckBoxEvent event) {
  if (event == engine::CheckBoxEvent::Unselected) {
    box.setSelected(true);  // the selected tab stays selected
    return;
  }
  if (sound_) sound_();
  setSelectTarget(&box);
}

}  // namespace app
