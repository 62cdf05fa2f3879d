#pragma once

#include <memory>
#include <string>

#include "engine/render/DrawItems.h"
#include "engine/scene/Node.h"

namespace demo {

// One line of text sized to what it shows; the demo's own stand-in for a text widget.
class Caption : public engine::Node {
 public:
  Caption(std::string text, float size, engine::Color3B color);
  static std::shared_ptr<Caption> create(std::string text, float size, engine::Color3B color) {
    return std::make_shared<Caption>(std::move(text), size, color);
  }

  void setOutline(engine::Color4B color, float width);
  void draw(engine::Renderer& renderer, const engine::DrawContext& context) override;

 private:
  void measure();

  engine::TextRun run_;
};

}  // namespace demo
