/*
 * Moves the left columns to x 0 and the right ones to the given width, leaving y alone and
 * skipping names the tree lacks.
 */
#include "app/screens/Home/HomeColumns.h"

#include "engine/scene/Node.h"

namespace app::home {

void placeHomeColumns(engine::Node& home, float visibleWidth) {
  for (const char* left : {"Panel_left", "Node_mobai_left"})
    if (engine::Node* column = home.findByName(left)) column->setPositionX(0);
  for (const char* right : {"Panel_right", "Node_mobai_right"})
    if (engine::Node* column = home.findByName(right)) column->setPositionX(visibleWidth);
}

}  // namespace app::home
