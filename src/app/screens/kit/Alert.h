#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>
#include <optional>
#include <string>

namespace app {

// The message box: a title, a message and either one OK button or a yes and a no button.
// The callback runs after the box has shrunk away: with true for yes, false for no, and with
// no value for OK.
class Alert : public UILayer {
 public:
  enum Type { TYPE_OK = 1, TYPE_YES_NO = 2 };
  using Callback = std::function<void(std::optional<bool> answer)>;
  static constexpr int kZOrder = 10001;  // one above the tutorial overlay

  static std::shared_ptr<Alert> show(const std::string& title, const std::string& msg, int type = TYPE_OK,
                                     Callback callback = {});
  // The map of the box opened last, until any box starts to close; null otherwise.
  static UiMap* curr_aler_uimap();

  Alert(const std::string& title, const std::string& msg, int type, Callback callback);
  void close(std::optional<bool> answer);
  int defaultZOrder() const override { return kZOrder; }

 private:
  Callback callback_;
  bool closing_ = false;
};

}  // namespace app
