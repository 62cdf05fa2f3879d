#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace fight {

// What one buff adds to its holder's attribute sums: up to four (attribute, amount) pairs, the
// most any buff kind names. Held inline so that granting and refreshing buffs allocates nothing.
class AttrContribution {
 public:
  using Entry = std::pair<int, double>;
  static constexpr std::size_t kCapacity = 4;

  void Add(int attr, double amount) {
    if (_size < kCapacity) _entries[_size++] = {attr, amount};
  }
  void clear() { _size = 0; }
  const Entry* begin() const { return _entries.data(); }
  const Entry* end() const { return _entries.data() + _size; }

 private:
  std::array<Entry, kCapacity> _entries{};
  std::size_t _size = 0;
};

}  // namespace fight
