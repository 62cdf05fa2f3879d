/*
 * Runs the hot updater against a local file server, from the version check to the restarted
 * screen, after short checks of version order and progress texts. The fixture lays out a package
 * of version 1.0 and a download folder searched before it; serve() publishes a remote version, and
 * makeUpdater() builds an updater whose view writes its calls down as lines of text. A test calls
 * checkUpdate(), lets settle() poll until no request is pending, answers the waiting box with
 * answer() or ok(), and settles again if that started requests.
 */
#include "app/base/Language.h"
#include "app/base/TextFormat.h"
#include "app/records/HotUpdater/HotUpdater.h"
#include "app/records/HotUpdater/UpdaterTexts.h"
#include "app/records/HotUpdater/VersionOrder.h"

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/update/ArchiveUnpacker.h"
#include "engine/update/Md5.h"

#include "../engine/TempFolder.h"
#include "LocalFileServer.h"
#include "UpdateFixtures.h"
#include "ZipFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using updatetest::LocalFileServer;
using updatetest::manifestOf;
using updatetest::readText;

TEST(VersionOrder, RemoteIsNewerPartByPartAsNumbers) {
  struct Case {
    const char* local;
    const char* remote;
    bool newer;
  };
  // Parts count as numbers, so 10 beats 9 where text order would not. A longer version with a
  // further 1 is newer (1.0 to 1.0.1), and a part that is no number ranks below 1 (1.x to 1.1).
  const Case cases[] = {
      {"1.0.9", "1.0.10", true}, {"1.0.0", "1.0.0", false}, {"1.1.0", "1.0.9", false}, {"1.0", "1.0.1", true},
      {"1.0.1", "1.0", false},   {"1.x", "1.1", true},      {"2", "10", true},          {"1.0.0", "1.0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::remoteVersionIsNewer(c.local, c.remote), c.newer) << c.local << " -> " << c.remote;
  }
}

TEST(UpdaterTexts, SizesProgressAndLight) {
  struct Case {
    std::uint64_t bytes;
    double number;
    const char* unit;
  };
  // A limit still belongs to the smaller unit: exactly 1024 bytes stay bytes and exactly 1024 KB
  // stay KB. Above that the unit changes, so 1536 * 1024 bytes become 1.5 MB.
  const Case cases[] = {{1024, 1024, "bytes"}, {1024 * 1024, 1024, "KB"}, {1536 * 1024, 1.5, "MB"}, {0, 0, "bytes"}};
  for (const Case& c : cases) {
    app::SizeText size = app::sizeText(c.bytes);
    EXPECT_DOUBLE_EQ(size.number, c.number) << c.bytes;
    EXPECT_EQ(size.unit, c.unit) << c.bytes;
  }
  EXPECT_EQ(app::UpdaterTexts::progress(37, 1536 * 1024, 4 * 1024 * 1024), "37%,size:1.50MB/4.00MB");
  EXPECT_NEAR(app::lightPosition(37), -109.59, 1e-9);
}

// Records what the updater shows; boxes wait for the test to answer them.
struct FakeView : app::HotUpdaterView {
  std::vector<std::string> lines;
  // One callback of each kind is kept: a second alert leaves its own line but replaces the
  // callback of the first.
  std::function<void()> pendingOk;
  std::function<void(bool)> pendingAnswer;
  std::vector<double> bar;

  void alert(const std::string& title, const std::string& text, std::function<void()> onOk) override {
    lines.push_back("alert " + title + " | " + text);
    pendingOk = std::move(onOk);
  }
  void ask(const std::string& title, const std::string& text, std::function<void(bool)> onAnswer) override {
    lines.push_back("ask " + title + " | " + text);
    pendingAnswer = std::move(onAnswer);
  }
  void ensureUpdatePanel() override { lines.push_back("panel"); }
  void showProgress(double percent, const std::string& text) override {
    bar.push_back(percent);
    lines.push_back("progress " + text);
  }
  // Leaves no line, so the lists the tests compare stay free of light moves.
  void placeLight(double) override {}
  void showUpdateButton(bool visible) override { lines.push_back(visible ? "button shown" : "button hidden"); }
  void enterGame() override { lines.push_back("enter game"); }
  void enterUpdateScreen() override { lines.push_back("enter update screen"); }

  // The callback is taken out before it runs, because it may open another box and store a new one,
  // which must survive. With no question waiting, the empty function throws and the test fails;
  // ok() does nothing in that case.
  void answer(bool yes) { std::exchange(pendingAnswer, {})(yes); }
  void ok() {
    if (auto fn = std::exchange(pendingOk, {})) fn();
  }
  bool saw(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  // Empties the record as well, so the next look holds just what came after this one.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class HotUpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(language.load(readText(fs::path(PET_SOURCE_DIR) / "res/texts/Language.json"), &error)) << error;
    temp.write("package/project.manifest", manifestOf("1.0", {{"a.txt", "old a"}}));
    temp.write("package/a.txt", "old a");
    // The order matters: the download folder comes first, so an updated file hides the packaged
    // one of the same name.
    files.setSearchPaths({temp / "download/", temp / "package/"});
  }

  // The manifest is made from the same contents that are served, so digests and sizes agree. A
  // test that wants them to differ puts another body at the path afterwards.
  void serve(const std::string& version, const std::map<std::string, std::string>& assets,
             const std::set<std::string>& archives = {}) {
    server.put("/version.manifest", nlohmann::json{{"version", version}}.dump());
    server.put("/project.manifest", manifestOf(version, assets, archives));
    for (const auto& [name, content] : assets) server.put("/" + name, content);
  }

  std::unique_ptr<app::HotUpdater> makeUpdater() {
    // The last value is the client version that error texts end with, as in "c version:<4>".
    app::HotUpdaterSetup setup{files, http, language, temp / "download", server.url("/"), 4};
    app::HotUpdaterHooks hooks;
    // Written into the view's own list, so that a test can check where the reload falls among the
    // view's calls. Reported errors go to a separate list.
    hooks.fullReload = [this] { view.lines.push_back("reload"); };
    hooks.reportError = [this](const std::string& text) { reports.push_back(text); };
    auto updater = std::make_unique<app::HotUpdater>(view, std::move(setup), std::move(hooks));
    // This step can already open a box, as it does when there is no local manifest.
    updater->initHotUpdateManager();
    return updater;
  }

  // An answer's callback may start the next request, so a count of 0 means that the whole chain
  // has ended. The assertion leaves this helper alone: after a time-out the test is marked failed
  // but carries on.
  void settle() { ASSERT_TRUE(updatetest::pollUntil(http, [&] { return http.pendingCount() == 0; })); }

  const std::string& text(const char* key) { return language.text("updater", key); }

  app::Language language;
  TempFolder temp;
  engine::FileUtils files;
  engine::HttpClient http;
  LocalFileServer server;
  FakeView view;
  std::vector<std::string> reports;
};

TEST_F(HotUpdaterTest, OneChangedAssetIsAskedForDownloadedAndTheScreenStartsAfresh) {
  serve("1.1", {{"a.txt", "new a"}});
  auto updater = makeUpdater();
  updater->checkUpdate();
  settle();
  // The question names the size to fetch: "new a" is 5 bytes.
  ASSERT_EQ(view.take(), std::vector<std::string>{"ask " + text("title_need_update") + " | " +
                                                  app::fillText(text("need_update"), {5.0, std::string("bytes")})});
  view.answer(true);
  settle();
  auto lines = view.take();
  EXPECT_EQ(lines.front(), "panel");
  EXPECT_EQ(lines[1], "button hidden");
  // The number of progress lines in between is not fixed, so the list is checked from both ends.
  EXPECT_EQ(lines[lines.size() - 2], "reload");
  EXPECT_EQ(lines.back(), "enter update screen");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "progress 100%,size:5.00bytes/5.00bytes"), lines.end());
  EXPECT_EQ(readText(temp.path / "download/a.txt"), "new a");
  EXPECT_EQ(files.readFile("a.txt").value_or(""), "new a") << "the download shadows the package";

  // The fresh screen finds the client up to date and goes on to login.
  updater = makeUpdater();
  updater->checkUpdate();
  settle();
  // The reload comes before login even when nothing was fetched.
  EXPECT_EQ(view.take(), (std::vector<std::string>{"reload", "enter game"}));
}

TEST_F(HotUpdaterTest, SameDigestsUnderANewVersionGoStraightToLogin) {
  // The content equals the packaged file's, so the digests match and there is nothing to download,
  // although 1.1 is newer than 1.0.
  serve("1.1", {{"a.txt", "old a"}});
  auto updater = makeUpdater();
  updater->checkUpdate();
  settle();
  EXPECT_EQ(view.take(), (std::vector<std::string>{"reload", "enter game"}));
}

TEST_F(HotUpdaterTest, TamperedAssetIsReportedRefusedAndTheButtonAsksAgainWithoutFetching) {
  serve("1.1", {{"a.txt", "new a"}});
  server.put("/a.txt", "bad a");  // the declared size, another digest
  auto updater = makeUpdater();
  updater->checkUpdate();
  settle();
  view.answer(true);
  settle();

  const std::string error = "a.txt,digest does not match the manifest,c version:<4>";
  // Two boxes are expected: one with the file, the reason and the client version, whose text is
  // also reported, and one that names the file with the words for a failed download.
  EXPECT_TRUE(view.saw("alert " + text("title_fail") + " | " + error));
  EXPECT_TRUE(view.saw("alert " + text("title_fail") + " | a.txt" + text("msg_download_err")));
  EXPECT_EQ(view.lines.back(), "button shown");
  EXPECT_EQ(reports, std::vector<std::string>{error});
  EXPECT_FALSE(view.saw("reload"));
  EXPECT_EQ(files.readFile("a.txt").value_or(""), "old a") << "the packaged file still counts";

  // Emptied so that front() below is the answer to the button and not an older line.
  view.take();
  updater->checkUpdate();  // the update button
  // rfind from position 0 that returns 0 is a test for the beginning of the line; the size after
  // the title is left open.
  EXPECT_EQ(view.take().front().rfind("ask " + text("title_need_update"), 0), 0u);
  // One request over both checks: the second one works from the manifest already fetched, which is
  // why no settle() is needed before its question.
  EXPECT_EQ(server.requests("/project.manifest"), 1);
}

TEST_F(HotUpdaterTest, NoToTheSizeQuestionLeavesTheButton) {
  serve("1.1", {{"a.txt", "new a"}});
  auto updater = makeUpdater();
  updater->checkUpdate();
  settle();
  view.take();
  view.answer(false);
  // Refusing starts no request, so these lines are there at once, without settle().
  EXPECT_EQ(view.take(), (std::vector<std::string>{"panel", "button shown"}));
  EXPECT_EQ(server.requests("/a.txt"), 0);
}

TEST_F(HotUpdaterTest, RemoteManifestFailureRetriesFromItsBox) {
  auto updater = makeUpdater();  // nothing served yet
  updater->checkUpdate();
  settle();
  EXPECT_EQ(view.take(), std::vector<std::string>{"alert " + text("title_fail") + " | " + text("remote_Manifest_fail")});

  serve("1.1", {{"a.txt", "new a"}});
  // Closing the box starts the check again in the same updater; with the files served by now, it
  // gets as far as the size question.
  view.ok();
  settle();
  EXPECT_EQ(view.take().front().rfind("ask " + text("title_need_update"), 0), 0u);
}

// Two sizes of 2^63 bytes sum to 0: the manifest is refused when read, so the client neither
// enters the game on the old version nor asks about a size it cannot know.
TEST_F(HotUpdaterTest, AManifestWhoseSizesWrapIsRefusedWithItsBox) {
  serve("1.1", {{"a.txt", "new a"}});
  const std::string digest = engine::md5Hex("new a");
  // Replaces just the project manifest: the version file from serve() still offers 1.1, so the
  // client goes on to read this one.
  server.put("/project.manifest", nlohmann::json{{"version", "1.1"},
                                                 {"assets",
                                                  {{"a.txt", {{"md5", digest}, {"bytes", std::uint64_t{1} << 63}}},
                                                   {"b.txt", {{"md5", digest}, {"bytes", std::uint64_t{1} << 63}}}}}}
                                      .dump());
  auto updater = makeUpdater();
  updater->checkUpdate();
  settle();
  EXPECT_EQ(view.take(), std::vector<std::string>{"alert " + text("title_fail") + " | " + text("remote_Manifest_fail")});
  EXPECT_EQ(files.readFile("a.txt").value_or(""), "old a");
}

TEST_F(HotUpdaterTest, ArchiveUnpackingShowsItsCount) {
  const std::string zip = updatetest::makeZip({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}}, temp.path / "s.zip");
  serve("1.1", {{"pack.zip", zip}}, {"pack.zip"});
  auto updater = makeUpdater();
  updater->checkUpdate();
  settle();
  view.answer(true);
  settle();
  EXPECT_TRUE(view.saw("progress " + text("decompressing") + ":1/4"));
  // Four entries, so the first one unpacked stands at 1/4, or 25 percent.
  EXPECT_NE(std::find(view.bar.begin(), view.bar.end(), 25.0), view.bar.end());
  EXPECT_EQ(readText(temp.path / "download/4"), "d");
}

// An asset, plain or an archive while it unpacks, that cannot be written for want of room is an
// updating error that says so in the player's words, not a failed download or unpacking; the
// closing box keeps its words.
TEST_F(HotUpdaterTest, AnAssetWithoutRoomIsAnUpdatingErrorSayingSo) {
  const std::string zip = updatetest::makeZip({{"1", "a"}, {"2", "b"}}, temp.path / "s.zip");
  for (const char* asset : {"a.txt", "pack.zip"}) {
    SCOPED_TRACE(asset);
    // Both rounds share the folder, so what the first one left there must not count as downloaded
    // in the second.
    fs::remove_all(temp.path / "download");
    // The archive list is the same in both rounds; a.txt is not in it and is served as a plain
    // file.
    serve("1.1", {{asset, std::string(asset) == "a.txt" ? "new a" : zip}}, {"pack.zip"});
    auto updater = makeUpdater();
    updater->checkUpdate();
    settle();
    // The plain asset as it is fetched; the archive's entries as it unpacks.
    engine::setWriteFaultForTesting([](const fs::path& target) {
      // An archive's entry is known by its folder, whose name starts with the staging prefix, and
      // the plain asset by the name of its partial file. Other files give 0, no error, and are
      // written as usual.
      const bool entry = target.parent_path().filename().string().starts_with(engine::kStagingPrefix);
      return target.filename() == ".a.txt.part" || entry ? ENOSPC : 0;
    });
    view.answer(true);
    settle();
    // The fault holds for the whole program, so it is lifted before the checks and before the next
    // round fetches its manifests.
    engine::setWriteFaultForTesting({});
    const std::string error = std::string(asset) + "," + text("msg_no_room") + ",c version:<4>";
    EXPECT_TRUE(view.saw("alert " + text("title_fail") + " | " + error)) << ::testing::PrintToString(view.lines);
    EXPECT_TRUE(view.saw("alert " + text("title_fail") + " | " + asset + text("msg_download_err")));
    EXPECT_FALSE(view.saw("alert " + text("title_fail") + " | " + asset + text("msg_unzip_err")));
    view.take();
  }
}

TEST_F(HotUpdaterTest, BrokenDownloadedManifestFallsBackToThePackagedOne) {
  // This folder is searched first, so the updater meets the cut-off file before the good one. The
  // served asset equals the packaged one, so falling back to the packaged manifest leads straight
  // to login.
  temp.write("download/project.manifest", "{ cut off");
  serve("1.1", {{"a.txt", "old a"}});
  auto updater = makeUpdater();
  ASSERT_TRUE(updater->isSetUp());
  updater->checkUpdate();
  settle();
  EXPECT_EQ(view.take(), (std::vector<std::string>{"reload", "enter game"}));
}

// The player's confirm after a failed setup is answered with the reason again and a warning in
// the log: the notice is gone by then, and a screen left empty would wait for ever.
TEST_F(HotUpdaterTest, WithoutALocalManifestABoxShowsAndTheCheckSaysItAgain) {
  // No manifest was downloaded either, so neither search folder holds one now.
  fs::remove(temp.path / "package/project.manifest");
  std::vector<std::string> warnings;
  engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  auto updater = makeUpdater();
  EXPECT_FALSE(updater->isSetUp());
  const std::string box = "alert " + text("title_fail") + " | " + text("no_loacl_Manifest");
  EXPECT_EQ(view.take(), std::vector<std::string>{box});
  updater->checkUpdate();
  // The sink refers to the local list of warnings and must not outlive this test.
  engine::setLogSink({});
  EXPECT_EQ(view.take(), std::vector<std::string>{box});
  EXPECT_EQ(warnings, std::vector<std::string>{"update check refused: the update manager has no local manifest"});
  // The refused check must not have sent a request.
  EXPECT_EQ(http.pendingCount(), 0u);
}

}  // namespace
