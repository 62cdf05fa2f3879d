/*
 * Builds text labels from notice records and stacks them in a scroll view. The labels are built
 * and measured first, because their summed height decides where the top one starts. No state is
 * kept between calls.
 */
#include "app/screens/Login/NoticeBoard.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

constexpr const char* kNoticeFont = "SIMHEI.TTF";

// An unknown or empty word falls back to left.
engine::HAlign alignOf(const std::string& align) {
  if (align == "middle") return engine::HAlign::Center;
  if (align == "right") return engine::HAlign::Right;
  return engine::HAlign::Left;
}

std::shared_ptr<engine::Text> noticeLabel(const NoticeBlock& block, float width) {
  auto label = engine::Text::create(block.content, kNoticeFont, static_cast<float>(block.font_size));
  label->setTextAreaSize({width, 0});  // free height: the text wraps
  label->setTextHorizontalAlignment(alignOf(block.align));
  return label;
}

}  // namespace

// A stored 0 is black, not white. Bits above the low 24 are dropped: 0xFF8000 gives 255, 128, 0.
engine::Color3B toColor3B(std::optional<std::uint32_t> rgb) {
  if (!rgb) return {255, 255, 255};
  return {static_cast<std::uint8_t>((*rgb >> 16) & 0xFF), static_cast<std::uint8_t>((*rgb >> 8) & 0xFF),
          static_cast<std::uint8_t>(*rgb & 0xFF)};
}

float layoutNotices(engine::ScrollView& view, const std::vector<NoticeBlock>& notices) {
  view.removeAllChildren();
  const engine::Size viewSize = view.contentSize();
  std::vector<std::shared_ptr<engine::Text>> labels;
  float total = 0;
  for (const auto& block : notices) {
    labels.push_back(noticeLabel(block, viewSize.width));
    total += labels.back()->contentSize().height;
  }
  // Positions count up from the bottom, so the total is needed before placing anything. With a
  // view 400 high and labels of 100 and 150, inner is 400 and the tops lie at 400 and 300.
  const float inner = std::max(viewSize.height, total);
  view.setInnerContainerSize({viewSize.width, inner});
  float top = inner;
  for (std::size_t i = 0; i < notices.size(); ++i) {
    auto& label = labels[i];
    label->setTextColor(toColor3B(notices[i].color));
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(viewSize.width / 2, top);
    top -= label->contentSize().height;
    view.addChild(label);
  }
  return inner;
}

}  // namespace app
