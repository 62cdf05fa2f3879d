#pragma once

#include "app/screens/kit/UiMap.h"

#include <string_view>

namespace engine {
class ScrollView;
}

namespace app::list_rows {

// A vertical list of fixed-height rows, the first at the top: `prepare` empties the scroll view
// of that name, makes its content tall enough for `rows` rows (never less than `minHeight`) and
// scrolls it to the top (null when the layout lacks it); `place` puts row `index` (from 0).
engine::ScrollView* prepare(UiMap& ui, std::string_view name, int rows, float rowHeight, float minHeight);
void place(engine::ScrollView& list, UiMap& row, int index, float rowHeight);

}  // namespace app::list_rows
