#pragma once

#include <functional>
#include <string>

namespace app {

// What the launch sequence asks of the launch screen.
class LaunchPrompts {
 public:
  virtual ~LaunchPrompts() = default;

  // A yes/no box, answered after it has closed: yes retries the failed step, no quits.
  virtual void askRetry(const std::string& title, const std::string& text, std::function<void(bool retry)> onAnswer) = 0;
  virtual void healthNoticeDone() = 0;  // the notice may be removed
  virtual void quit() = 0;              // end the application
  virtual void completed() = 0;         // every record is stored: on to the update screen
};

}  // namespace app
