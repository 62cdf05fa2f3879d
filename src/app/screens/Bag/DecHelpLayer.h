#pragma once

#include "app/screens/kit/UILayer.h"

namespace app {

// The help popup of the feature screens: one layout with fifteen texts, of which the one of the
// given help id (1 to 15) shows; any other id shows none. A tap closes it.
class DecHelpLayer : public UILayer {
 public:
  explicit DecHelpLayer(int helpId);
};

}  // namespace app
