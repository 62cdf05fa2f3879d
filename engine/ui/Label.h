#pragma once

#include "engine/ui/Text.h"

namespace engine {

// A text label made in code (or a `Label_` node of a layout) rather than a designer's text
// widget. It measures and draws exactly like Text; the class tells the two apart for styling
// passes that treat designer texts alone.
class Label : public Text {
 public:
  using Text::Text;
  static std::shared_ptr<Label> create(std::string text = {}, std::string font = {}, float size = 20.0f) {
    return makePooled<Label>(std::move(text), std::move(font), size);
  }
};

}  // namespace engine
