#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>
#include <string>

namespace app {

// The older store's question before a refresh: what it costs, and a box that, ticked, keeps
// later refreshes from asking. The box writes `dontWarn` at once; yes calls back with true and
// closes with the close effect, no calls back with false and closes.
class StoreRefreshPrompt : public UILayer {
 public:
  StoreRefreshPrompt(const std::string& cost, const std::string& dontWarnText, bool* dontWarn,
                     std::function<void(bool)> callback);

 private:
  std::function<void(bool)> callback_;
};

}  // namespace app
