#pragma once

namespace app {

// Registers the association home scene and the roads into the association: the battle's way
// back to its boss stages and the join window.
void registerGuildViews();

}  // namespace app
