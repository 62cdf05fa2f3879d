#pragma once

#include "app/screens/kit/UILayer.h"

#include <string>

namespace engine {
class ArmatureNode;
}

namespace app {

// The frame of the animated notice and growth popups: the title armature plays its opening
// movement; when that ends the title loops, the header shows, the rows appear one every 0.2 s,
// and after the over delay the popup becomes closable by a tap anywhere. A title that cannot
// play (missing art) ends at once, so the popup always becomes closable.
class NoticePopup : public UILayer {
 public:
  static constexpr float kSpaceTime = 0.2f;

  struct Frame {
    std::string title = "TX_word";
    std::string loop = "light";    // the looping movement; its completions are ignored
    std::string header = "Image_txt";
    std::string rowFormat;         // row nodes, "%d" the number
    int rows = 0;                  // the last row number
    float overDelay = 0;
    int firstRow = 1;              // rows firstRow..rows appear, the first after 0.2 s
  };

  explicit NoticePopup(const std::string& layout);

  bool isOver() const { return isOver_; }
  const Frame& frame() const { return frame_; }

 protected:
  // Call once the content is filled: hides the rows and starts listening to the title.
  void startFrame(Frame frame);
  // The title's opening movement ended.
  virtual void onTitleEnded();
  // Everything is shown: closable, tap hint on.
  virtual void onOver();
  // The closing tap; the default leaves.
  virtual void onClose() { close(); }
  void revealRows();
  void after(float seconds, std::function<void()> action);
  engine::ArmatureNode* title() const;
  std::string rowName(int n) const;

  bool isOver_ = false;

 private:
  Frame frame_;
  bool titleEnded_ = false;
  bool closed_ = false;
};

}  // namespace app
