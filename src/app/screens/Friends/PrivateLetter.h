#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace app {

// One text field. Letter mode sends the text to a player as a mail (CSendMail) and closes on
// the server's yes; editor mode (a callback given) only hands the typed text back and closes.
// A blank text gives a toast in both modes and nothing else; what is sent or handed back is the
// text as typed, blanks around it included.
class PrivateLetter : public UILayer {
 public:
  explicit PrivateLetter(std::optional<std::int64_t> playerId, std::string context = {},
                         std::function<void(const std::string&)> callback = {});

  void onEnter() override;
  void OnExit();
  // The send button's release.
  void send();

 private:
  std::optional<std::int64_t> playerId_;
  std::function<void(const std::string&)> callback_;
};

}  // namespace app
