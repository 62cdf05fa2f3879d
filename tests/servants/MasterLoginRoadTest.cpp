// The earlier design's masters in the running client: the local server pushes them after the
// login, the master controller installed with the others fills the records, and a restart
// empties them before the next login fills them again.
#include "login/ClientDriver.h"

#include "app/application/Startup/GameLink.h"
#include "app/controllers/ModelsManager.h"
#include "app/roads/MyApp.h"
#include "app/roads/ServantServices.h"

#include <gtest/gtest.h>

namespace {

TEST(MasterLoginRoad, TheServersMastersReachTheClientAtEveryLogin) {
  logintest::ClientDriver driver;
  driver.startClient();
  ASSERT_TRUE(driver.logInTo("alice"));
  app::GameLink& link = driver.client().link();
  ASSERT_TRUE(driver.runUntil([&] { return link.masters().masters().size() == driver.game().masters().masters().size(); }));
  for (const auto& [id, held] : driver.game().masters().masters()) {
    const app::MasterInfo* mirrored = link.masters().master(id);
    ASSERT_NE(mirrored, nullptr) << "master " << id;
    EXPECT_EQ(mirrored->master_level, held.master_level());
    EXPECT_EQ(mirrored->master_star, held.master_star());
    EXPECT_EQ(mirrored->curse_star, held.curse_star());
  }
  EXPECT_EQ(app::ServantServices::current().masters, &link.masters()) << "the screens read the same records";

  // A master given while playing arrives as a new master.
  driver.game().masters().giveMaster(4, 1, [&](std::uint32_t, const google::protobuf::Message*) {});
  driver.client().myApp().restart();
  driver.settle();
  EXPECT_TRUE(driver.client().link().masters().masters().empty()) << "a restart starts from nothing";
  ASSERT_TRUE(driver.logInTo("alice"));
  ASSERT_TRUE(driver.runUntil([&] { return driver.client().link().masters().master(4) != nullptr; }));
}

TEST(MasterLoginRoad, TheRegistryKeepsTheEarlierControllersBesideItsOwn) {
  app::ModelsManager models;
  struct Earlier : app::Controller {
    std::string_view name() const override { return "MasterCtrl"; }
    void init() override { ++inits; }
    void clean() override { ++cleans; }
    int inits = 0, cleans = 0;
  };
  auto first = std::make_unique<Earlier>();
  Earlier* kept = first.get();
  EXPECT_TRUE(models.addOutside(std::move(first)));
  EXPECT_FALSE(models.addOutside(std::make_unique<Earlier>())) << "a name only once";
  models.init();
  models.clean();
  EXPECT_EQ(kept->inits, 1);
  EXPECT_EQ(kept->cleans, 1);
}

}  // namespace
