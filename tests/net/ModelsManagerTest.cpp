// The registry keeps its fixed order whatever order the controllers are built in.
#include "app/controllers/ModelsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs each call into one list shared by several controllers, so the order between them can be
// read afterwards. The list is held by reference and must outlive the probe.
class Probe : public app::Controller {
 public:
  Probe(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
  std::string_view name() const override { return name_; }
  void init() override { calls_.push_back("init " + name_); }
  void clean() override { calls_.push_back("clean " + name_); }

 private:
  std::string name_;
  std::vector<std::string>& calls_;
};

}  // namespace

TEST(ModelsManager, InitAndCleanVisitTheRegistryOrder) {
  std::vector<std::string> calls;
  // Declared after `calls`, so it is destroyed first, while the list its probes refer to still
  // exists.
  app::ModelsManager models;
  // TeamCtrl goes in first but is expected last, so a manager that simply kept the order of adding
  // would fail below.
  for (const char* name : {"TeamCtrl", "LoginCtrl", "PlayerCtrl", "HeroCtrl"})
    EXPECT_TRUE(models.add(std::make_unique<Probe>(name, calls)));
  EXPECT_FALSE(models.add(std::make_unique<Probe>("HeroCtrl", calls)));   // twice
  EXPECT_FALSE(models.add(std::make_unique<Probe>("WorldBossCtrl", calls)));  // outside the registry
  models.init();
  models.clean();
  EXPECT_EQ(calls, (std::vector<std::string>{"init LoginCtrl", "init HeroCtrl", "init PlayerCtrl", "init TeamCtrl",
                                             "clean LoginCtrl", "clean HeroCtrl", "clean PlayerCtrl",
                                             "clean TeamCtrl"}));
}
