#pragma once

#include "app/screens/kit/UILayer.h"

#include <optional>
#include <vector>

namespace app {

// The pool browse popup: the pets of the given qualities that a machine can yield, one career
// per tab, highest quality first; a tap on a pet opens its details over this popup.
class ThomasChoiceLayer : public UILayer {
 public:
  ThomasChoiceLayer(std::optional<int> index, std::vector<int> qualitytable);

  int tab() const { return tab_; }
  void selectTab(int tab);

 private:
  void showList();

  std::vector<int> qualities_;
  int tab_ = 0;
};

}  // namespace app
