#pragma once

namespace engine {
class Node;
}

namespace app {

// A row of five star pictures (`Image_star_1` to `Image_star_5`) showing a pet's stars: the row
// is transparent for 0 stars, otherwise opaque with the first `stars` shown (at least one).
void setHeroStars(engine::Node& row, int stars);

}  // namespace app
