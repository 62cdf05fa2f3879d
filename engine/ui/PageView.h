#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

enum class PageViewEvent { Turning };

// Pages side by side, one view wide each, moved by a horizontal drag: released more than
// a sixth of the width (or the threshold) away, it turns to the next or previous page, else it
// springs back. Turning to another page reports Turning when the move has landed. The mouse
// wheel turns one page per notch (down or right to the next); parts of a notch add up.
class PageView : public ScrollView {
 public:
  using PageCallback = std::function<void(PageView& sender, PageViewEvent event)>;
  static constexpr float kTurnTime = 0.3f;

  PageView();
  static std::shared_ptr<PageView> create() { return makePooled<PageView>(); }

  void addPage(std::shared_ptr<Widget> page);
  void insertPage(std::shared_ptr<Widget> page, std::size_t index);
  void removePage(std::size_t index);
  void removeAllPages();
  const std::vector<std::shared_ptr<Widget>>& pages() const { return pages_; }
  Widget* page(std::size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }

  std::size_t currentPageIndex() const { return current_; }
  // Shows a page at once (no event).
  void setCurrentPageIndex(std::size_t index);
  // Turns to a page in kTurnTime.
  void scrollToPage(std::size_t index);
  void addPageEventListener(PageCallback callback) { pageCallback_ = std::move(callback); }

  void setContentSize(Size size) override;
  bool scrollByWheel(Vec2 notches) override;

 protected:
  void dragEnded() override;

 private:
  void layoutPages();
  Vec2 offsetOf(std::size_t index) const;

  std::vector<std::shared_ptr<Widget>> pages_;
  std::size_t current_ = 0;
  float wheelCarry_ = 0.0f;  // parts of a wheel notch not yet turned into a page
  PageCallback pageCallback_;
};

}  // namespace engine
