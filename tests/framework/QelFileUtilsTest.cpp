/*
 * Covers version comparison, the start-up removal of outdated downloads, and small file and cache
 * records. Each fixture test works on a temporary tree with a read-only style package folder and a
 * writable folder, both wired into its own FileUtils object. Clean-up compares the manifest
 * version in the downloads with the one in the package and removes the whole download folder when
 * the package is newer.
 */
#include "app/base/QelFileUtils.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class QelFileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep parallel runs and neighbouring tests out of
    // each other's folders.
    root = fs::temp_directory_path() / ("qelfiles-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A crashed run with the same name could have left files behind, and these would change what
    // the clean-up finds.
    fs::remove_all(root);
    fs::create_directories(root / "package" / "res");
    fs::create_directories(root / "writable");
    files.setResourceRoot((root / "package").string());
    files.setWritablePath((root / "writable").string());
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void manifests(const std::string& downloaded, const std::string& packaged) {
    write(root / "writable" / "QELdownloaded" / "project.manifest", R"({"version": ")" + downloaded + R"("})");
    // A file beside the manifest shows whether clean-up takes the whole folder or only the
    // manifest.
    write(root / "writable" / "QELdownloaded" / "src" / "old.txt", "old");
    write(root / "package" / "res" / "project.manifest", R"({"version": ")" + packaged + R"("})");
  }
  bool downloadsKept() const { return fs::exists(root / "writable" / "QELdownloaded" / "project.manifest"); }

  fs::path root;
  engine::FileUtils files;
};

TEST(VersionCompare, PackageNewerAtTheFirstDifferingPositionOverTheLongerVersion) {
  struct Case {
    const char* downloaded;
    const char* packaged;
    bool newer;
  };
  // Positions are compared as numbers, so 10 is newer than 9 and than 2, which plain text order
  // would get wrong. A missing position counts as zero: "1.0" is older than "1.0.1" but equal to
  // "1.0.0". A position that is no number, as in "1.x", ranks below 1.
  const Case cases[] = {{"1.0.9", "1.0.10", true}, {"1.0.10", "1.0.10", false}, {"1.1.0", "1.0.9", false},
                        {"1.0", "1.0.1", true},    {"1.x", "1.1", true},        {"2", "10", true},
                        {"", "1", true},          {"1.0.1", "1.0", false},     {"1.0", "1.0.0", false}};
  for (const auto& c : cases) EXPECT_EQ(app::packageIsNewer(c.downloaded, c.packaged), c.newer) << c.downloaded;
}

TEST_F(QelFileUtilsTest, StartUpCleanUpDropsOlderDownloadsOnly) {
  app::QelFileUtils qel(files);
  manifests("1.0.9", "1.0.10");
  qel.deleteOldFiles();
  EXPECT_FALSE(fs::exists(root / "writable" / "QELdownloaded"));

  // Equal versions keep the downloads; only a strictly newer package removes them.
  manifests("1.0.10", "1.0.10");
  qel.deleteOldFiles();
  EXPECT_TRUE(downloadsKept());

  write(root / "writable" / "QELdownloaded" / "project.manifest", "{broken");
  qel.deleteOldFiles();  // unreadable: nothing says how old these files are, so they go
  EXPECT_FALSE(fs::exists(root / "writable" / "QELdownloaded"));

  manifests("1.0.10", "1.0.10");
  // Without a manifest the clean-up stops early, so the remaining file stays even though the
  // folder exists.
  fs::remove(root / "writable" / "QELdownloaded" / "project.manifest");
  qel.deleteOldFiles();  // nothing downloaded: nothing read or deleted
  EXPECT_TRUE(fs::exists(root / "writable" / "QELdownloaded" / "src" / "old.txt"));
}

TEST_F(QelFileUtilsTest, FilesAndCacheRecords) {
  app::QelFileUtils qel(files);
  // writablePath() already ends in a separator although SetUp passes none, so the folder name is
  // appended directly.
  EXPECT_EQ(qel.getDownloadPath(), files.writablePath() + "QELdownloaded");
  EXPECT_EQ(qel.getActivityPath(), qel.getDownloadPath() + "/activity");
  // The activity folder was not created by the fixture, so writing has to create the missing
  // parent folders.
  ASSERT_TRUE(qel.writeFile("ClientActivity3.json", qel.getActivityPath(), "{}"));
  EXPECT_EQ(qel.readFile(qel.getActivityPath() + "/ClientActivity3.json"), "{}");
  EXPECT_EQ(qel.readFile(qel.getActivityPath() + "/missing.json"), "");

  // A record that was never written reads as empty, the same answer as for a damaged one below, so
  // callers have one case to handle.
  EXPECT_TRUE(qel.readCache("team_data").empty());
  nlohmann::json record = {{"team_datas", nlohmann::json::array({{{"pos", 1}, {"hero", 6001}}})}};
  ASSERT_TRUE(qel.writeCache(record, "team_data"));
  EXPECT_EQ(qel.readCache("team_data"), record);
  // Overwrites the valid record with cut-off JSON; reading must swallow the parse error and not
  // return the earlier content.
  write(fs::path(qel.getCachePath()) / "team_data", "[1,2");
  EXPECT_TRUE(qel.readCache("team_data").empty());
}

}  // namespace
