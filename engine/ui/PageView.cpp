/*
 * Lays pages out in a row inside the scroll view's container and keeps one of them, current_, in
 * view. pages_ holds the order while the scroll view holds the same widgets as children, so adding
 * and removing touch both. Each such change ends in layoutPages, which sizes the pages and puts
 * the container back on current_. Drags and the wheel only choose a target index; scrollToPage
 * does the move.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine {

PageView::PageView() {
  setDirection(ScrollDirection::Horizontal);
  setBounceEnabled(true);
}

void PageView::addPage(std::shared_ptr<Widget> page) { insertPage(std::move(page), pages_.size()); }

void PageView::insertPage(std::shared_ptr<Widget> page, std::size_t index) {
  if (!page) return;
  index = std::min(index, pages_.size());
  ScrollView::addChild(page);
  pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), std::move(page));
  // Keeps the same page current when another goes in at or before it: with current_ 1, an insert
  // at 1 makes it 2. The very first page leaves it at 0.
  if (index <= current_ && pages_.size() > 1) ++current_;
  layoutPages();
}

void PageView::removePage(std::size_t index) {
  if (index >= pages_.size()) return;
  // This copy keeps the page alive after the erase, since removeChild below takes a raw pointer.
  auto page = pages_[index];
  pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
  ScrollView::removeChild(page.get());
  // Taking out an earlier page shifts the current one down by one. Taking out the current page
  // shows its successor, or the one before if it was last.
  if (index < current_ || current_ >= pages_.size()) current_ = current_ > 0 ? current_ - 1 : 0;
  layoutPages();
}

void PageView::removeAllPages() {
  auto pages = std::move(pages_);
  pages_.clear();
  for (const auto& page : pages) ScrollView::removeChild(page.get());
  current_ = 0;
  layoutPages();
}

void PageView::setContentSize(Size size) {
  ScrollView::setContentSize(size);
  layoutPages();
}

Vec2 PageView::offsetOf(std::size_t index) const {
  // The container moves left as the index grows: with a view 300 wide, page 2 shows at x -600.
  return {-contentSize().width * static_cast<float>(index), 0.0f};
}

void PageView::layoutPages() {
  const Size view = contentSize();
  setInnerContainerSize({view.width * static_cast<float>(pages_.size()), view.height});
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    auto& page = *pages_[i];
    page.setContentSize(view);
    const Vec2 a = page.anchorPoint();
    page.setPosition(view.width * (static_cast<float>(i) + a.x), view.height * a.y);
  }
  // A glide under way aims at an offset of the old layout, so it is dropped together with its
  // Turning report.
  stopAutoScroll();
  setInnerContainerPosition(offsetOf(current_));
}

void PageView::setCurrentPageIndex(std::size_t index) {
  if (index >= pages_.size()) return;
  stopAutoScroll();
  current_ = index;
  // Sends no Turning, but the scroll events that go with placing the container are still sent.
  setInnerContainerPosition(offsetOf(index));
}

void PageView::scrollToPage(std::size_t index) {
  if (index >= pages_.size()) return;
  // Compared before current_ is overwritten. current_ names the new page from the start of the
  // glide, while Turning waits for its end.
  const bool turns = index != current_;
  current_ = index;
  glideTo(offsetOf(index), kTurnTime, true, [this, turns] {
    if (turns && pageCallback_) {
      // Calls a copy, so a listener may replace pageCallback_ while it runs.
      auto callback = pageCallback_;
      callback(*this, PageViewEvent::Turning);
    }
  });
}

void PageView::dragEnded() {
  const bool dragged = drag().dragging();
  const float moved = drag().totalMove().x;
  drag().end();
  if (!dragged || pages_.empty()) return;
  emitEvent(ScrollViewEvent::ScrollingEnded);
  // With a view 600 wide the threshold is 100: a move of -120 turns to the next page, while -80
  // glides back to the current one without Turning.
  const float threshold = contentSize().width / 6.0f;
  std::size_t target = current_;
  if (moved < -threshold && current_ + 1 < pages_.size()) ++target;
  if (moved > threshold && current_ > 0) --target;
  scrollToPage(target);
}


bool PageView::scrollByWheel(Vec2 notches) {
  if (!isScrollingEnabled()) return false;
  const float forward = notches.x != 0.0f ? notches.x : -notches.y;
  if (forward == 0.0f || pages_.empty()) return true;
  // Touchpads turn the wheel by parts of a notch, many times a second: the parts add up (until
  // the wheel turns the other way), and a page turns for each whole notch.
  if (forward * wheelCarry_ < 0) wheelCarry_ = 0.0f;
  wheelCarry_ += forward;
  // Truncation works alike both ways: 0.6 and 0.6 add up to 1.2, which turns one page and carries
  // 0.2; -1.2 turns one back and carries -0.2.
  const long turn = static_cast<long>(std::trunc(wheelCarry_));
  wheelCarry_ -= static_cast<float>(turn);
  if (turn == 0) return true;
  const long last = static_cast<long>(pages_.size()) - 1;
  // Worked out in signed long, because current_ plus a backward turn can fall below 0 before the
  // clamp.
  const auto target = static_cast<std::size_t>(std::clamp(static_cast<long>(current_) + turn, 0L, last));
  if (target == current_) return true;
  emitEvent(ScrollViewEvent::ScrollingBegan);
  emitEvent(ScrollViewEvent::ScrollingEnded);
  scrollToPage(target);
  return true;
}

}  // namespace engine
