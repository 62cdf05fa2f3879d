/*
 * Exercises file lookup, reading, writing and removal on real temporary folders. FileUtils walks
 * its search paths in order and remembers for each name where it was found, or that it was
 * missing; writes and removals made through the engine drop the remembered names they may affect.
 * TempFolder::write goes around the engine, so the tests use it to play another program whose
 * changes go unnoticed. KeptFiles instead keeps file contents and decides from the state of the
 * file on disk whether to read again.
 */
#include "engine/platform/FileUtils.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/KeptFiles.h"

#include "CapturedLog.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

TEST(FileUtils, HeadFoldersShadowLaterOnesAndMissingFoldersAreSkipped) {
  TempFolder temp;
  temp.write("pkg/res/a.txt", "packaged");
  temp.write("pkg/res/only_packaged.txt", "p");
  temp.write("dl/res/a.txt", "downloaded");
  temp.write("dl/res/only_downloaded.txt", "d");
  temp.write("dl/a.txt", "download root");

  FileUtils files;
  files.setResourceRoot(temp.path.string());
  // A relative search path is taken from the resource root, while the paths put in front of it
  // below are absolute. Both kinds stay in the list as they were given.
  files.setSearchPaths({"pkg/res/"});
  // As at start-up: the download root first, then its sub-folder, each put at the head.
  files.insertSearchPathAtHead(temp / "dl");
  files.insertSearchPathAtHead(temp / "dl/res/");
  files.insertSearchPathAtHead(temp / "never_downloaded/");
  EXPECT_EQ(files.searchPaths(),
            (std::vector<std::string>{temp / "never_downloaded/", temp / "dl/res/", temp / "dl", "pkg/res/"}));

  EXPECT_EQ(files.readFile("a.txt"), "downloaded");
  EXPECT_EQ(files.readFile("only_packaged.txt"), "p");
  EXPECT_EQ(files.readFile("only_downloaded.txt"), "d");
  EXPECT_EQ(files.fullPath("only_packaged.txt"), temp / "pkg/res/only_packaged.txt");
  EXPECT_EQ(files.readFile("missing.txt"), std::nullopt);
  EXPECT_EQ(files.fullPath("missing.txt"), "");
  EXPECT_EQ(files.readFile(temp / "dl/a.txt"), "download root");  // absolute names stand for themselves
  // The search does meet this name: under the "dl" path it leads to the folder dl/res, which is
  // passed over because it is not a regular file.
  EXPECT_EQ(files.readFile("res"), std::nullopt);                 // a folder is not a file

  // A file the client writes later in a head folder wins from its next lookup on.
  ASSERT_TRUE(files.writeFile(temp / "dl/res/only_packaged.txt", "newer"));
  // The name was found in the package above; the write into a folder nearer the head must drop
  // that remembered place, or "p" would be read again.
  EXPECT_EQ(files.readFile("only_packaged.txt"), "newer");
}

// Names are looked up once, found or missing, until the client changes a file or folder (through
// any FileUtils, or the atomic writes the update and the launch use), the search list changes, or
// the names are forgotten; a file put in place by another program is seen after that.
TEST(FileUtils, NamesFoundOrMissingAreKeptUntilAFileOrTheSearchListChanges) {
  TempFolder temp;
  temp.write("pkg/a.txt", "packaged");
  FileUtils files;
  files.setResourceRoot(temp.path.string());
  // The dl folder does not exist yet; the first case creates it by writing into it.
  files.setSearchPaths({temp / "dl/", "pkg/"});
  EXPECT_EQ(files.fullPath("a.txt"), temp / "pkg/a.txt");
  // Asking for a missing name matters here: it leaves a remembered miss that the later cases must
  // overturn.
  EXPECT_EQ(files.fullPath("b.txt"), "");

  // One change and the full paths expected after it; an empty string means the name is not found.
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string a, b;  // where a.txt and b.txt are found after it
  };
  // A second object, to show that a change made through one FileUtils reaches the names remembered
  // by another.
  const FileUtils other;
  // The cases build on each other and must keep their order. For example, the rename needs the
  // b.txt that the atomic write made, and moves it to the a.txt that the removal before it had
  // freed.
  const std::vector<Case> cases = {
      {"written into the download root", [&] { ASSERT_TRUE(files.writeFile(temp / "dl/a.txt", "new")); },
       temp / "dl/a.txt", ""},
      {"written by the update's atomic write", [&] { ASSERT_TRUE(engine::writeFileAtomically(temp / "dl/b.txt", "b")); },
       temp / "dl/a.txt", temp / "dl/b.txt"},
      {"removed by another FileUtils", [&] { ASSERT_TRUE(other.removeFile(temp / "dl/a.txt")); }, temp / "pkg/a.txt",
       temp / "dl/b.txt"},
      {"renamed", [&] { ASSERT_TRUE(files.renameFile(temp / "dl/b.txt", temp / "dl/a.txt")); }, temp / "dl/a.txt", ""},
      {"the folder removed", [&] { ASSERT_TRUE(files.removeDirectory(temp / "dl")); }, temp / "pkg/a.txt", ""},
      {"put in place by another program, then the names forgotten",
       [&] {
         temp.write("pkg/b.txt", "b");
         files.forgetFoundNames();
       },
       temp / "pkg/a.txt", temp / "pkg/b.txt"},
  };
  // Looking up both names after each change also fills the memory again, so the next case starts
  // from remembered answers.
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(files.fullPath("a.txt"), c.a) << c.what;
    EXPECT_EQ(files.fullPath("b.txt"), c.b) << c.what;
  }
  files.setSearchPaths({"pkg/"});
  // Written behind the engine's back, so only the change to the search list that follows can bring
  // it to light.
  temp.write("dl/a.txt", "new again");
  files.insertSearchPathAtHead(temp / "dl/");
  EXPECT_EQ(files.fullPath("a.txt"), temp / "dl/a.txt") << "the search list changed";
}

TEST(FileUtils, AChangeForgetsOnlyTheNamesItCanMove) {
  TempFolder temp;
  FileUtils files;
  files.setResourceRoot(temp.path.string());
  files.setSearchPaths({temp / "dl/", "pkg/"});
  // Both lookups miss and are remembered as misses, which the checks below then test for
  // staleness.
  EXPECT_EQ(files.fullPath("b.txt"), "");
  EXPECT_EQ(files.fullPath("sub/c.txt"), "");
  // Put in place by another program: what is remembered stays until a change noted here says
  // it may have moved.
  temp.write("pkg/b.txt", "b");
  temp.write("pkg/sub/c.txt", "c");
  ASSERT_TRUE(engine::writeFileAtomically(temp / "store/UserDefault.json", "{}"));
  EXPECT_EQ(files.fullPath("b.txt"), "") << "the device store's write, outside the search folders";
  // Forgets sub/d.txt only. The stale miss for b.txt stays, although pkg/b.txt is by now on the
  // disk.
  ASSERT_TRUE(files.writeFile(temp / "pkg/sub/d.txt", "d"));
  EXPECT_EQ(files.fullPath("sub/d.txt"), temp / "pkg/sub/d.txt") << "the name written";
  EXPECT_EQ(files.fullPath("b.txt"), "") << "a write elsewhere in a search folder";
  ASSERT_TRUE(files.removeDirectory(temp / "pkg/sub"));
  EXPECT_EQ(files.fullPath("sub/d.txt"), "") << "a name in the folder removed";
  // Creating a search folder itself may move any name, so this is the step at which b.txt is found
  // at last.
  ASSERT_TRUE(files.createDirectories(temp / "dl"));
  EXPECT_EQ(files.fullPath("b.txt"), temp / "pkg/b.txt") << "a search folder made: every name looked up again";
  temp.write("dl/b.txt", "from outside");
  // A write of e.txt leaves b.txt alone: the copy just put in dl from outside stays unseen until
  // b.txt itself is written there.
  ASSERT_TRUE(files.writeFile(temp / "dl/e.txt", "e"));
  EXPECT_EQ(files.fullPath("b.txt"), temp / "pkg/b.txt") << "another name written into the download root";
  ASSERT_TRUE(files.writeFile(temp / "dl/b.txt", "b"));
  EXPECT_EQ(files.fullPath("b.txt"), temp / "dl/b.txt") << "the name written into the download root";
}

TEST(KeptFiles, AFileIsReadAgainOnlyWhenItsCopyOnTheDiskChanged) {
  TempFolder temp;
  temp.write("texts.json", "first");
  const std::string path = temp / "texts.json";
  engine::KeptFiles kept;
  EXPECT_EQ(kept.read(path), "first");
  // Overwrites from the first byte without truncating, so the inode stays the same, and so does
  // the size if the text is as long as the old one. With sameTime the earlier time is put back;
  // that has to follow the write, whose temporary stream is flushed and closed at the end of its
  // statement.
  const auto rewriteInPlace = [&](const std::string& text, bool sameTime) {
    const auto time = fs::last_write_time(path);
    std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << text;
    if (sameTime) fs::last_write_time(path, time);
  };
  rewriteInPlace("FIRST", true);
  EXPECT_EQ(kept.read(path), "first") << "same inode, size and time: the kept text, not read";
  // The same five letters as before; only the new time tells KeptFiles to read again.
  rewriteInPlace("FIRST", false);
  EXPECT_EQ(kept.read(path), "FIRST") << "written again in place";
  ASSERT_TRUE(engine::writeFileAtomically(path, "SECOND"));
  EXPECT_EQ(kept.read(path), "SECOND") << "replaced by a download's store";
  // The time is put back, so the growth from 6 to 14 bytes is the only sign of change.
  rewriteInPlace("SECOND, longer", true);
  EXPECT_EQ(kept.read(path), "SECOND, longer") << "another size";
  fs::remove(path);
  // A deleted file gives nullopt, not the text kept from earlier.
  EXPECT_EQ(kept.read(path), std::nullopt);
  EXPECT_EQ(kept.read(temp / "never.json"), std::nullopt);
}

TEST(FileUtils, WriteCreatesFoldersReplacesWholeAndLeavesNoTemporaryFiles) {
  TempFolder temp;
  FileUtils files;
  const std::string target = temp / "deep/er/record.json";
  ASSERT_TRUE(files.writeFile(target, "first version, longer"));
  // Shorter than the first text, so any tail left over from it would show in the read that
  // follows.
  ASSERT_TRUE(files.writeFile(target, "second"));
  EXPECT_EQ(files.readFile(target), "second");
  EXPECT_EQ(files.listDirectory(temp / "deep/er"), std::vector<std::string>{"record.json"});

  // Created after the writes that succeed, so the one line counted below comes from the failed
  // write.
  CapturedLog log;
  temp.write("plain_file", "x");
  // The parent is a regular file, so no folder can be made there. The write fails and leaves that
  // file's content as it was.
  EXPECT_FALSE(files.writeFile(temp / "plain_file/inside.txt", "y"));
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(files.readFile(temp / "plain_file"), "x");
}

TEST(FileUtils, ListRemoveAndRename) {
  TempFolder temp;
  temp.write("d/b.txt", "b");
  temp.write("d/a.txt", "a");
  temp.write("d/sub/c.txt", "c");
  FileUtils files;
  // Names come sorted, folders included, without the contents of sub; a missing folder gives an
  // empty list.
  EXPECT_EQ(files.listDirectory(temp / "d"), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
  EXPECT_TRUE(files.listDirectory(temp / "nothing").empty());

  EXPECT_FALSE(files.removeFile(temp / "d/sub"));  // folders go through removeDirectory
  EXPECT_TRUE(files.removeFile(temp / "d/a.txt"));
  EXPECT_FALSE(files.removeFile(temp / "d/a.txt"));
  EXPECT_TRUE(files.renameFile(temp / "d/b.txt", temp / "d/sub/b.txt"));
  EXPECT_EQ(files.listDirectory(temp / "d"), std::vector<std::string>{"sub"});
  EXPECT_EQ(files.listDirectory(temp / "d/sub"), (std::vector<std::string>{"b.txt", "c.txt"}));
}

TEST(FileUtils, RemoveDirectoryDeletesTheTreeButNeverFollowsLinks) {
  TempFolder temp;
  temp.write("outside/keep.txt", "keep");
  temp.write("tree/a/b/c/deep.txt", "x");
  temp.write("tree/top.txt", "x");
  // Links to a folder and to a file lie inside the tree, and a third stands beside it. Removal
  // must delete the links themselves and leave their targets, which the read of keep.txt confirms.
  fs::create_symlink(temp.path / "outside", temp.path / "tree/a/link_to_folder");
  fs::create_symlink(temp.path / "outside/keep.txt", temp.path / "tree/link_to_file");
  fs::create_symlink(temp.path / "outside", temp.path / "top_link");

  FileUtils files;
  EXPECT_TRUE(files.removeDirectory(temp / "tree"));
  EXPECT_FALSE(fs::exists(temp.path / "tree"));
  // A link given as the folder itself goes as a link.
  EXPECT_TRUE(files.removeDirectory(temp / "top_link/"));
  // symlink_status looks at the link itself; a plain exists would follow it and take a dangling
  // link for a missing one.
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp.path / "top_link")));

  EXPECT_EQ(files.readFile(temp / "outside/keep.txt"), "keep");
  // The tree is already gone, and removing a missing folder reports false.
  EXPECT_FALSE(files.removeDirectory(temp / "tree"));
}

}  // namespace
