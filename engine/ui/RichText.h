#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

// One piece of a rich text: a run of text in its own font, size and colour, or any node
// standing inline (an icon, a spacer), or a forced line break.
struct RichElement {
  enum class Kind { Text, CustomNode, NewLine };
  Kind kind = Kind::Text;
  int tag = 0;
  Color3B color = Color3B::white();
  std::uint8_t opacity = 255;
  std::string text;
  std::string font;
  float fontSize = 20.0f;
  NodePtr node;

  static RichElement makeText(int tag, Color3B color, std::uint8_t opacity, std::string text,
                              std::string font, float fontSize);
  static RichElement makeCustomNode(int tag, Color3B color, std::uint8_t opacity, NodePtr node);
  static RichElement makeNewLine(int tag);
};

// Elements set one after another on lines. With a width (setContentSize or setWrapWidth) the
// lines wrap: text breaks after spaces and wide characters, or inside a word too long for a
// line; a node that does not fit on a line starts the next one. Lines stack from the top and
// their pieces sit on the line's bottom. The height is the lines' height unless a fixed one was
// given. The pieces are children made anew whenever the elements change.
class RichText : public Widget {
 public:
  RichText();
  static std::shared_ptr<RichText> create() { return makePooled<RichText>(); }

  void pushBackElement(RichElement element);
  void insertElement(RichElement element, std::size_t index);
  void removeElement(std::size_t index);
  void removeAllElements();
  const std::vector<RichElement>& elements() const { return elements_; }

  void setWrapWidth(float width);
  float wrapWidth() const { return wrapWidth_; }
  void setVerticalSpace(float space);
  // Width wraps; a height of 0 follows the lines.
  void setContentSize(Size size) override;

  // Height of the laid-out lines and their count.
  float textHeight() const { return textHeight_; }
  std::size_t lineCount() const { return lineCount_; }

  // Lays the elements out again; done by every change, callable after a custom node resized.
  void formatText();

 private:
  struct Piece {
    NodePtr node;
    float width = 0, height = 0;
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0, height = 0;
  };
  void addText(const RichElement& element, std::vector<Line>& lines);
  void addNode(const RichElement& element, std::vector<Line>& lines);
  void place(std::vector<Line>& lines);

  std::vector<RichElement> elements_;
  std::shared_ptr<Node> holder_;
  float wrapWidth_ = 0.0f;
  float fixedHeight_ = 0.0f;
  float verticalSpace_ = 0.0f;
  float textHeight_ = 0.0f;
  std::size_t lineCount_ = 0;
};

}  // namespace engine
