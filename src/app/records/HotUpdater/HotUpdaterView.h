#pragma once

#include <functional>
#include <string>

namespace app {

// What the hot updater asks of the update screen. Boxes answer after they have closed.
class HotUpdaterView {
 public:
  virtual ~HotUpdaterView() = default;

  // Message box with an OK button; `onOk` may be empty.
  virtual void alert(const std::string& title, const std::string& text, std::function<void()> onOk) = 0;
  // Message box with yes and no.
  virtual void ask(const std::string& title, const std::string& text, std::function<void(bool yes)> onAnswer) = 0;

  // The update panel: built on first use, with its bar at 0 and "0%".
  virtual void ensureUpdatePanel() = 0;
  virtual void showProgress(double percent, const std::string& text) = 0;
  virtual void placeLight(double x) = 0;
  virtual void showUpdateButton(bool visible) = 0;

  virtual void enterGame() = 0;          // on to the login scene
  virtual void enterUpdateScreen() = 0;  // a fresh update screen, after an update
};

}  // namespace app
