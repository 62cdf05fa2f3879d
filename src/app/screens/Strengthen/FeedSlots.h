#pragma once

#include "app/screens/kit/UiMap.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class ScrollView;
}

namespace app {

// The five feeding places the ball and treasure level-up tabs share, and the row list of their
// pickers: an empty place shows its add sign, a filled one its cell and close button; after a
// level-up the light of each place that held fodder shows.
namespace feed {

constexpr int kPlaces = 5;

std::string numbered(const char* stem, int i);
// Shows place `i` as filled or empty; `drawCell` fills the shown item cell.
void drawPlace(UiMap& ui, int i, bool filled, const std::function<void(UiMap& cell)>& drawCell);
void lightPlaces(UiMap& ui, const std::array<bool, kPlaces>& filled);
void setBright(UiMap& ui, const char* name, bool bright);

// Picker rows: 110 apart from the top, the list at least 340 high.
void sizeList(engine::ScrollView& list, int rows);
// Adds a built row at `index`, sliding it 100 px into place in 0.1 s.
void placeRow(engine::ScrollView& list, UiMap& row, int index);

}  // namespace feed

}  // namespace app
