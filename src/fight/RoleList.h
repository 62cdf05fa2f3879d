#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

namespace fight {

class HeroController;

// The fighters a target rule chose, in order. A rule never names more fighters than a camp has
// positions, so the list lives inline and choosing targets allocates nothing.
class RoleList {
 public:
  static constexpr std::size_t kCapacity = 6;

  RoleList() = default;
  RoleList(std::initializer_list<HeroController*> roles) {
    for (HeroController* role : roles) push_back(role);
  }

  void push_back(HeroController* role) {
    if (_size < kCapacity) _roles[_size++] = role;
  }
  void clear() { _size = 0; }
  std::size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  HeroController* operator[](std::size_t index) const { return _roles[index]; }
  HeroController* front() const { return _roles[0]; }
  HeroController* const* begin() const { return _roles.data(); }
  HeroController* const* end() const { return _roles.data() + _size; }

 private:
  std::array<HeroController*, kCapacity> _roles{};
  std::size_t _size = 0;
};

}  // namespace fight
