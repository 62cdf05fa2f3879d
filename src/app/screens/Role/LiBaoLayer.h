#pragma once

#include "app/screens/kit/UILayer.h"

#include <string>

namespace app {

// The gift-code entry: a code field, a confirm that asks for a code while the field is empty,
// and a close button. There is no redeem request: a code that was typed is not sent anywhere.
class LiBaoLayer : public UILayer {
 public:
  LiBaoLayer();

  void confirm();
  std::string code() const;
};

}  // namespace app
