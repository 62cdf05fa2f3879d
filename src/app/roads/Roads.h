#pragma once

#include <any>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace app {

// Roads to parts of the client that other features build: a popup, a data record's start-up, a
// screen's cache. Each road is looked up by name when it is taken, so a feature that adds its
// road later connects without any change to the callers; until then taking it logs once and
// does nothing. The arguments and the answer are the road's own (documented where it is taken).
class Roads {
 public:
  using Road = std::function<std::any(const std::any& args)>;

  static Roads& shared();

  void add(std::string name, Road road) { roads_[std::move(name)] = std::move(road); }
  // Takes the road away; taking it again logs once more.
  void remove(std::string_view name);
  bool has(std::string_view name) const { return roads_.find(name) != roads_.end(); }
  // The road's answer; empty when the road is not there (logged once per name).
  std::any take(std::string_view name, const std::any& args = {});

  // The answer as T, or `otherwise` when the road is missing or answers something else.
  template <typename T>
  T takeOr(std::string_view name, const std::any& args, T otherwise) {
    std::any answer = take(name, args);
    if (auto* value = std::any_cast<T>(&answer)) return *value;
    return otherwise;
  }

 private:
  std::map<std::string, Road, std::less<>> roads_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace app
