#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace app {

// A growing array of 64-bit words, each kept in as few bytes (1, 2, 4 or 8) as the widest word
// so far needs when read as a signed number; reading sign-extends, so every word comes back
// exactly as it went in. It holds fewer than 2^32 words. Table columns are mostly small whole numbers, so they take a fraction
// of the memory (and of the memory traffic while loading) that full words would.
class PackedWords {
 public:
  PackedWords() = default;
  PackedWords(PackedWords&&) noexcept = default;
  PackedWords& operator=(PackedWords&&) noexcept = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  std::size_t width() const { return width_; }

  std::uint64_t operator[](std::size_t index) const {
    std::uint64_t raw;
    std::memcpy(&raw, data_.get() + index * width_, sizeof raw);  // the buffer has a word to spare
    return widen(raw, width_);
  }

  void push_back(std::uint64_t word) {
    if (size_ < capacity_ && widen(word, width_) == word) {
      std::memcpy(data_.get() + size_ * width_, &word, sizeof word);  // the bytes past the width
      ++size_;                                                       // are overwritten later
      return;
    }
    pushSlow(word);
  }
  void pop_back() { --size_; }
  // Room for `words` words at the present width.
  void reserve(std::size_t words);
  void shrink_to_fit();

 private:
  static_assert(std::endian::native == std::endian::little, "words are cut to their low bytes");

  // The low `width` bytes of `raw`, sign-extended.
  static std::uint64_t widen(std::uint64_t raw, std::size_t width) {
    const unsigned drop = 64 - 8 * static_cast<unsigned>(width);
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(raw << drop) >> drop);
  }
  void pushSlow(std::uint64_t word);
  void reallocate(std::size_t capacity, std::size_t width);

  std::unique_ptr<std::uint8_t[]> data_;  // capacity_ words of width_ bytes, and 8 bytes more
  std::uint32_t size_ = 0;                // at most 2^32 - 1 words, as table rows
  std::uint32_t capacity_ = 0;
  std::uint8_t width_ = 1;
};

}  // namespace app
