#pragma once

#include "app/UILayer.h"

#include <cstdint>
#include <functional>

namespace app {

// The pet rebirth picker: the idle raised pets as cells; a tap on one hands its unique id back
// and closes. Closing without a choice hands back nothing.
class RebirthPickerLayer : public UILayer {
 public:
  explicit RebirthPickerLayer(std::function<void(std::int64_t uniqueId)> chosen);

 private:
  std::function<void(std::int64_t)> chosen_;
};

}  // namespace app
