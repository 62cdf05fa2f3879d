#pragma once

#include "app/screens/kit/UiMap.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
}

namespace app {

// The entry slide of the bag screens: the named nodes, hidden, then one after another each shown 260 px
// beside its place and moved into it (the first in 0.2 s, the others in 0.1 s, the next starting
// when the previous has arrived); `done` runs, on `host`, when the last one has arrived. A name
// the layout lacks takes its turn without moving anything.
struct EntrySlideStep {
  const char* node;
  bool fromLeft;
};
void playEntrySlide(const UiMap& map, engine::Node& host, const std::vector<EntrySlideStep>& steps, std::function<void()> done = {});

}  // namespace app
