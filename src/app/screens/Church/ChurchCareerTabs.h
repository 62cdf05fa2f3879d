#pragma once

#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/UiMap.h"

#include <functional>

namespace app {

// The career tabs the enhancement and talent tabs share: one per career, the chosen one shown
// by its playing select mark; `chosen` hears the career picked (from 1).
RadioImageGroup::GroupPtr makeChurchCareerTabs(UiMap& uimap, std::function<void(int career)> chosen);

}  // namespace app
