#pragma once

#include "app/Battle/BattleStories.h"
#include "app/UILayer.h"

#include <functional>
#include <vector>

namespace app {

// The story overlay over the battle: a portrait on the speaker's side and the text in a box;
// a tap once the text is shown closes it and runs the callback. `showRows` shows several
// rows one after another, one tap each.
class StoryNode : public UILayer {
 public:
  static constexpr float kReadySeconds = 0.3f;
  StoryNode();
  void showRows(std::vector<StoryRow> rows, std::function<void()> done);
  const std::string& shownText() const { return shown_; }

 private:
  void showNext();

  std::vector<StoryRow> rows_;
  std::size_t next_ = 0;
  std::function<void()> done_;
  std::string shown_;
  bool ready_ = false;
};

}  // namespace app
