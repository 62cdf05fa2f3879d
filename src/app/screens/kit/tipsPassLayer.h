#pragma once

#include "app/screens/kit/NoticePopup.h"

namespace app {

// A chapter was cleared for the first time: the badge grows in over the title.
class tipsPassLayer : public NoticePopup {
 public:
  static bool show();
  tipsPassLayer();

 protected:
  void onTitleEnded() override;
  void onClose() override;
};

}  // namespace app
