#pragma once

#include "app/screens/kit/UILayer.h"

#include <string>
#include <vector>

namespace app {

// A popup of numbered text lines at the centre: the activity window's help and the hand of
// midas page's details. The title reads "details" when `details` is set, "help" otherwise; its
// close button removes it.
class HandGoldDetailed : public UILayer {
 public:
  HandGoldDetailed(const std::vector<std::string>& lines, bool details);
  const std::string& shownText() const { return text_; }

 private:
  std::string text_;
};

}  // namespace app
