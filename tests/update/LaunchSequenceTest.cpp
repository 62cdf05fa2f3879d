/*
 * Drives the launch chain against a local HTTP server and checks what it asks, stores and
 * announces. The chain goes through server info, origin info, server list and switches, each
 * request following on the answer before it. The fixture's clock ticks get a sequence past the
 * health notice and a short delay, and polling the HTTP client then carries it to its end or to a
 * question. A fake set of prompts records each call as one line of text, so a test compares whole
 * lists of lines. Answering a question either repeats the failed step or quits.
 */
#include "app/records/Launch/LaunchSequence.h"

#include "app/base/Language.h"
#include "app/base/QelFileUtils.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/records/Launch/OriginInfo.h"
#include "app/records/Launch/ServerList.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

#include "../engine/EngineFixture.h"
#include "../engine/TempFolder.h"
#include "LocalFileServer.h"
#include "UpdateFixtures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using app::LaunchSequence;
using Step = LaunchSequence::Step;
using updatetest::LocalFileServer;
using updatetest::readText;

// Stands in for the screens: each call becomes a line in `lines`, and a question also leaves its
// callback in `pending`, which settle() watches to see that the sequence has stopped to ask.
struct FakePrompts : app::LaunchPrompts {
  std::vector<std::string> lines;
  std::function<void(bool)> pending;

  void askRetry(const std::string& title, const std::string& text, std::function<void(bool)> onAnswer) override {
    lines.push_back("ask " + title + " | " + text);
    pending = std::move(onAnswer);
  }
  void healthNoticeDone() override { lines.push_back("notice done"); }
  void quit() override { lines.push_back("quit"); }
  void completed() override { lines.push_back("completed"); }
  // The callback is taken out before it runs, so a new question raised inside it can set `pending`
  // again without being wiped. It also means that settle() after an answer waits for a new outcome
  // instead of seeing the old question. A question must be pending, since calling an empty
  // std::function throws.
  void answer(bool retry) { std::exchange(pending, {})(retry); }
  // Empties the record as it hands it over, so each expectation sees just the lines added since
  // the last take().
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

constexpr const char* kKey = "1.0.0_android_1";

class LaunchSequenceTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(language.load(readText(fs::path(testsupport::sourceDir()) / "res/texts/Language.json"), &error)) << error;
    files.setWritablePath(temp.path.string());
    serveAll();
  }

  void serveAll() {
    // Server info maps a build key to the address of that build's origin info. The second key
    // shows that the entry is picked by key.
    server.put("/server_info.json", nlohmann::json{{kKey, server.url("/origin_info.json")}, {"other", "x"}}.dump());
    server.put("/origin_info.json", nlohmann::json{{"server_list", server.url("/server_list.json")},
                                                   {"open_config", server.url("/OpenConfig.json")},
                                                   {"manifest_base", server.url("/update/")},
                                                   {"login_server", server.url("/login")}}
                                        .dump());
    server.put("/server_list.json", serverListBody);
    serveSwitches();
  }

  // The raw text keeps its line breaks and indents, so comparing the stored file with it shows
  // that the bytes are kept and not written anew from parsed JSON. The second notice leaves out
  // alignment, size and colour to cover absent entries.
  const std::string serverListBody = R"({"server": {"7": {"name": "Seven", "ip": "127.0.0.1", "port": 9001,
        "state": 2, "tj": 1}}, "notice": [{"content": "Hello", "align": "middle", "font_size": 24,
        "color": "16711680"}, {"content": "Bye"}]})";

  void serveSwitches() { server.put("/OpenConfig.json", R"({"rank": true, "is_ios": false})"); }

  std::unique_ptr<LaunchSequence> makeSequence(std::string key = kKey, bool notice = true) {
    app::Info info;
    info.key = std::move(key);
    info.server_info = server.url("/server_info.json");
    // Given directly as well as through server info, because a sequence with an empty build key
    // skips server info and still needs an address to start from.
    info.origin_url = server.url("/origin_info.json");
    return std::make_unique<LaunchSequence>(prompts, app::LaunchSetup{http, qelFiles, language, info, notice});
  }

  // Answers until the sequence is done or asks something.
  void settle(LaunchSequence& sequence) {
    // A failed ASSERT here leaves this helper only; the calling test runs on. The wait is bounded
    // by pollUntil, so a sequence that neither ends nor asks fails the test and does not hang it.
    ASSERT_TRUE(updatetest::pollUntil(http, [&] { return sequence.step() == Step::Done || prompts.pending; }));
  }
  void startAndSettle(LaunchSequence& sequence) {
    sequence.start();
    // The first tick outlasts the health notice, which ends between 1.9 and 2.1 s; the second
    // outlasts the 0.1 s wait after it. From then on progress depends on network answers, not on
    // the clock.
    director().tick(2.2f);
    director().tick(0.2f);
    settle(sequence);
  }

  std::string stored(const char* name) { return readText(fs::path(qelFiles.getDownloadPath()) / name); }
  const std::string& text(const char* key) { return language.text("updater", key); }

  app::Language language;
  TempFolder temp;
  engine::FileUtils files;
  app::QelFileUtils qelFiles{files};
  engine::HttpClient http;
  LocalFileServer server;
  FakePrompts prompts;
};

TEST_F(LaunchSequenceTest, HealthNoticeThenFourRecordsStoredInOrder) {
  // A scale left over from earlier play must not carry into the launch: start() has to put it back
  // to 1.
  engine::scheduler().setTimeScale(3);
  auto sequence = makeSequence();
  sequence->start();
  EXPECT_EQ(engine::scheduler().timeScale(), 1);
  // The ticks close in on both delays: the notice is still up at 1.9 s and gone at 2.1 s, then no
  // request is out 0.05 s later and one is out at 0.11 s.
  director().tick(1.9f);
  EXPECT_TRUE(prompts.lines.empty());
  director().tick(0.2f);
  EXPECT_EQ(prompts.take(), std::vector<std::string>{"notice done"});
  director().tick(0.05f);
  EXPECT_EQ(http.pendingCount(), 0u) << "the chain waits 0.1 s after the notice";
  director().tick(0.06f);
  EXPECT_EQ(http.pendingCount(), 1u);
  settle(*sequence);

  EXPECT_EQ(prompts.take(), std::vector<std::string>{"completed"});
  EXPECT_EQ(stored(app::QelFileUtils::server_list_filename), serverListBody) << "stored byte for byte";
  auto origin = app::OriginInfo::stored(qelFiles);
  ASSERT_TRUE(origin);
  EXPECT_EQ(origin->manifest_base, server.url("/update/"));
  EXPECT_EQ(origin->pay_server, "") << "an absent entry reads as absent";
  auto config = app::OpenConfig::stored(qelFiles);
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->rank);
  // The served switches have no `gvg` entry, so a switch that is absent reads as off.
  EXPECT_FALSE(config->gvg);
  auto list = app::ServerList::stored(qelFiles);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->server.count(7), 1u);
  // The served entry has no id field of its own; the id comes from its key, the text "7".
  EXPECT_EQ(list->server.at(7).server_id, 7);
  EXPECT_EQ(list->server.at(7).port, 9001);
  EXPECT_TRUE(list->server.at(7).tj);
  ASSERT_EQ(list->notice.size(), 2u);
  // The colour is sent as decimal text: "16711680" is 255 * 65536, which is 0xFF0000.
  EXPECT_EQ(list->notice[0].color, 0xFF0000u);
  EXPECT_FALSE(list->notice[1].color) << "no colour is white";
}

// A stored record is kept between asks, yet a record stored again, written over in place or
// removed is what the next ask sees.
TEST_F(LaunchSequenceTest, AStoredRecordIsSeenAsStoredAfterEachStore) {
  auto sequence = makeSequence();
  startAndSettle(*sequence);
  // value_or turns a missing record into a default one, so the check fails plainly instead of
  // reading an empty optional.
  ASSERT_TRUE(app::OpenConfig::stored(qelFiles).value_or(app::OpenConfig{}).rank);
  EXPECT_TRUE(app::OpenConfig::stored(qelFiles).value_or(app::OpenConfig{}).rank) << "asked again";

  // Both switches differ from the first store (`rank` goes off, `gvg` comes on), so a copy kept
  // from before would fail both checks below.
  server.put("/OpenConfig.json", R"({"rank": false, "gvg": true})");
  auto again = makeSequence();
  startAndSettle(*again);
  auto config = app::OpenConfig::stored(qelFiles);
  ASSERT_TRUE(config);
  EXPECT_FALSE(config->rank) << "the new store is read";
  EXPECT_TRUE(config->gvg);

  const fs::path path = fs::path(qelFiles.getDownloadPath()) / app::QelFileUtils::open_config_filename;
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before the next line reads it. Truncating writes into the same file, unlike a store that puts
  // a new file in its place.
  std::ofstream(path, std::ios::trunc) << R"({"mine": true})";
  EXPECT_TRUE(app::OpenConfig::stored(qelFiles).value_or(app::OpenConfig{}).mine) << "a write in place is read";
  fs::remove(path);
  EXPECT_FALSE(app::OpenConfig::stored(qelFiles)) << "a removed record is gone";
}

TEST_F(LaunchSequenceTest, WithoutBuildKeyOrNoticeTheChainStartsAtOriginInfoAfterATenthOfASecond) {
  // With no notice there is no "notice done" line either; only the 0.1 s wait comes before the
  // first request.
  auto sequence = makeSequence("", false);
  sequence->start();
  director().tick(0.05f);
  EXPECT_EQ(http.pendingCount(), 0u);
  director().tick(0.06f);
  settle(*sequence);
  EXPECT_EQ(prompts.take(), std::vector<std::string>{"completed"});
  EXPECT_EQ(server.requests("/server_info.json"), 0);
  EXPECT_EQ(server.requests("/origin_info.json"), 1);
}

TEST_F(LaunchSequenceTest, BadAnswerStopsAtItsStepAndYesRetriesOnlyThatStep) {
  // One bad answer: a `status` of 200 serves `body`, any other status is served as a failure.
  // `listTexts` picks the expected question: the server list and the switches share one title and
  // message, the two info steps the other.
  struct Case {
    const char* what;
    const char* path;
    std::string body;
    int status = 200;
    bool listTexts = false;
  };
  const Case cases[] = {
      {"server info without the build key", "/server_info.json", R"({"other": "x"})"},
      {"server info not JSON", "/server_info.json", "return { key = 1 }"},
      {"server info status 304", "/server_info.json", "", 304},
      {"origin info without open_config", "/origin_info.json", R"({"server_list": "x"})"},
      {"origin info with a number", "/origin_info.json", R"({"server_list": "x", "open_config": "y", "n": 3})"},
      {"server list without notice", "/server_list.json", R"({"server": {}})", 200, true},
      {"server list with a named id", "/server_list.json",
       R"({"server": {"one": {"name": "a", "ip": "b", "port": 1, "state": 1}}, "notice": []})", 200, true},
      {"server list with a bad port", "/server_list.json",
       R"({"server": {"1": {"name": "a", "ip": "b", "port": 70000, "state": 1}}, "notice": []})", 200, true},
      {"switches with a text", "/OpenConfig.json", R"({"rank": "yes"})", 200, true},
      {"switches status 404", "/OpenConfig.json", "", 404, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what an earlier case stored, as its retry ended with all records in place; otherwise
    // the check that a refused record is absent would find the old file.
    fs::remove_all(qelFiles.getDownloadPath());
    // All paths are made good first and then one is broken, so the sequence can only stop at the
    // step under test.
    serveAll();
    if (c.status == 200) {
      server.put(c.path, c.body);
    } else {
      server.fail(c.path, c.status);
    }
    // The server counts requests over the whole test, so each case compares with the count at its
    // own start.
    const int before = server.requests("/server_info.json");
    auto sequence = makeSequence();
    startAndSettle(*sequence);
    const std::string title = c.listTexts ? "title_server_list_not_get" : "title_info_not_get";
    const std::string message = c.listTexts ? "msg_server_list_not_get" : "msg_info_not_get";
    EXPECT_EQ(prompts.take(), (std::vector<std::string>{"notice done", "ask " + text(title.c_str()) + " | " +
                                                                          text(message.c_str())}));
    EXPECT_FALSE(fs::exists(fs::path(qelFiles.getDownloadPath()) / fs::path(c.path).filename()))
        << "a refused record is not stored";

    serveAll();
    const int failedBefore = server.requests(c.path);
    prompts.answer(true);
    settle(*sequence);
    EXPECT_EQ(prompts.take(), std::vector<std::string>{"completed"});
    EXPECT_EQ(server.requests(c.path), failedBefore + 1);
    // The comparison adds 1 when server info itself was the failing step: before + 2 requests
    // then, one for the failure and one for the retry. For a later step such as /OpenConfig.json
    // it stays at before + 1.
    EXPECT_EQ(server.requests("/server_info.json"), before + 1 + (std::string(c.path) == "/server_info.json"))
        << "steps before the failed one are not repeated";
  }
}

TEST_F(LaunchSequenceTest, ServerDownThenRetrySucceedsAndNoQuits) {
  server.stop();
  auto sequence = makeSequence();
  startAndSettle(*sequence);
  // Only the last line is compared, as "notice done" stands before the question.
  EXPECT_EQ(prompts.take().back(), "ask " + text("title_info_not_get") + " | " + text("msg_info_not_get"));

  prompts.answer(true);  // still down
  settle(*sequence);
  // A retry that fails again asks once more and does not repeat the notice.
  EXPECT_EQ(prompts.take().size(), 1u);

  // The server returns on the same port with its table of answers kept, so the addresses already
  // handed to the sequence still hold.
  server.restart();
  prompts.answer(true);
  settle(*sequence);
  EXPECT_EQ(prompts.take(), std::vector<std::string>{"completed"});

  server.fail("/server_info.json", 500);
  auto again = makeSequence();
  startAndSettle(*again);
  prompts.take();
  prompts.answer(false);
  // Quitting happens inside the answer itself, with no polling needed, and the sequence stays at
  // the step that failed.
  EXPECT_EQ(prompts.take(), std::vector<std::string>{"quit"});
  EXPECT_EQ(again->step(), Step::ServerInfo);
}

// A record that came whole but cannot be stored says why, in the words of a store failure: a
// full disk (or quota) asks for room, any other write error names the folder; yes, once it can be
// written, stores it and goes on, no quits.
TEST_F(LaunchSequenceTest, ARecordThatCannotBeStoredSaysWhyAndYesStoresItOnceItCan) {
  // `error` is the errno the write reports, `message` the text key expected for it, and `retry`
  // the answer given to the question.
  struct Case {
    const char* what;
    int error;
    const char* message;
    bool retry;
  };
  const Case cases[] = {
      {"a full disk", ENOSPC, "msg_disk_full", true},
      {"a spent quota", EDQUOT, "msg_disk_full", false},
      {"a read-only folder", EROFS, "msg_folder_readonly", true},
      {"a folder without rights", EACCES, "msg_folder_readonly", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(qelFiles.getDownloadPath());
    // The hook is asked about each target and returns an errno, or 0 to let the write through.
    // Only the server list fails, so the two info steps pass and the sequence stops at the third.
    engine::setWriteFaultForTesting([&](const fs::path& target) {
      return target.filename() == app::QelFileUtils::server_list_filename ? c.error : 0;
    });
    auto sequence = makeSequence();
    startAndSettle(*sequence);
    EXPECT_EQ(prompts.take(), (std::vector<std::string>{"notice done", "ask " + text("title_store_fail") + " | " +
                                                                          text(c.message)}));
    EXPECT_EQ(sequence->step(), Step::ServerList);

    // An empty hook ends the fault, which must happen before the yes, or the retry would fail in
    // the same way.
    engine::setWriteFaultForTesting({});  // room made, or the folder writable again
    prompts.answer(c.retry);
    if (!c.retry) {
      EXPECT_EQ(prompts.take(), std::vector<std::string>{"quit"});
      continue;
    }
    settle(*sequence);
    EXPECT_EQ(prompts.take(), std::vector<std::string>{"completed"});
    EXPECT_EQ(stored(app::QelFileUtils::server_list_filename), serverListBody);
  }
}

}  // namespace
