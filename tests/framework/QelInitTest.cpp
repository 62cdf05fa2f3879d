/*
 * Starts and stops the whole set of global services and checks their order and lifetime. The
 * fixture owns the platform objects that run() receives, such as files, storage and audio, and
 * reads effects back from them afterwards. A second run replaces the services of the first, and
 * shutdown makes the global accessors throw. Extra services can be provided by name before a run,
 * and they are then built at fixed places in the order.
 */
#include "app/base/DeviceClock.h"
#include "app/base/GlobalSchedulerHelper.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

class QelInitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    dir = std::filesystem::temp_directory_path() / ("qelinit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Uses the real package files from the source tree, while everything written goes to the
    // temporary folder.
    files.setResourceRoot(testsupport::sourceDir());
    files.setSearchPaths({"res/"});
    files.setWritablePath(dir.string());
    storage = std::make_unique<engine::KeyValueStore>((dir / "store.json").string());
  }
  void TearDown() override {
    // Services must go first: they were built on the fixture's storage and audio, which are
    // destroyed after TearDown.
    app::QelInit::shutdown();
    engine::Director::instance().reset();
    std::filesystem::remove_all(dir);
  }
  app::Platform platform() {
    // The clock is fixed at one instant with a zone offset of 0, so results do not depend on when
    // or where the test runs.
    return {files, *storage, http, audio, std::make_shared<app::FixedZoneClock>(1700000000, 0)};
  }

  std::filesystem::path dir;
  engine::FileUtils files;
  std::unique_ptr<engine::KeyValueStore> storage;
  engine::HttpClient http;
  engine::NullAudioEngine audio;
};

TEST_F(QelInitTest, RunBuildsEveryServiceFromThePackagedFiles) {
  app::QelInit::run(platform(), app::QelInit::readSettings(files));
  EXPECT_EQ(app::global::info().login_digest_key.size(), 13u);
  EXPECT_EQ(app::global::Language().text("updater", "title_fail"), "更新失敗");
  // Read from the fixture's own audio object, which shows that the services act on the objects
  // passed in and not on copies.
  EXPECT_EQ(audio.musicPath(), "sound/UI/Music_title.mp3");  // the sound starts with the title track
}

TEST_F(QelInitTest, ASecondRunReplacesServicesAndCancelsTheOldTimers) {
  app::QelInit::run(platform(), {});
  int ticks = 0;
  // The timer is listed in the first run's registry, so replacing that registry has to cancel it.
  app::global::GlobalSchedulerHelper().addOneHandler(engine::scheduler().every(1.f, [&](float) { ++ticks; }));
  int target = 0;
  app::global::QelEventCenter().RegisterEvent("e", &target, [] {});
  app::QelInit::run(platform(), {});
  // 180 frames are three seconds, enough for three callbacks if the old timer had survived.
  for (int i = 0; i < 180; ++i) engine::Director::instance().tick(1.f / 60);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(app::global::QelEventCenter().hasEvent("e"));
  app::QelInit::shutdown();
  // After shutdown an accessor throws and does not hand out a dangling reference or build a new
  // service.
  EXPECT_THROW(app::global::Language(), std::logic_error);
}

}  // namespace

namespace {

// Writes "+name" when built and "-name" when destroyed, so one journal shows both orders. It must
// not outlive the journal it points to.
struct Recorder {
  std::vector<std::string>* journal;
  std::string name;
  Recorder(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) { journal->push_back("+" + name); }
  ~Recorder() { journal->push_back("-" + name); }
};

TEST_F(QelInitTest, ProvidedServicesAreBuiltAtTheirPlaceAndTornDownInReverse) {
  std::vector<std::string> journal;
  auto recorder = [&](const char* name) {
    // The journal is captured by reference and the name as a pointer to a literal. The services
    // must therefore be shut down before this test returns.
    return [&journal, name](const app::Platform&) { return std::make_shared<Recorder>(&journal, name); };
  };
  // Names that belong to the framework and names it does not know are both refused, so only the
  // two calls below register anything.
  EXPECT_FALSE(app::QelInit::provide("Language", recorder("x")));  // the framework's own
  EXPECT_FALSE(app::QelInit::provide("NoSuchService", recorder("x")));
  ASSERT_TRUE(app::QelInit::provide("DyDataManager", recorder("DyDataManager")));
  ASSERT_TRUE(app::QelInit::provide("ConfigData", recorder("ConfigData")));
  app::QelInit::run(platform(), {});
  const auto created = app::QelInit::created();
  // Gives the position in creation order. A name that is not there gives created.size(), which is
  // larger than any real position.
  const auto at = [&](const char* name) { return std::find(created.begin(), created.end(), name) - created.begin(); };
  EXPECT_LT(at("QelEventCenter"), at("ConfigData"));
  EXPECT_LT(at("ConfigData"), at("IconPath"));
  EXPECT_LT(at("ServerTime"), at("DyDataManager"));
  EXPECT_LT(at("DyDataManager"), at("QelSound"));
  EXPECT_NE(app::QelInit::find<Recorder>("ConfigData"), nullptr);
  // Shut down here and not left to TearDown, because the journal is a local and its "-" entries
  // are checked next.
  app::QelInit::shutdown();
  EXPECT_EQ(journal, (std::vector<std::string>{"+ConfigData", "+DyDataManager", "-DyDataManager", "-ConfigData"}));
  // The registrations are static and their lambdas refer to the local journal, so they must not
  // stay for a later run.
  app::QelInit::clearProvided();
}

}  // namespace
