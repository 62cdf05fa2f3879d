#pragma once

namespace app {

void registerRocketsViews();

}  // namespace app
