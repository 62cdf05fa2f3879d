#pragma once

#include "app/records/DataCenter/DyStory.h"
#include "app/screens/kit/UILayer.h"

#include "engine/base/Color.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ArmatureNode;
class Text;
}  // namespace engine

namespace app {

// The dialogue overlay of a battle: one story line at a time over a dimmer, the speaker's
// portrait on the left (side 0) or the right, the line typed out at 0.05 s a character on the
// scheduler's scaled time, a cursor once it is complete, and a tap (only then) to go on.
//
// A single line (`showTxt`) holds the battle: its tap fires `QelEvent.BattleGoOnLogic`. A list
// (`showEndStorys`) plays its lines one after another, then runs the list's callback. Three rows
// act on the battle's look: story 6 (single) lets the field sink to black under the HUD
// "heiping" seconds after its tap, story 8 (list) swaps that for a black cover over everything
// that clears in "heiping2" seconds, story 16 plays the handbook animation when its line is
// complete, whose end runs the constructor's callback. Every accepted tap stops the story voice.
//
// The typing state belongs to the overlay, so two overlays never share a line.
struct StoryTimings {
  float heiping = 0;   // delay of story 6's fade to black
  float heiping2 = 0;  // length of story 8's fade from black
};

class StoryNode : public UILayer {
 public:
  static constexpr const char* kLayout = "StoryUIall/StoryUIView";
  static constexpr float kCharSeconds = 0.05f;
  static constexpr float kBottom = 100;
  static constexpr float kFadeInSeconds = 7;
  static constexpr int kSinkStory = 6;
  static constexpr int kCoverStory = 8;
  static constexpr int kHandbookStory = 16;
  static constexpr int kLeftCursorTag = 4452;
  static constexpr int kRightCursorTag = 4453;
  static constexpr const char* kBlackName = "story_black";

  explicit StoryNode(std::function<void()> callback = {}, StoryTimings timings = {});
  using Timings = StoryTimings;

  void showTxt(const StoryRow& row);
  void showEndStorys(std::vector<StoryRow> rows, std::function<void()> callback);
  void showNext();
  void showContent(const StoryRow& row);
  // The line on screen is completely typed.
  bool show_all() const { return isAllShow_; }
  const std::string& line() const { return line_; }
  // The text of the line as typed so far.
  std::string shownText() const;

  // The speaker styles of a story line: size 26 with a 1-pixel outline in the style's colour
  // (0 blue, 1 olive, 2 red). No line applies them; lines keep the layout's look.
  static std::shared_ptr<engine::Text> getTxtColor(const std::string& txt, int colorType);
  static engine::Color4B outlineOf(int colorType);

 private:
  void type(engine::Text& text, engine::Node* cursor);
  void tapped();
  void blackLayer(int z, std::uint8_t opacity);

  std::function<void()> callback_;
  StoryTimings timings_;
  std::vector<StoryRow> storys_;
  bool listMode_ = false;
  std::function<void()> endCallback_;
  bool isGameOver_ = false;
  bool isCloseOver_ = false;
  bool isGetTujian_ = false;
  std::weak_ptr<engine::Node> overlayer_;
  // The typing state of this overlay.
  std::string line_;
  engine::Text* typingText_ = nullptr;
  int typed_ = 0;
  bool isAllShow_ = false;
  // Bumped by every line shown: a delayed fade of story 6 checks that no line came since.
  unsigned shownLines_ = 0;
  engine::ArmatureNode* handbook_ = nullptr;
};

}  // namespace app
