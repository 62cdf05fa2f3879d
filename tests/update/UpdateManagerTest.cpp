/*
 * Tests the update manager, the archive unpacker, the manifest parser and the version switch on
 * real files in a temporary folder. A packaged manifest describes the old version and a local
 * server offers the new one; a manager downloads the remote manifest, fetches the assets that
 * differ, keeps them aside and then switches them live together. The manager fixture collects
 * events while the HTTP client is polled, and the tests compare those events with the files on
 * disk. Most failure cases check that the old files stay. The last fixture adds a live old version
 * with an archive, to refuse or stop a switch at different points.
 */
#include "engine/update/UpdateManager.h"

#include "engine/platform/AtomicFile.h"
#include "engine/update/ArchiveUnpacker.h"
#include "engine/update/Md5.h"
#include "engine/update/VersionSwitch.h"

#include "../engine/TempFolder.h"
#include "LocalFileServer.h"
#include "UpdateFixtures.h"
#include "ZipFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using engine::AssetFailure;
using engine::UpdateEvent;
using engine::UpdateEventCode;
using engine::UpdateManager;
using updatetest::LocalFileServer;
using updatetest::makeZip;
using updatetest::manifestOf;
using updatetest::readText;
using updatetest::ZipEntry;

// Searches every folder below `folder`, which must exist, for half downloads, known by the ending
// ".part".
std::vector<std::string> leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename().string().ends_with(".part")) names.push_back(entry.path().string());
  }
  return names;
}

// A package with a manifest of two assets, a download folder beside it and a server that
// offers version 1.1 of the same files.
class UpdateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Against this package the server's 1.1 has one asset changed (a.txt), one the same (b.txt)
    // and one new (c/new.txt), so exactly two assets need fetching.
    temp.write("package/project.manifest", manifestOf("1.0", {{"a.txt", "old a"}, {"b.txt", "same b"}}));
    storage = temp.path / "download";
    fs::create_directories(storage);
    // Lies beside the download folder as a target for names that try to leave it; it must stay
    // empty.
    fs::create_directories(temp.path / "outside");
    serve("1.1", {{"a.txt", "new a"}, {"b.txt", "same b"}, {"c/new.txt", "new c"}});
  }

  // Publishes a version: the short version file, the full manifest and each asset under its own
  // name. The digests come from the contents given here, so a test makes a bad download by putting
  // another body at a path afterwards. Paths served earlier and not named again stay served.
  void serve(const std::string& version, const std::map<std::string, std::string>& assets,
             const std::set<std::string>& archives = {}) {
    server.put("/version.manifest", nlohmann::json{{"version", version}}.dump());
    server.put("/project.manifest", manifestOf(version, assets, archives));
    for (const auto& [name, content] : assets) server.put("/" + name, content);
  }

  std::unique_ptr<UpdateManager> makeManager(const std::function<void(UpdateManager::Options&)>& tune = {}) {
    UpdateManager::Options options;
    options.localManifestPath = temp / "package/project.manifest";
    options.storagePath = storage;
    // Any difference counts as newer, whichever way it goes; equal versions mean up to date.
    options.remoteIsNewer = [](std::string_view local, std::string_view remote) { return local != remote; };
    // Runs after the defaults are filled in and before the manager is built, so a test can
    // override any of them.
    if (tune) tune(options);
    auto manager = std::make_unique<UpdateManager>(http, options);
    manager->setRemoteManifestUrl(server.url("/"));
    manager->setListener([this](const UpdateEvent& e) { events.push_back(e); });
    return manager;
  }

  // Runs one call of the manager until it is no longer busy.
  template <typename Call>
  void run(UpdateManager& manager, Call call) {
    // Events are dropped before each call, so afterwards `events` holds just what this call
    // caused. Pointers returned earlier by find() no longer hold after this.
    events.clear();
    call(manager);
    ASSERT_TRUE(updatetest::pollUntil(http, [&] { return http.pendingCount() == 0; }));
  }

  // Skips the version check. As run() clears the events each time, what remains afterwards comes
  // from update() alone.
  void updateFully(UpdateManager& manager) {
    run(manager, [](UpdateManager& m) { m.downloadManifest(); });
    run(manager, [](UpdateManager& m) { m.update(); });
  }

  // Leaves out progress and unpacking events unless asked, so that a test can compare the list of
  // outcomes exactly.
  std::vector<UpdateEventCode> codes(bool withProgress = false) const {
    std::vector<UpdateEventCode> list;
    for (const UpdateEvent& e : events) {
      if (withProgress || (e.code != UpdateEventCode::Progress && e.code != UpdateEventCode::Decompressing))
        list.push_back(e.code);
    }
    return list;
  }
  // Gives the first event with the code, or null. The pointer leads into `events`, so it holds
  // only until that list changes.
  const UpdateEvent* find(UpdateEventCode code) const {
    for (const UpdateEvent& e : events) {
      if (e.code == code) return &e;
    }
    return nullptr;
  }

  TempFolder temp;
  fs::path storage;
  LocalFileServer server;
  engine::HttpClient http;
  std::vector<UpdateEvent> events;
};

TEST_F(UpdateManagerTest, ChangedAndNewAssetsAreInstalledAndTheRemoteManifestBecomesLocal) {
  auto manager = makeManager();
  ASSERT_TRUE(manager->isLocalManifestLoaded());
  run(*manager, [](UpdateManager& m) { m.checkUpdate(); });
  EXPECT_EQ(codes(), std::vector{UpdateEventCode::NewVersionFound});
  // The file holds the server's bytes as sent, which is why the text is compared exactly.
  EXPECT_EQ(readText(storage / "version.manifest"), R"({"version":"1.1"})");

  run(*manager, [](UpdateManager& m) { m.downloadManifest(); });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].assetId, engine::kManifestFileId);
  // The downloaded manifest waits under a temporary name; it becomes the local one only when the
  // update finishes.
  EXPECT_TRUE(fs::exists(storage / "project.manifest.temp"));

  run(*manager, [](UpdateManager& m) { m.update(); });
  EXPECT_EQ(codes(), (std::vector{UpdateEventCode::AssetUpdated, UpdateEventCode::AssetUpdated,
                                  UpdateEventCode::UpdateFinished}));
  EXPECT_EQ(readText(storage / "a.txt"), "new a");
  EXPECT_EQ(readText(storage / "c/new.txt"), "new c");
  EXPECT_EQ(server.requests("/b.txt"), 0) << "an unchanged asset is not fetched";
  EXPECT_FALSE(fs::exists(storage / "project.manifest.temp"));
  EXPECT_TRUE(leftovers(storage).empty());

  const UpdateEvent* last = nullptr;
  for (const UpdateEvent& e : events) {
    if (e.code == UpdateEventCode::Progress) last = &e;
  }
  // Only the last progress event is looked at, since how many come before it depends on how the
  // data arrives.
  ASSERT_NE(last, nullptr);
  EXPECT_DOUBLE_EQ(last->percent, 100);
  EXPECT_EQ(last->totalBytes, std::string("new a").size() + std::string("new c").size());

  // The next start reads the downloaded manifest and finds nothing newer.
  auto next = makeManager();
  // A new manager prefers the manifest in the download folder to the packaged one, which still
  // says 1.0.
  EXPECT_EQ(next->localManifest()->version, "1.1");
  run(*next, [](UpdateManager& m) { m.checkUpdate(); });
  EXPECT_EQ(codes(), std::vector{UpdateEventCode::AlreadyUpToDate});
}

TEST_F(UpdateManagerTest, TamperedAssetIsRefusedOldFileStaysAndARetryFetchesOnlyIt) {
  temp.write("download/a.txt", "old a");
  auto manager = makeManager();
  // Both bodies are 5 bytes long, so the size check cannot catch this one and the digest has to.
  server.put("/a.txt", "bad a");  // the declared size, another digest
  updateFully(*manager);

  const UpdateEvent* error = find(UpdateEventCode::UpdatingError);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->assetId, "a.txt");
  EXPECT_EQ(error->failure, AssetFailure::Digest);
  ASSERT_NE(find(UpdateEventCode::UpdateFailed), nullptr);
  EXPECT_EQ(find(UpdateEventCode::UpdateFailed)->assetId, "a.txt");
  EXPECT_EQ(readText(storage / "a.txt"), "old a");
  EXPECT_FALSE(fs::exists(storage / "c/new.txt")) << "the sound asset waits aside, not live";
  EXPECT_TRUE(leftovers(storage).empty());
  EXPECT_EQ(manager->localManifest()->version, "1.0") << "a failed update keeps the old version";

  // The retry comes after a restart: what passed was kept aside on disk.
  server.put("/a.txt", "new a");
  auto restarted = makeManager();
  updateFully(*restarted);
  // Just one asset is reported this time: c/new.txt was taken from what the first manager kept
  // aside.
  EXPECT_EQ(codes(), (std::vector{UpdateEventCode::AssetUpdated, UpdateEventCode::UpdateFinished}));
  EXPECT_EQ(server.requests("/c/new.txt"), 1) << "what passed is not fetched again";
  EXPECT_EQ(readText(storage / "a.txt"), "new a");
  EXPECT_EQ(readText(storage / "c/new.txt"), "new c");
  // The folder for kept assets goes once the update has succeeded.
  EXPECT_FALSE(fs::exists(storage / engine::KeptAside::kFolderName));
}

TEST_F(UpdateManagerTest, InterruptedDownloadLeavesNoPartialFile) {
  temp.write("download/a.txt", "old a");
  auto manager = makeManager();
  // The length announced is 5 bytes but only 2 are sent before the link drops, so this counts as a
  // failed download and never as a wrong digest.
  server.cutShort("/a.txt", "new a");
  updateFully(*manager);

  ASSERT_NE(find(UpdateEventCode::UpdatingError), nullptr);
  EXPECT_EQ(find(UpdateEventCode::UpdatingError)->failure, AssetFailure::Download);
  EXPECT_EQ(readText(storage / "a.txt"), "old a");
  EXPECT_TRUE(leftovers(storage).empty());
}

TEST_F(UpdateManagerTest, NamesOutsideTheDownloadFolderAreFailedAssetsAndWriteNothing) {
  fs::create_symlink(temp.path / "outside", storage / "link");
  // Seen from the download folder, these lead two folders up, into `outside`, to an absolute
  // place, one folder up after a detour through "sub", and into `outside` through a symbolic link.
  // The last one has no ".." in it, so checking the text of the name is not enough.
  const std::vector<std::string> badNames = {"../../x", "../outside/x", "/" + (temp / "outside/abs"), "sub/../../x",
                                             "link/x"};
  std::map<std::string, std::string> assets = {{"a.txt", "new a"}};
  for (const std::string& name : badNames) assets[name] = "bad";
  serve("1.1", assets);
  auto manager = makeManager();
  updateFully(*manager);

  std::set<std::string> refused;
  for (const UpdateEvent& e : events) {
    if (e.code == UpdateEventCode::UpdatingError && e.failure == AssetFailure::BadName) refused.insert(e.assetId);
  }
  // Comparing whole sets shows both that every bad name was reported and that the good a.txt was
  // not.
  EXPECT_EQ(refused, std::set<std::string>(badNames.begin(), badNames.end()));
  EXPECT_TRUE(fs::is_empty(temp.path / "outside"));
  // These are the places that "sub/../../x" and "../../x" would reach.
  EXPECT_FALSE(fs::exists(temp.path / "x"));
  EXPECT_FALSE(fs::exists(temp.path.parent_path() / "x"));
  EXPECT_FALSE(fs::exists(storage / "a.txt")) << "a refused update puts nothing live";
}

TEST_F(UpdateManagerTest, ArchivesAreUnpackedBesideTheirNameAndNotKept) {
  // The entry "sub/" is a folder of its own and counts as a step, which gives three steps for two
  // files.
  const std::string zip = makeZip({{"one.txt", "1"}, {"sub/", ""}, {"sub/two.txt", "2"}}, temp.path / "scratch.zip");
  serve("1.1", {{"pack/res.zip", zip}}, {"pack/res.zip"});
  auto manager = makeManager();
  updateFully(*manager);

  EXPECT_EQ(codes().back(), UpdateEventCode::UpdateFinished);
  // Entries land in the folder that holds the archive, so "one.txt" of pack/res.zip becomes
  // pack/one.txt.
  EXPECT_EQ(readText(storage / "pack/one.txt"), "1");
  EXPECT_EQ(readText(storage / "pack/sub/two.txt"), "2");
  EXPECT_FALSE(fs::exists(storage / "pack/res.zip"));
  EXPECT_TRUE(leftovers(storage).empty());
  std::vector<std::string> steps;
  for (const UpdateEvent& e : events) {
    if (e.code == UpdateEventCode::Decompressing) steps.push_back(e.message);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
}

TEST_F(UpdateManagerTest, ArchiveWithABadEntryIsRefusedWhole) {
  // The good entry comes first, so an unpacker that wrote entries as it met them would leave
  // good.txt behind.
  const std::string zip = makeZip({{"good.txt", "fine"}, {"../evil.txt", "x"}}, temp.path / "scratch.zip");
  serve("1.1", {{"res.zip", zip}}, {"res.zip"});
  auto manager = makeManager();
  updateFully(*manager);

  ASSERT_NE(find(UpdateEventCode::DecompressFailed), nullptr);
  EXPECT_EQ(find(UpdateEventCode::DecompressFailed)->assetId, "res.zip");
  EXPECT_EQ(codes().back(), UpdateEventCode::UpdateFailed);
  EXPECT_FALSE(fs::exists(storage / "good.txt")) << "nothing of a refused archive is written";
  // The archive sits at the top of the download folder, so "../evil.txt" would land here.
  EXPECT_FALSE(fs::exists(temp.path / "evil.txt"));
  EXPECT_FALSE(fs::exists(storage / "res.zip"));
}

// A file an update may not carry (the client's settings) is refused inside an archive as it is
// as an asset of its own: the archive goes whole.
TEST_F(UpdateManagerTest, AnArchiveCarryingARefusedFileIsRefusedWhole) {
  const std::string zip = makeZip({{"good.txt", "fine"}, {"conf/settings.json", "{}"}}, temp.path / "scratch.zip");
  serve("1.1", {{"res.zip", zip}}, {"res.zip"});
  // The refused name is given without a folder, yet it has to match the entry
  // "conf/settings.json".
  auto manager = makeManager([](UpdateManager::Options& o) { o.refusedFileNames = {"settings.json"}; });
  updateFully(*manager);

  ASSERT_NE(find(UpdateEventCode::DecompressFailed), nullptr);
  EXPECT_EQ(find(UpdateEventCode::DecompressFailed)->assetId, "res.zip");
  EXPECT_FALSE(fs::exists(storage / "conf/settings.json"));
  EXPECT_FALSE(fs::exists(storage / "good.txt")) << "nothing of a refused archive is written";
}

// A body longer than the manifest says (or, with a size of 0, than the cap) is refused as it
// arrives: the download stops there and the old file stays.
TEST_F(UpdateManagerTest, ABodyLongerThanDeclaredIsStoppedAndRefused) {
  // 200 MiB, 209715200 bytes; far more than socket buffers hold, so the amount sent tells whether
  // the client stopped early.
  constexpr std::uint64_t kFlood = std::uint64_t{200} << 20;
  struct Case {
    const char* what;
    bool announceLength;
    bool declareSize;
  } cases[] = {
      {"announced length over the declared size", true, true},
      {"chunked body over the declared size", false, true},
      {"chunked body of an asset of size 0, over the cap", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again for each case so that the old file is there to be kept.
    temp.write("download/a.txt", "old a");
    // The manifest declares the 5 bytes of "new a", while the server sends the flood under the
    // same name.
    nlohmann::json manifest = nlohmann::json::parse(manifestOf("1.1", {{"a.txt", "new a"}}));
    // A remote asset must give its size; one of 0 is held to the cap.
    if (!c.declareSize) manifest["assets"]["a.txt"]["bytes"] = 0;
    server.put("/project.manifest", manifest.dump());
    server.flood("/a.txt", kFlood, c.announceLength);
    // A cap of 1 MiB, which decides only in the case where the size is given as 0.
    auto manager = makeManager([](UpdateManager::Options& o) { o.maxUnsizedAssetBytes = 1 << 20; });
    updateFully(*manager);

    const UpdateEvent* error = find(UpdateEventCode::UpdatingError);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->failure, AssetFailure::Download);
    // Tells this refusal from other download failures, which share the same failure code.
    EXPECT_NE(error->message.find("longer than"), std::string::npos) << error->message;
    EXPECT_EQ(readText(storage / "a.txt"), "old a");
    EXPECT_TRUE(leftovers(storage).empty());
    // Socket buffers let the server run a little ahead, never through the flood.
    EXPECT_LT(server.served("/a.txt"), kFlood / 8);
  }
}

// A damaged entry is found only while unpacking: the entries before it must not stay.
TEST(ArchiveUnpacker, ADamagedSecondEntryLeavesNothingAndOldFilesStay) {
  TempFolder temp;
  const fs::path root = temp.path / "root";
  temp.write("root/first.txt", "old first");
  // 4000 equal letters compress to a short run of bytes, and damage to that run shows only when
  // the entry is unpacked.
  std::string zip = makeZip({{"first.txt", "new first"}, {"sub/second.txt", std::string(4000, 's')}},
                            temp.path / "scratch.zip");
  // Corrupts the compressed bytes of the second entry, just behind its local head.
  const std::size_t second = zip.find("PK\x03\x04", 4);
  ASSERT_NE(second, std::string::npos);
  // In a zip local header the name length is at offset 26, low byte first, and the name starts at
  // offset 30. The low byte is enough for "sub/second.txt", which has 14 characters. The flipped
  // bytes are then 48 to 55 counted from the header: 30 + 14, then 4 left as they are, then 8
  // changed.
  const auto nameLength = static_cast<unsigned char>(zip[second + 26]);
  for (std::size_t i = 0; i < 8; ++i) zip[second + 30 + nameLength + 4 + i] ^= 0x5a;
  const fs::path archive = temp.path / "a.zip";
  std::ofstream(archive, std::ios::binary) << zip;

  std::vector<std::size_t> steps;
  // The callback hears how many entries are done and returns true to go on.
  engine::UnpackResult result = engine::unpackArchive(archive, root, "", 1 << 20, [&](std::size_t done, std::size_t) {
    steps.push_back(done);
    return true;
  });
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("second.txt"), std::string::npos) << result.error;
  EXPECT_EQ(steps, std::vector<std::size_t>{1}) << "the first entry was unpacked before the fault";
  // The first entry was unpacked, but not to its place: the live file changes only after all
  // entries have come out whole.
  EXPECT_EQ(readText(root / "first.txt"), "old first");
  std::vector<std::string> inRoot;
  for (const auto& entry : fs::directory_iterator(root)) inRoot.push_back(entry.path().filename());
  // Listing the folder exactly also shows that no "sub" folder was made for the failed entry.
  EXPECT_EQ(inRoot, std::vector<std::string>{"first.txt"}) << "no staging folder or new entry is left";
}

// What a killed update leaves anywhere below the download folder goes when the next one starts:
// staging folders (nested ones too), half downloads and half written files; the rest stays.
TEST_F(UpdateManagerTest, WhatAKilledUpdateLeftIsRemovedAtStartInEveryFolder) {
  const char* const leftOvers[] = {"download/.unpack-Ab12Cd/0", "download/res/.unpack-Xy34Zw/1",
                                   "download/res/.pack.zip.part", "download/res/ui/.a.png.tmp-Q1w2E3",
                                   "download/.project.manifest.tmp-abcdef"};
  for (const char* name : leftOvers) temp.write(name, "half of it");
  // Starts almost like a staging folder but has no dash after ".unpack", so a match on too short a
  // prefix would delete it.
  temp.write("download/.unpacked-by-hand/keep.txt", "not ours");
  temp.write("download/res/ui/a.png", "kept");
  temp.write("download/res/.hidden", "a hidden file of the game's own");
  // The manager is dropped at once and no call is made on it, so building one is enough to clean
  // up.
  makeManager();
  EXPECT_FALSE(fs::exists(storage / ".unpack-Ab12Cd"));
  EXPECT_FALSE(fs::exists(storage / "res/.unpack-Xy34Zw"));
  for (const char* name : leftOvers) EXPECT_FALSE(fs::exists(temp.path / name)) << name;
  EXPECT_TRUE(fs::exists(storage / ".unpacked-by-hand/keep.txt"));
  EXPECT_TRUE(fs::exists(storage / "res/ui/a.png"));
  EXPECT_TRUE(fs::exists(storage / "res/.hidden"));
}

TEST(ArchiveUnpacker, RefusesEntriesThatLeaveTheRoot) {
  TempFolder temp;
  fs::create_directories(temp.path / "root");
  fs::create_directories(temp.path / "outside");
  fs::create_symlink(temp.path / "outside", temp.path / "root/link");
  // `limit` is the most bytes the archive may unpack to; only the last case lowers it.
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
    std::uint64_t limit = 1 << 20;
  };
  const Case cases[] = {
      {"parent part", {{"ok.txt", "1"}, {"../x.txt", "x"}}},
      {"parent part inside", {{"a/../../x.txt", "x"}}},
      {"absolute name", {{(temp / "outside/abs.txt"), "x"}}},
      {"backslash", {{"..\\x.txt", "x"}}},
      {"symbolic link entry", {{"l", "/etc/passwd", true}}},
      {"through an existing link", {{"link/x.txt", "x"}}},
      {"more than the limit", {{"big.txt", std::string(5000, 'z')}}, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path archive = temp.path / "a.zip";
    const std::string bytes = makeZip(c.entries, temp.path / "scratch.zip");
    std::ofstream(archive, std::ios::binary) << bytes;
    // From its file and from memory alike.
    for (const bool inMemory : {false, true}) {
      engine::UnpackResult result = inMemory ? engine::unpackArchiveBytes(bytes, temp.path / "root", "", c.limit)
                                             : engine::unpackArchive(archive, temp.path / "root", "", c.limit);
      EXPECT_FALSE(result.ok) << inMemory;
      EXPECT_FALSE(result.error.empty());
      std::vector<std::string> inRoot;
      for (const auto& entry : fs::directory_iterator(temp.path / "root")) inRoot.push_back(entry.path().filename());
      // The link made at the start must be the only thing in the root, which rules out both
      // written entries and a staging folder.
      EXPECT_EQ(inRoot, std::vector<std::string>{"link"}) << "nothing is written";
      EXPECT_TRUE(fs::is_empty(temp.path / "outside"));
      EXPECT_FALSE(fs::exists(temp.path / "x.txt"));
    }
  }
}

// Everything below `root`: each file with its content, each folder marked as one.
std::map<std::string, std::string> treeOf(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    tree[name] = entry.is_directory() ? "<folder>" : readText(entry.path());
  }
  return tree;
}

// An old version in place: a file the archive replaces first, a folder and a plain file.
void writeOldVersion(const TempFolder& temp) {
  temp.write("root/pack/old.txt", "old");
  temp.write("root/pack/dir/keep.txt", "keep");
  temp.write("root/pack/file", "a file");
}

// Places that clash are found before anything moves: the entry that replaces old.txt comes first
// and must not stay.
TEST(ArchiveUnpacker, EntriesWhosePlacesClashAreRefusedBeforeAnythingMoves) {
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
  };
  // The first four clash within the archive itself, in either order of the entries; the last four
  // clash with the old version on disk.
  const Case cases[] = {
      {"a file, then a folder of its name", {{"x", "1"}, {"x/", ""}}},
      {"a folder, then a file of its name", {{"x/", ""}, {"x", "1"}}},
      {"an entry below an earlier file", {{"x", "1"}, {"x/y", "2"}}},
      {"a file where an earlier entry needs a folder", {{"x/y/z", "2"}, {"x/y", "1"}}},
      {"below an existing file", {{"file/y", "2"}}},
      {"deep below an existing file", {{"file/deep/z", "3"}}},
      {"a folder entry over an existing file", {{"file/", ""}}},
      {"a file over an existing folder", {{"dir", "x"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    writeOldVersion(temp);
    const auto before = treeOf(temp.path / "root");
    // Two replacements that are fine by themselves come before each clash. Had anything moved
    // before all places were checked, old.txt would read "new".
    std::vector<ZipEntry> entries{{"old.txt", "new"}, {"dir/keep.txt", "replaced"}};
    entries.insert(entries.end(), c.entries.begin(), c.entries.end());
    const std::string bytes = makeZip(entries, temp.path / "scratch.zip");
    const engine::UnpackResult result = engine::unpackArchiveBytes(bytes, temp.path / "root", "pack", 1 << 20);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(treeOf(temp.path / "root"), before) << "the old version stays whole";
  }
}

// Places that agree still unpack: folders named and needed, an existing folder, a link to a
// folder inside the root, the same file twice (the later wins).
TEST(ArchiveUnpacker, EntriesWhosePlacesAgreeUnpack) {
  TempFolder temp;
  writeOldVersion(temp);
  // Unlike the link in the refusal test, this one leads to a folder inside the root, so an entry
  // through it is allowed and link/via.txt ends up as dir/via.txt.
  fs::create_directory_symlink(temp.path / "root/pack/dir", temp.path / "root/pack/link");
  // "x/y/z" needs the folder x/y before "x/y/" names it, so a folder entry must accept a folder
  // that is already there.
  const std::string bytes = makeZip({{"x/", ""},
                                     {"x/y/z", "z"},
                                     {"x/y/", ""},
                                     {"dir/new.txt", "n"},
                                     {"link/via.txt", "v"},
                                     {"old.txt", "first"},
                                     {"old.txt", "second"}},
                                    temp.path / "scratch.zip");
  const engine::UnpackResult result = engine::unpackArchiveBytes(bytes, temp.path / "root", "pack", 1 << 20);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(readText(temp.path / "root/pack/x/y/z"), "z");
  EXPECT_EQ(readText(temp.path / "root/pack/dir/new.txt"), "n");
  EXPECT_EQ(readText(temp.path / "root/pack/dir/via.txt"), "v");
  EXPECT_EQ(readText(temp.path / "root/pack/old.txt"), "second");
  EXPECT_EQ(readText(temp.path / "root/pack/dir/keep.txt"), "keep");
}

// A move that fails midway (here the staged copy of the third entry is gone, as after a disk
// fault) takes back the moves before it: replaced files return, made folders go.
TEST(ArchiveUnpacker, AFailedMoveUndoesTheMovesBeforeIt) {
  TempFolder temp;
  writeOldVersion(temp);
  const fs::path root = temp.path / "root";
  const auto before = treeOf(root);
  // The order matters: by the time the last entry fails, a file has been replaced, the folders
  // made/deeper have been created and a second file has been replaced, so each kind of move has to
  // be undone.
  const std::string bytes = makeZip(
      {{"old.txt", "new"}, {"made/deeper/one.txt", "1"}, {"dir/keep.txt", "replaced"}, {"made/two.txt", "2"}},
      temp.path / "scratch.zip");
  const engine::UnpackResult result =
      engine::unpackArchiveBytes(bytes, root, "pack", 1 << 20, [&](std::size_t done, std::size_t total) {
        // Waits for the last report, when all entries are staged and none has moved yet; taking a
        // file away sooner would not test the undoing.
        if (done < total) return true;
        for (const auto& entry : fs::directory_iterator(root))
          if (entry.path().filename().string().starts_with(engine::kStagingPrefix)) fs::remove(entry.path() / "3");
        return true;
      });
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("two.txt"), std::string::npos) << result.error;
  EXPECT_EQ(treeOf(root), before) << "the old version stays whole, and no staging folder is left";
}

TEST(ArchiveUnpacker, AnArchiveInMemoryUnpacksAsFromItsFile) {
  TempFolder temp;
  const std::string bytes = makeZip({{"one.txt", "1"}, {"sub/", ""}, {"sub/two.txt", "2"}}, temp.path / "scratch.zip");
  const engine::UnpackResult result = engine::unpackArchiveBytes(bytes, temp.path / "root", "pack", 1 << 20);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(readText(temp.path / "root/pack/one.txt"), "1");
  EXPECT_EQ(readText(temp.path / "root/pack/sub/two.txt"), "2");
  // A zip keeps its directory of entries at the end, so the first half alone cannot be read as an
  // archive.
  EXPECT_FALSE(engine::unpackArchiveBytes(bytes.substr(0, bytes.size() / 2), temp.path / "cut", "", 1 << 20).ok)
      << "a cut archive is refused";
}

// Sizes sum for the size question: a sum that fits is read, one past 64 bits is refused.
TEST(Manifest, SizesWhoseSumDoesNotFitAreRefused) {
  // Takes the sizes as text and puts them into the JSON as they are, so that values near 2^64
  // reach the parser exactly as written.
  const auto withSizes = [](const std::string& a, const std::string& b) {
    return R"({"version": "1", "assets": {"a": {"md5": "0123456789abcdef0123456789abcdef", "bytes": )" + a +
           R"(}, "b": {"md5": "0123456789abcdef0123456789abcdef", "bytes": )" + b + "}}}";
  };
  // 2^63 + (2^63 - 1) is 2^64 - 1, the largest sum that fits in 64 bits.
  EXPECT_TRUE(engine::Manifest::parse(withSizes("9223372036854775808", "9223372036854775807")));
  EXPECT_TRUE(engine::Manifest::parse(withSizes("18446744073709551615", "0")));
  std::string error;
  // 2^63 + 2^63 is 2^64, which would wrap to 0 and make a huge update look as if it needed no
  // room.
  EXPECT_FALSE(engine::Manifest::parse(withSizes("9223372036854775808", "9223372036854775808"), &error));
  EXPECT_NE(error.find("sum"), std::string::npos) << error;
  // The smallest step past the limit: the largest 64-bit value plus 1.
  EXPECT_FALSE(engine::Manifest::parse(withSizes("18446744073709551615", "1")));
}

TEST_F(UpdateManagerTest, MalformedOrMissingManifestsFailCleanly) {
  struct Case {
    const char* what;
    std::string body;
    int status;
    UpdateEventCode expected;
  };
  const Case cases[] = {
      {"not JSON", "{\"version\": ", 200, UpdateEventCode::ManifestParseFailed},
      {"no version", R"({"assets": {}})", 200, UpdateEventCode::ManifestParseFailed},
      {"no assets", R"({"version": "1.1"})", 200, UpdateEventCode::ManifestParseFailed},
      {"bad digest", R"({"version": "1.1", "assets": {"a": {"md5": "zz", "bytes": 1}}})", 200,
       UpdateEventCode::ManifestParseFailed},
      {"negative size",
       R"({"version": "1.1", "assets": {"a": {"md5": "0123456789abcdef0123456789abcdef", "bytes": -4}}})", 200,
       UpdateEventCode::ManifestParseFailed},
      {"an asset without its size",
       R"({"version": "1.1", "assets": {"a": {"md5": "0123456789abcdef0123456789abcdef"}}})", 200,
       UpdateEventCode::ManifestParseFailed},
      {"sizes that wrap to 0",
       R"({"version": "1.1", "assets": {"a": {"md5": "0123456789abcdef0123456789abcdef", "bytes": 9223372036854775808},
                                        "b": {"md5": "0123456789abcdef0123456789abcdef", "bytes": 9223372036854775808}}})",
       200, UpdateEventCode::ManifestParseFailed},
      {"not found", "", 404, UpdateEventCode::ManifestDownloadFailed},
  };
  auto manager = makeManager();
  // Written after the manager is built, so that it is still there when the first download fails. A
  // failed parse must remove it, or an old manifest could be taken for the new one.
  temp.write("download/project.manifest.temp", manifestOf("0.9", {}));  // stale copy of an earlier run
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.status == 200) {
      server.put("/project.manifest", c.body);
    } else {
      server.fail("/project.manifest", c.status);
    }
    run(*manager, [](UpdateManager& m) { m.downloadManifest(); });
    // Progress events are included here: a failed manifest gives one event and nothing else.
    EXPECT_EQ(codes(true), std::vector{c.expected});
    EXPECT_EQ(manager->remoteManifest(), nullptr);
    if (c.status == 200) {
      EXPECT_FALSE(fs::exists(storage / "project.manifest.temp"));
    }
  }

  // A bare 1.1 is valid JSON, a number, but not an object with a version, so it fails as a parse
  // and not as a download.
  server.put("/version.manifest", "1.1");
  run(*manager, [](UpdateManager& m) { m.checkUpdate(); });
  EXPECT_EQ(codes(true), std::vector{UpdateEventCode::ManifestParseFailed});
  server.stop();
  run(*manager, [](UpdateManager& m) { m.checkUpdate(); });
  EXPECT_EQ(codes(true), std::vector{UpdateEventCode::ManifestDownloadFailed});
}

TEST_F(UpdateManagerTest, LocalManifestComesFromTheDownloadFolderUnlessBroken) {
  // The three parts follow the order of choice: the downloaded manifest first, the packaged one
  // when that is broken, and none once the packaged one is gone while the broken file remains.
  temp.write("download/project.manifest", manifestOf("1.0.5", {}));
  EXPECT_EQ(makeManager()->localManifest()->version, "1.0.5");

  temp.write("download/project.manifest", "{ broken");
  EXPECT_EQ(makeManager()->localManifest()->version, "1.0") << "falls back to the packaged manifest";

  fs::remove(temp.path / "package/project.manifest");
  auto manager = makeManager();
  EXPECT_FALSE(manager->isLocalManifestLoaded());
  run(*manager, [](UpdateManager& m) { m.checkUpdate(); });
  EXPECT_EQ(codes(true), std::vector{UpdateEventCode::NoLocalManifest});
}

TEST_F(UpdateManagerTest, ListenerMayDestroyTheManagerInsideAnEvent) {
  auto manager = makeManager();
  // Replaces the fixture's listener with one that can reach `manager` and destroys it in the
  // middle of its own event. The manager must not touch its members after such a call returns.
  manager->setListener([&](const UpdateEvent& e) {
    events.push_back(e);
    if (e.code == UpdateEventCode::AssetUpdated) manager.reset();
  });
  run(*manager, [](UpdateManager& m) { m.downloadManifest(); });
  events.clear();
  manager->update();
  // Waits for the manager to be gone and not for idle requests, as run() would. Should the event
  // never come, the wait ends and the test fails.
  ASSERT_TRUE(updatetest::pollUntil(http, [&] { return !manager; }));
  // Gives late callbacks a chance to run, which would crash or add events if they still reached
  // the destroyed manager.
  for (int i = 0; i < 50; ++i) http.poll();
  // Two assets and an end event were due; after the first one nothing more may be said.
  EXPECT_EQ(codes(), std::vector{UpdateEventCode::AssetUpdated});
}

// The live folder holds version 1.0 (two files, an unpacked archive and its manifest); the server
// offers 1.1, which changes a file, adds one and brings a new archive.
class VersionSwitchTest : public UpdateManagerTest {
 protected:
  void SetUp() override {
    // The base part must run first, as it makes the folders and the packaged manifest; the version
    // it serves is then replaced by serveNew().
    UpdateManagerTest::SetUp();
    oldZip = makeZip({{"one.txt", "old one"}}, temp.path / "old.zip");
    newZip = makeZip({{"one.txt", "new one"}, {"deep/", ""}, {"deep/two.txt", "2"}}, temp.path / "new.zip");
    putOldVersionLive();
    serveNew({});
  }
  // The write fault is set through a free function and not on the fixture, so it is cleared here
  // too, in case a failed ASSERT left a test before its own clearing.
  void TearDown() override { engine::setWriteFaultForTesting({}); }

  // Wipes the whole download folder, kept assets and manifests included, so each round of a loop
  // starts from the same state.
  void putOldVersionLive() {
    fs::remove_all(storage);
    temp.write("download/a.txt", "old a");
    temp.write("download/b.txt", "same b");
    temp.write("download/pack/one.txt", "old one");
    // The archive is listed with its digest although only its unpacked file is live, as an
    // installed archive is not kept itself.
    temp.write("download/project.manifest",
               manifestOf("1.0", {{"a.txt", "old a"}, {"b.txt", "same b"}, {"pack/res.zip", oldZip}}, {"pack/res.zip"}));
  }
  // Starts from the full new version; a change replaces the content of an asset with that name or
  // adds another asset. The manifest is built from the changed contents, so its digests fit them.
  void serveNew(std::map<std::string, std::string> changes) {
    std::map<std::string, std::string> assets = {
        {"a.txt", "new a"}, {"b.txt", "same b"}, {"c/new.txt", "new c"}, {"pack/res.zip", newZip}};
    for (auto& [name, content] : changes) assets[name] = content;
    serve("1.1", assets, {"pack/res.zip"});
  }

  // Every file of the download folder but the check's own two, which hold what the server said.
  std::map<std::string, std::string> liveFiles(bool withKeptAside = true) const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(storage)) {
      const std::string name = entry.path().lexically_relative(storage).generic_string();
      if (!entry.is_regular_file() || name == "version.manifest" || name == "project.manifest.temp") continue;
      if (!withKeptAside && name.starts_with(engine::KeptAside::kFolderName)) continue;
      files[name] = readText(entry.path());
    }
    return files;
  }

  std::string oldZip;
  std::string newZip;
};

// Whatever refuses an update, nothing of the new version is live, and when the server goes back
// to the old version the client is up to date with nothing kept aside.
TEST_F(VersionSwitchTest, ARefusedUpdateLeavesEveryLiveFileAndTheManifestOld) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> served;
    // Runs after the new version is served, since serving would put a good body back over the
    // damaged one. It may be empty.
    std::function<void()> fault;
  };
  const Case cases[] = {
      {"an archive entry clashing with a live file",
       {{"pack/res.zip", makeZip({{"one.txt/inner", "x"}}, temp.path / "clash.zip")}},
       {}},
      {"a name leaving the folder", {{"../escape.txt", "x"}}, {}},
      {"a bad digest", {}, [&] { server.put("/c/new.txt", "bad c"); }},
      {"a truncated archive", {{"pack/res.zip", newZip.substr(0, newZip.size() / 2)}}, {}},
      {"a full disk",
       {},
       [] {
         engine::setWriteFaultForTesting(
             [](const fs::path& target) { return target.filename() == ".new.txt.part" ? ENOSPC : 0; });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putOldVersionLive();
    const auto before = liveFiles();
    serveNew(c.served);
    if (c.fault) c.fault();
    auto manager = makeManager();
    // Run for its file: the check stores the server's version file, which the expectations below
    // read.
    run(*manager, [](UpdateManager& m) { m.checkUpdate(); });
    updateFully(*manager);
    engine::setWriteFaultForTesting({});

    ASSERT_FALSE(codes().empty());
    EXPECT_EQ(codes().back(), UpdateEventCode::UpdateFailed);
    EXPECT_EQ(liveFiles(false), before);
    // The two files saying what the server offered may name 1.1; the local manifest, which decides
    // what is installed, must not.
    EXPECT_NE(readText(storage / "version.manifest").find("1.1"), std::string::npos);
    EXPECT_NE(readText(storage / "project.manifest.temp").find("1.1"), std::string::npos);
    EXPECT_EQ(manager->localManifest()->version, "1.0");

    // The version offered now equals the local one, so the assets kept aside for 1.1 have no more
    // use and the check must clear them away.
    serve("1.0", {{"a.txt", "old a"}, {"b.txt", "same b"}});
    run(*manager, [](UpdateManager& m) { m.checkUpdate(); });
    EXPECT_EQ(codes(), std::vector{UpdateEventCode::AlreadyUpToDate});
    EXPECT_FALSE(fs::exists(storage / engine::KeptAside::kFolderName)) << "nothing is left aside";
  }
}

// A switch stopped after each of its steps in turn, as by a kill, is settled by the next start:
// the live files and the manifest are then wholly the old version or wholly the new one.
TEST_F(VersionSwitchTest, ASwitchStoppedAfterAnyStepIsSettledWhollyOldOrWhollyNew) {
  const auto oldFiles = liveFiles();
  // An undisturbed update first, to learn what wholly new looks like; the loop compares each
  // stopped run with it.
  auto manager = makeManager();
  updateFully(*manager);
  ASSERT_EQ(codes().back(), UpdateEventCode::UpdateFinished);
  const auto newFiles = liveFiles();
  ASSERT_EQ(newFiles.at("pack/deep/two.txt"), "2");

  bool finished = false;
  std::size_t stops = 0;
  // Each round stops one step later than the last. Once `stopAt` is past the final step the gate
  // never refuses, the update finishes and the loop ends.
  for (std::size_t stopAt = 0; !finished; ++stopAt) {
    SCOPED_TRACE("stopped before step " + std::to_string(stopAt));
    // Bounds the loop in case an update never finishes.
    ASSERT_LT(stopAt, 50u);
    putOldVersionLive();
    // The gate is asked before each step and refuses only step `stopAt`, so with 0 nothing of the
    // switch is done.
    auto stopped = makeManager(
        [stopAt](UpdateManager::Options& o) { o.switchGate = [stopAt](std::size_t step) { return step != stopAt; }; });
    updateFully(*stopped);
    finished = !codes().empty() && codes().back() == UpdateEventCode::UpdateFinished;
    if (!finished) {
      ++stops;
      EXPECT_EQ(find(UpdateEventCode::UpdateFailed), nullptr) << "a stop is a kill: nothing more is said";
    }
    // The stopped manager must be gone before settling, as a killed program would be; settling
    // then has just the files on disk to go by.
    stopped.reset();
    engine::VersionSwitch::settle(storage);
    const auto settled = liveFiles();
    // Files kept aside are counted here, so equality also shows that none are left over. Any other
    // result must be the old version in full, never a mixture.
    if (settled == newFiles) continue;
    EXPECT_EQ(liveFiles(false), oldFiles);
    // Only the checked assets wait aside; a retry switches to them without fetching any again.
    EXPECT_FALSE(fs::exists(engine::KeptAside(storage).record));
    EXPECT_FALSE(fs::exists(engine::KeptAside(storage).replaced));
    // Taken just before the retry, because the count runs on over all rounds.
    const int fetched = server.requests("/a.txt");
    auto retry = makeManager();
    updateFully(*retry);
    EXPECT_EQ(codes().back(), UpdateEventCode::UpdateFinished);
    EXPECT_EQ(server.requests("/a.txt"), fetched);
    EXPECT_EQ(liveFiles(), newFiles);
  }
  // Guards the test itself: if the gate were no longer asked, the first round would finish and
  // nothing would have been stopped.
  EXPECT_GE(stops, 8u) << "every step of the switch was stopped once";
}

}  // namespace
