#pragma once

namespace app {

void registerFightBackViews();

}  // namespace app
