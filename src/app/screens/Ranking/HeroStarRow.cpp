/*
 * Shows a star count by fading the row and toggling its numbered pictures.
 */
#include "app/screens/Ranking/HeroStarRow.h"

#include "app/screens/kit/KitData.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <string>

namespace app {

void setHeroStars(engine::Node& row, int stars) {
  // Needed so that the row's opacity also reaches the star pictures, its children.
  row.setCascadeOpacityEnabled(true);
  row.setOpacity(stars == 0 ? 0 : 255);
  const int shown = std::max(stars, 1);
  for (int n = 1; n <= 5; ++n)
    if (engine::Node* star = findBelow(row, "Image_star_" + std::to_string(n))) star->setVisible(n <= shown);
}

}  // namespace app
