/*
 * Holds the slower half of the packed array: changing the buffer's size or the byte width of its
 * words, which push_back turns to only when its inline path has no room or the word does not fit.
 */
#include "app/records/DataCenter/PackedWords.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace app {

void PackedWords::reallocate(std::size_t capacity, std::size_t width) {
  if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("packed words full");
  auto data = std::make_unique_for_overwrite<std::uint8_t[]>(capacity * width + sizeof(std::uint64_t));
  if (width == width_) {
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_ * width_);
  } else {
    // Reading through operator[] needs the old data_ and width_, so both are replaced only after
    // this loop.
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t word = (*this)[i];
      std::memcpy(data.get() + i * width, &word, width);
    }
  }
  data_ = std::move(data);
  capacity_ = static_cast<std::uint32_t>(capacity);
  width_ = static_cast<std::uint8_t>(width);
}

// Doubles the width until the word survives a round trip: 200 in one byte reads back as -56, so it
// takes two.
void PackedWords::pushSlow(std::uint64_t word) {
  std::size_t width = width_;
  while (widen(word, width) != word) width *= 2;
  const std::size_t capacity = size_ < capacity_ ? capacity_ : std::max<std::size_t>(8, std::size_t{capacity_} * 2);
  reallocate(capacity, width);
  push_back(word);
}

void PackedWords::reserve(std::size_t words) {
  if (words > capacity_) reallocate(words, width_);
}

void PackedWords::shrink_to_fit() {
  if (size_ == 0) {
    data_.reset();
    capacity_ = 0;
  } else if (capacity_ > size_) {
    reallocate(size_, width_);
  }
}

}  // namespace app
