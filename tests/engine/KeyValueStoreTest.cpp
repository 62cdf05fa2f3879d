/*
 * Checks that KeyValueStore keeps typed values in a JSON file across reopening, and what it does
 * with bad files, bad values and a second user of the same file. Each test works in a temporary
 * folder of its own and usually changes values through one store, then opens another on the same
 * path to see what reached the disk. Who holds the file matters: the first store to open it owns
 * it until destroyed, while later ones can only read. Tests that need ownership again therefore
 * end the first store before reopening.
 */
#include "engine/platform/KeyValueStore.h"

#include "CapturedLog.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using engine::KeyValueStore;
using engine::StoreResult;

// Reads the file as raw bytes, so that damaged content can be compared exactly. A file that cannot
// be opened gives an empty string.
std::string contentOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stores one value of each type. The string holds quotes and a newline, which JSON has to escape.
void fillTypicalValues(KeyValueStore& store) {
  store.setBool("music_work", false);
  store.setInt("last_server", 20071);
  store.setDouble("Time_Scale", 1.5);
  store.setString("last_account", "player \"one\"\n");
}

TEST(KeyValueStore, TypedValuesSurviveReopening) {
  TempFolder temp;
  {
    KeyValueStore store(temp / "store.json");
    fillTypicalValues(store);
    // A double without a fraction could come back from JSON as an integer; it must still read as
    // 2.0.
    store.setDouble("whole", 2.0);
    store.setInt("gone", 1);
    EXPECT_TRUE(store.remove("gone"));
  }
  KeyValueStore store(temp / "store.json");
  EXPECT_EQ(store.getBool("music_work", true), false);
  EXPECT_EQ(store.getInt("last_server"), 20071);
  EXPECT_EQ(store.getDouble("Time_Scale", 1.0), 1.5);
  EXPECT_EQ(store.getString("last_account"), "player \"one\"\n");
  EXPECT_EQ(store.getDouble("whole"), 2.0);
  EXPECT_FALSE(store.has("gone"));
}

TEST(KeyValueStore, MissingKeysAndOtherTypesGiveTheDefault) {
  TempFolder temp;
  KeyValueStore store(temp / "store.json");
  // The defaults asked for below differ from what a conversion would give: Time_Scale cut to an
  // int would be 1, not -1.
  fillTypicalValues(store);
  EXPECT_EQ(store.getBool("sound_work", true), true);
  EXPECT_EQ(store.getInt("Time_Scale", -1), -1);  // a double is not read as an int
  EXPECT_EQ(store.getString("last_server", "none"), "none");
  EXPECT_EQ(store.getBool("last_account", true), true);
  EXPECT_EQ(store.getDouble("last_server"), 20071.0);  // an int is read as a double
}

TEST(KeyValueStore, UnreadableFileGivesDefaultsKeepsTheBadCopyAndIsRewritten) {
  TempFolder temp;
  const std::string file = temp / "store.json";
  {
    KeyValueStore store(file);
    fillTypicalValues(store);
  }
  const std::string whole = contentOf(file);
  // In turn: JSON cut in half, an empty file, valid JSON that is not an object, and bytes that are
  // not UTF-8.
  const std::string damaged[] = {whole.substr(0, whole.size() / 2), "", "[1, 2]", "\xff\xfe\x00garbage"};
  // Each corrupt file is kept in a numbered copy of its own; the three written last stay.
  const auto copyOf = [&](std::size_t n) { return file + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n)); };
  const auto written = std::filesystem::last_write_time(file);
  for (std::size_t n = 0; n < std::size(damaged); ++n) {
    const std::string& content = damaged[n];
    // The temporary stream closes at the end of this statement, so the content is on the file
    // before its time is set below.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    // Puts the damaged files one second apart, so that their age order does not depend on how
    // finely the file system keeps time.
    std::filesystem::last_write_time(file, written + std::chrono::seconds(n + 1));
    CapturedLog log;
    KeyValueStore store(file);
    EXPECT_EQ(store.getBool("music_work", true), true) << content;
    EXPECT_EQ(store.getInt("last_server"), 0);
    EXPECT_EQ(log.lines.size(), 1u);
    // The copies are named store.json.bad, store.json.bad.1 and so on. In the last round n is 3:
    // copy 0 fails 0 + 3 > 3 and must be gone, while copies 1 to 3 must hold their own damaged
    // content.
    for (std::size_t earlier = 0; earlier <= n; ++earlier) {
      if (earlier + 3 > n) {
        EXPECT_EQ(contentOf(copyOf(earlier)), damaged[earlier]) << n;
      } else {
        EXPECT_FALSE(std::filesystem::exists(copyOf(earlier))) << "an older copy goes: " << earlier;
      }
    }

    // The bad content must not block saving: one change writes a good file again, which a second
    // store can read while this one is still open.
    store.setInt("last_server", 7);
    EXPECT_EQ(KeyValueStore(file).getInt("last_server"), 7);
  }
}

// JSON holds no NaN or infinity: such a value is refused, not written as null and lost.
TEST(KeyValueStore, ANumberThatIsNotFiniteIsRefusedAndTheOldValueStays) {
  TempFolder temp;
  const std::string file = temp / "store.json";
  KeyValueStore store(file);
  ASSERT_TRUE(store.setDouble("Time_Scale", 1.5));
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    CapturedLog log;
    // The refusal comes before the value in memory is touched, so the 1.5 stored earlier is still
    // read back.
    const StoreResult result = store.setDouble("Time_Scale", bad);
    EXPECT_FALSE(result) << bad;
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(store.getDouble("Time_Scale"), 1.5) << bad;
  }
  EXPECT_EQ(KeyValueStore(file).getDouble("Time_Scale"), 1.5) << "the key survives reopening";
}

TEST(KeyValueStore, ValuesOfUnknownKindsAreDroppedOneByOne) {
  TempFolder temp;
  // Numbers no double holds fail a JSON parse; here they drop only their own keys.
  temp.write("store.json", R"({"list": [1], "nothing": null, "huge": 18446744073709551615, "far": 1e400,
      "below": -1E+400, "text": "1e400", "music_work": false, "Time_Scale": 1.5e300})");
  CapturedLog log;
  KeyValueStore store(temp / "store.json");
  EXPECT_EQ(store.getBool("music_work", true), false);
  EXPECT_FALSE(store.has("list"));
  // The number is 2^64 - 1, too large for an int, so the default comes back rather than a wrapped
  // value.
  EXPECT_EQ(store.getInt("huge", -1), -1);
  EXPECT_FALSE(store.has("far"));
  EXPECT_FALSE(store.has("below"));
  // The same characters inside a string are text, not a number out of range, and must stay.
  EXPECT_EQ(store.getString("text"), "1e400");
  EXPECT_EQ(store.getDouble("Time_Scale"), 1.5e300);
  // One line for each dropped key: list, nothing, huge, far and below.
  ASSERT_EQ(log.lines.size(), 5u);
  // The quotes are part of the search, so the key itself must be named and not just a word
  // containing it.
  for (const char* key : {"\"far\"", "\"below\""}) {
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(),
                            [&](const std::string& line) { return line.find(key) != std::string::npos; }))
        << key << " is named";
  }
}

TEST(KeyValueStore, AFailedSaveKeepsTheValueInMemory) {
  TempFolder temp;
  // A regular file stands where a folder is needed, so nothing can be created below it and the
  // save must fail.
  temp.write("blocker", "a file where the store's folder should be");
  CapturedLog log;
  KeyValueStore store(temp / "blocker/store.json");
  EXPECT_FALSE(store.setInt("last_server", 3));
  // Unlike a refused value, one that only failed to reach the disk is kept and can be read for as
  // long as the store lives.
  EXPECT_EQ(store.getInt("last_server"), 3);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(KeyValueStore, TextThatIsNotUtf8IsRefusedAndLaterChangesAreStillSaved) {
  TempFolder temp;
  const std::string file = temp / "store.json";
  // Held by pointer so that the store can be closed in the middle of the test, before the file is
  // opened again.
  auto owner = std::make_unique<KeyValueStore>(file);
  KeyValueStore& store = *owner;
  fillTypicalValues(store);
  CapturedLog log;
  const std::string broken = "caf\xc3";  // a cut multi-byte sequence
  // The broken text is tried once as a value and once as a key, since either would end up in the
  // JSON.
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"last_account", broken}, {broken, "name"}}) {
    engine::StoreResult result = store.setString(key, value);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("UTF-8"), std::string::npos) << result.error;
  }
  EXPECT_EQ(store.getString("last_account"), "player \"one\"\n");  // the earlier value stays
  // The whole file is written on each save, so broken text left in memory would make this change
  // fail too.
  EXPECT_TRUE(store.setInt("last_server", 8));
  EXPECT_TRUE(store.setString("nickname", "小明"));

  owner.reset();
  KeyValueStore reopened(file);
  EXPECT_EQ(reopened.getString("last_account"), "player \"one\"\n");
  EXPECT_EQ(reopened.getInt("last_server"), 8);
  EXPECT_EQ(reopened.getString("nickname"), "小明");
  EXPECT_FALSE(reopened.has(broken));
  // One line for each of the two refusals; the accepted changes and the reopening log nothing.
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(KeyValueStore, TemporariesOfAKilledWriterAreRemovedAtOpenAndOthersKept) {
  TempFolder temp;
  temp.write("store.json", R"({"last_server": 5})");
  // The two names to be removed carry this store's file name and a six-character ending. The next
  // two differ in one point each: another file's name, or a longer ending.
  temp.write(".store.json.tmp-a1B2c3", "{\"last_ser");  // a save cut short
  temp.write(".store.json.tmp-Zz9Yy8", "");
  temp.write(".other.json.tmp-a1B2c3", "another file's write");
  temp.write(".store.json.tmp-longer-name", "not one of ours");
  KeyValueStore store(temp / "store.json");
  EXPECT_EQ(store.getInt("last_server"), 5);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path)) left.push_back(entry.path().filename());
  // A directory is listed in no fixed order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  // The lock file is expected as well, because the store is still open here.
  const std::vector<std::string> expected{".other.json.tmp-a1B2c3", ".store.json.tmp-longer-name", "store.json",
                                          "store.json.lock"};
  EXPECT_EQ(left, expected);
}

}  // namespace

// Each save rewrites the whole file from memory: a second client on the same file would undo the
// first one's changes. The second is refused the file (it reads, says so and saves nothing),
// another process as much as another store of this one.
TEST(KeyValueStore, ASecondClientOfTheSameFileReadsButSavesNothing) {
  TempFolder temp;
  const std::string file = temp / "store.json";
  CapturedLog log;
  auto first = std::make_unique<KeyValueStore>(file);
  ASSERT_TRUE(first->setInt("last_server", 7));
  {
    KeyValueStore second(file);
    EXPECT_FALSE(second.ownsFile());
    EXPECT_EQ(second.getInt("last_server"), 7) << "it reads what the owner saved";
    // Saved after the second store has read the file, so the second's copy in memory is now out of
    // date.
    ASSERT_TRUE(first->setBool("music_work", false)) << "the owner goes on saving";
    const StoreResult refused = second.setString("last_account", "other");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("in use"), std::string::npos) << refused.error;
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) { return line.find("in use by another client") != std::string::npos; }));
    // Written from the second's older copy, the file would have lost the owner's last change.
    EXPECT_EQ(KeyValueStore(file).getBool("music_work", true), false) << "the owner's change is on the disk";
  }
  // Another process, as a second client started beside the first.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code, 0 when it was refused both the file and the save. It
  // leaves by _exit so that it neither runs the destructors of the parent's copied objects nor
  // goes on with the remaining tests.
  if (child == 0) {
    KeyValueStore other(file);
    ::_exit(!other.ownsFile() && !other.setInt("last_server", 99) ? 0 : 1);
  }
  int status = 0;
  // Waiting here also makes sure the child is done with the file before the owner saves again.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process was not refused";

  EXPECT_TRUE(first->setDouble("Time_Scale", 2.0));
  // Destroying the owner gives up the file, which the next store can then take.
  first.reset();
  // Every change of the owner is on the disk, none of the refused ones; the file is free again.
  KeyValueStore reopened(file);
  EXPECT_TRUE(reopened.ownsFile());
  EXPECT_EQ(reopened.getInt("last_server"), 7);
  EXPECT_EQ(reopened.getBool("music_work", true), false);
  EXPECT_EQ(reopened.getDouble("Time_Scale"), 2.0);
  EXPECT_FALSE(reopened.has("last_account"));
  EXPECT_TRUE(reopened.setString("last_account", "mine"));
}
