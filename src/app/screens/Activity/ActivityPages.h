#pragma once

#include "app/screens/Activity/ActivityPage.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace app {

// The page objects of the activity window by module name ("Activity_1"): each is made on its
// first use and then serves every showing of its types.
class ActivityPages {
 public:
  using Factory = std::function<std::unique_ptr<ActivityPage>()>;

  static ActivityPages& shared();

  void add(const std::string& module, Factory make) { factories_[module] = std::move(make); }
  // The page of a module; null when no page of that name is registered.
  ActivityPage* page(const std::string& module);

 private:
  std::map<std::string, Factory> factories_;
  std::map<std::string, std::unique_ptr<ActivityPage>> pages_;
};

}  // namespace app
