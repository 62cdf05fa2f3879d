/*
 * Lays out fixed-height rows in a scroll view. prepare must run before place, which measures each
 * row down from the inner height that prepare set.
 */
#include "app/screens/kit/ListRows.h"

#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace app::list_rows {

engine::ScrollView* prepare(UiMap& ui, std::string_view name, int rows, float rowHeight, float minHeight) {
  auto* list = dynamic_cast<engine::ScrollView*>(ui.find(name));
  if (list == nullptr) return nullptr;
  list->removeAllChildren();
  list->setInnerContainerSize({list->contentSize().width, std::max(minHeight, rowHeight * static_cast<float>(rows))});
  list->jumpToTop();
  return list;
}

void place(engine::ScrollView& list, UiMap& row, int index, float rowHeight) {
  const float height = list.innerContainerSize().height;
  // Heights count from the bottom: with an inner height of 500 and rows of 100, row 0 sits at 450
  // and row 1 at 350.
  row.root()->setPosition(list.contentSize().width / 2, height - rowHeight / 2 - rowHeight * static_cast<float>(index));
  list.addChild(row.root());
}

}  // namespace app::list_rows
