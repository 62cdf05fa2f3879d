/*
 * Keeps draw items in painting order, marks those a later item covers completely, and finds the
 * pixel boxes that differ from an earlier list. Items with empty bounds are dropped on entry, so
 * the later passes never meet them. Culling sets a flag and removes nothing, and the comparison of
 * two lists does not look at that flag.
 */
#include "engine/render_sdl/DrawList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>

namespace engine {

PixelBox PixelBox::intersected(const PixelBox& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// The order of the tests matters: a turned item never hides, whatever else is set, while a
// replacing one hides even with a translucent colour.
bool DrawItem::hides() const {
  if (turned) return false;
  if (replace) return true;
  if (!picture.texture) return colour.a == 255;
  return picture.opaque && colour.a == 255;
}

void DrawList::add(const DrawItem& item) {
  if (item.bounds.empty()) return;
  items_.push_back({item, false});
}

void DrawList::cull() {
  // The largest hiding boxes met so far, walking from the last item back.
  constexpr std::size_t kHiders = 8;
  std::array<PixelBox, kHiders> hiders{};
  std::size_t count = 0;
  // Backwards, because only an item painted later can hide an earlier one. A hidden item is not
  // kept as a hider: the box containing it already covers all it could.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    const PixelBox& bounds = it->item.bounds;
    it->hidden = std::any_of(hiders.begin(), hiders.begin() + static_cast<std::ptrdiff_t>(count),
                             [&](const PixelBox& hider) { return hider.contains(bounds); });
    if (it->hidden || !it->item.hides()) continue;
    if (count < kHiders) {
      hiders[count++] = bounds;
      continue;
    }
    // With the slots full, a bigger box takes the smallest one's place. Forgetting a hider can
    // only leave a covered item unmarked, never mark a visible one.
    auto smallest = std::min_element(hiders.begin(), hiders.end(),
                                      [](const PixelBox& a, const PixelBox& b) { return a.area() < b.area(); });
    if (smallest->area() < bounds.area()) *smallest = bounds;
  }
}

namespace {

// Mixes only some of the fields, such as x0 and y1 of each box, so different items may share a
// hash and the caller must still compare them with ==.
std::size_t hashOf(const DrawItem& item) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(item.picture.id);
  mix(std::bit_cast<std::uint32_t>(item.colour));
  for (const PixelBox& box : {item.bounds, item.box, item.clip})
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(box.x0)) << 32) ^ static_cast<std::uint32_t>(box.y1));
  mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.sourceX)) << 32 ^ static_cast<std::uint32_t>(item.sourceY));
  for (const auto& corner : item.corners) mix(std::bit_cast<std::uint64_t>(corner));
  return static_cast<std::size_t>(h);
}

// Adds a box to at most `maxBoxes` boxes, growing one that it touches, or when there are
// already enough, the one that grows least by taking it.
void addDamage(std::vector<PixelBox>& boxes, const PixelBox& box, std::size_t maxBoxes) {
  auto unite = [](const PixelBox& a, const PixelBox& b) {
    return PixelBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  };
  // The box is grown by a pixel on each side so that neighbours sharing an edge join too: 0..10
  // and 10..20 overlap in 9..10.
  for (PixelBox& known : boxes)
    if (!known.intersected({box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1}).empty()) {
      known = unite(known, box);
      return;
    }
  if (boxes.size() < maxBoxes) {
    boxes.push_back(box);
    return;
  }
  // Compares the area added, not the final size. Needs at least one box, so maxBoxes must not be
  // 0.
  auto cheapest = std::min_element(boxes.begin(), boxes.end(), [&](const PixelBox& a, const PixelBox& b) {
    return unite(a, box).area() - a.area() < unite(b, box).area() - b.area();
  });
  *cheapest = unite(*cheapest, box);
}

}  // namespace

std::vector<PixelBox> DrawList::damageSince(const DrawList& previous, std::size_t maxBoxes) const {
  // How far ahead in the old list a match is looked for: an item found further on counts as new,
  // rather than every item skipped over counting as gone.
  constexpr std::size_t kLookAhead = 64;
  std::unordered_map<std::size_t, std::vector<std::size_t>> oldAt;
  const auto& before = previous.items_;
  for (std::size_t k = 0; k < before.size(); ++k) oldAt[hashOf(before[k].item)].push_back(k);
  std::vector<PixelBox> boxes;
  std::vector<bool> matched(before.size(), false);
  std::size_t next = 0;  // old items before this one are matched or given up
  // Matches only move forward, as painting order affects the pixels. From A B C to B C A, B and C
  // match, next becomes 3, and A is damaged both as new and as gone.
  for (const Entry& entry : items_) {
    std::size_t found = before.size();
    if (auto it = oldAt.find(hashOf(entry.item)); it != oldAt.end()) {
      const auto& places = it->second;
      for (auto k = std::lower_bound(places.begin(), places.end(), next); k != places.end() && *k < next + kLookAhead; ++k)
        if (before[*k].item == entry.item) {
          found = *k;
          break;
        }
    }
    if (found == before.size()) {
      addDamage(boxes, entry.item.bounds, maxBoxes);
      continue;
    }
    matched[found] = true;
    next = found + 1;
  }
  // Items that are gone count as well: what lay under them has to be painted again.
  for (std::size_t k = 0; k < before.size(); ++k)
    if (!matched[k]) addDamage(boxes, before[k].item.bounds, maxBoxes);
  // Boxes that grew into each other become one.
  for (bool merged = true; merged;) {
    // Starts over after each merge, since the grown box may now overlap one already passed. Each
    // merge removes a box, so the loop ends.
    merged = false;
    for (std::size_t a = 0; a < boxes.size() && !merged; ++a)
      for (std::size_t b = a + 1; b < boxes.size() && !merged; ++b)
        if (!boxes[a].intersected(boxes[b]).empty()) {
          boxes[a] = {std::min(boxes[a].x0, boxes[b].x0), std::min(boxes[a].y0, boxes[b].y0),
                      std::max(boxes[a].x1, boxes[b].x1), std::max(boxes[a].y1, boxes[b].y1)};
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
          merged = true;
        }
  }
  return boxes;
}

std::size_t DrawList::hiddenCount() const {
  return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](const Entry& e) { return e.hidden; }));
}

}  // namespace engine
