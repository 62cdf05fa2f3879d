/*
 * Keeps an ordered list of items beside the inner container's children and lays them out along the
 * scroll direction. Adding or removing an item edits both, then runs refreshView, which sums the
 * lengths, sizes the container and places the items in order. jumpToItem relies on the positions
 * left by the last such layout.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {
namespace {

// The absolute scale keeps the length of a mirrored item positive.
Size scaledSize(const Node& node) {
  const Size s = node.contentSize();
  return {s.width * std::abs(node.scaleX()), s.height * std::abs(node.scaleY())};
}

// Returns the anchor's position, not the edge's: a size of 40 centred in 100 starts at 30, and an
// anchor of 0.5 gives 50.
float across(ListGravity gravity, float room, float size, float anchor) {
  const float start = gravity == ListGravity::Start ? 0.0f
                      : gravity == ListGravity::Center ? (room - size) / 2
                                                       : room - size;
  return start + anchor * size;
}

}  // namespace

ListView::ListView() = default;

void ListView::pushBackCustomItem(NodePtr item) { insertCustomItem(std::move(item), items_.size()); }

void ListView::insertCustomItem(NodePtr item, std::size_t index) {
  if (!item) return;
  index = std::min(index, items_.size());
  // The item must join the container before refreshView, which erases items with any other parent.
  ScrollView::addChild(item);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  refreshView();
}

void ListView::removeItem(std::size_t index) {
  if (index >= items_.size()) return;
  // This reference outlives the erase, so the pointer given to removeChild stays valid.
  NodePtr item = items_[index];
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  ScrollView::removeChild(item.get());
  refreshView();
}

void ListView::removeLastItem() {
  if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
  auto items = std::move(items_);
  items_.clear();
  for (const auto& item : items) ScrollView::removeChild(item.get());
  refreshView();
}

Node* ListView::item(std::size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }

long ListView::indexOf(const Node* item) const {
  const auto it = std::find_if(items_.begin(), items_.end(), [&](const NodePtr& p) { return p.get() == item; });
  return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  refreshView();
}

void ListView::setGravity(ListGravity gravity) {
  gravity_ = gravity;
  refreshView();
}

void ListView::setContentSize(Size size) {
  ScrollView::setContentSize(size);
  refreshView();
}

void ListView::refreshView() {
  // Items taken out of the container by other means leave the list.
  std::erase_if(items_, [this](const NodePtr& p) { return p->parent() != &innerContainer(); });
  const bool vertical = direction() != ScrollDirection::Horizontal;
  const Size view = contentSize();
  float length = 0.0f;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Size s = scaledSize(*items_[i]);
    // Margins stand only between items: three of length 40 with a margin of 10 make 140.
    length += (vertical ? s.height : s.width) + (i > 0 ? margin_ : 0.0f);
  }
  setInnerContainerSize(vertical ? Size{view.width, length} : Size{length, view.height});
  // The size is read back so that placement follows what the container really took, not the length
  // asked for.
  const Size inner = innerContainerSize();
  float pen = vertical ? inner.height : 0.0f;  // top edge (vertical) or left edge of the next item
  for (const auto& item : items_) {
    const Size s = scaledSize(*item);
    const Vec2 a = item->anchorPoint();
    if (vertical) {
      // Here y grows upwards, so the pen starts at the top and moves down. With an inner height of
      // 100, an item 40 high with anchor 0.5 sits at 80, and a margin of 10 puts the next top edge
      // at 50.
      item->setPosition(across(gravity_, inner.width, s.width, a.x), pen - (1.0f - a.y) * s.height);
      pen -= s.height + margin_;
    } else {
      item->setPosition(pen + a.x * s.width, across(gravity_, inner.height, s.height, a.y));
      pen += s.width + margin_;
    }
  }
}

void ListView::jumpToItem(std::size_t index) {
  if (index >= items_.size()) return;
  const Node& node = *items_[index];
  const Size s = scaledSize(node);
  const Vec2 a = node.anchorPoint();
  if (direction() != ScrollDirection::Horizontal) {
    const float itemTop = node.position().y + (1.0f - a.y) * s.height;
    // Lines the item's top up with the view's top: an itemTop of 250 in a view 100 high asks for a
    // container y of -150.
    setInnerContainerPosition({innerContainerPosition().x, contentSize().height - itemTop});
  } else {
    const float itemLeft = node.position().x - a.x * s.width;
    setInnerContainerPosition({-itemLeft, innerContainerPosition().y});
  }
}

}  // namespace engine
