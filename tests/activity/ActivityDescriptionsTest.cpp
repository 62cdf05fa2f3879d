// The activity descriptions' cache: when a cached copy is current, what a download delivers and
// writes, and that a failed download never delivers the stale copy.
#include "app/records/Activity/ActivityDescriptions.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using app::ActivityDescriptions;
using nlohmann::json;

// A copy is kept only if it is an object whose header holds a numeric time no earlier than the
// announced one. The case announced at 0 shows that a missing time is not read as 0, which would
// otherwise count as current.
TEST(ActivityDescriptionCache, WhenACachedCopyMustBeFetchedAgain) {
  struct Case {
    const char* what;
    std::optional<std::string> cached;
    std::int64_t announced;
    bool download;
  };
  const std::string v100 = R"({"header":{"lastChangeTime":100},"body":{"name":"a"}})";
  const Case cases[] = {
      {"no copy", std::nullopt, 100, true},
      {"not JSON", std::string("{broken"), 100, true},
      {"a list", std::string("[1,2]"), 100, true},
      {"no header", std::string(R"({"body":{"name":"a"}})"), 100, true},
      {"a header without a number", std::string(R"({"header":{"lastChangeTime":"100"}})"), 100, true},
      {"a header without the time", std::string(R"({"header":{}})"), 0, true},
      {"announced later", v100, 101, true},
      {"the same time", v100, 100, false},
      {"the copy is newer", v100, 99, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ActivityDescriptions::checkDownLoad(c.cached, c.announced), c.download) << c.what;
}

// A device cache and an activity server of fakes: the GETs wait until the test answers them.
class ActivityDescriptionLoads : public ::testing::Test {
 protected:
  // The fakes capture this, so the fixture must outlive every callback they hand out.
  ActivityDescriptionLoads() : descriptions("/cache/activity", io()) {}

  ActivityDescriptions::Io io() {
    ActivityDescriptions::Io io;
    io.read = [this](const std::string& path) -> std::optional<std::string> {
      auto it = files.find(path);
      return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // Turning writable off makes the write report failure and leaves the map untouched.
    io.write = [this](const std::string& path, const std::string& bytes) {
      if (!writable) return false;
      files[path] = bytes;
      return true;
    };
    // Only records the request and parks its callback, so a test can look at the state between the
    // request and its answer.
    io.get = [this](const std::string& url, std::function<void(long, std::string)> done) {
      urls.push_back(url);
      pending.push_back(std::move(done));
    };
    io.server = [] { return std::string("http://127.0.0.1:9/activity/"); };
    return io;
  }

  // The changed argument plays the announced change time that the cached copy is compared with.
  // Documents pile up in delivered across calls unless a test clears it.
  std::vector<json> load(int id, std::int64_t changed) {
    app::ActivityInfo info(id, 1, changed, 0);
    descriptions.checkAndLoadJson(info, [this](json document) { delivered.push_back(std::move(document)); });
    return delivered;
  }
  // Answers the oldest waiting request. The callback is taken off the list before it runs, so a
  // request made from inside it would simply queue behind the others.
  void answer(long status, const std::string& body) {
    ASSERT_FALSE(pending.empty());
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    done(status, body);
  }

  std::map<std::string, std::string> files;
  bool writable = true;
  std::vector<std::string> urls;
  std::vector<std::function<void(long, std::string)>> pending;
  std::vector<json> delivered;
  // Declared after the containers its callbacks use, so it is built after them and destroyed
  // before them.
  ActivityDescriptions descriptions;
  const std::string current = R"({"header":{"lastChangeTime":50},"body":{"activeID":12,"name":"new"}})";
  const std::string stale = R"({"header":{"lastChangeTime":10},"body":{"activeID":12,"name":"old"}})";
};

TEST_F(ActivityDescriptionLoads, ACurrentCopyIsDeliveredAtOnceWithoutARequest) {
  files["/cache/activity/ClientActivity12.json"] = current;
  // The announced 50 equals the copy's own time, and only a later time calls for a download.
  load(12, 50);
  ASSERT_EQ(delivered.size(), 1u) << "before checkAndLoadJson returns";
  EXPECT_EQ(delivered[0]["body"]["name"], "new");
  EXPECT_TRUE(urls.empty());
}

TEST_F(ActivityDescriptionLoads, AStaleCopyIsFetchedByItsIdAndReplaced) {
  files["/cache/activity/ClientActivity12.json"] = stale;
  load(12, 50);
  EXPECT_TRUE(delivered.empty()) << "nothing until the answer";
  // Comparing the whole list also proves that exactly one request was made.
  ASSERT_EQ(urls, std::vector<std::string>{"http://127.0.0.1:9/activity/ClientActivity12.json"});
  answer(200, current);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0]["body"]["name"], "new");
  EXPECT_EQ(files["/cache/activity/ClientActivity12.json"], current);
}

TEST_F(ActivityDescriptionLoads, AFailedDownloadDeliversNothingAndKeepsTheOldFile) {
  // 207 shows that being a 2xx status is not enough, while another test has 206 accepted. The body
  // sent along is a good one, so the status alone must cause the refusal.
  for (long status : {0L, 404L, 500L, 207L}) {
    files["/cache/activity/ClientActivity12.json"] = stale;
    // Each round starts from the stale file and an empty list, so the size of 1 below counts this
    // round's delivery alone.
    delivered.clear();
    load(12, 50);
    answer(status, current);
    ASSERT_EQ(delivered.size(), 1u) << status;
    // The callback still runs once after a failure, with an empty document, so the caller learns
    // that the wait is over.
    EXPECT_TRUE(delivered[0].empty()) << status << ": never the stale copy, never the refused body";
    EXPECT_EQ(files["/cache/activity/ClientActivity12.json"], stale) << status;
  }
}

TEST_F(ActivityDescriptionLoads, AnUnwritableCacheStillDeliversTheDownload) {
  writable = false;
  load(12, 50);
  answer(206, current);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0]["body"]["activeID"], 12);
  // count() is used because operator[] would insert the missing entry.
  EXPECT_EQ(files.count("/cache/activity/ClientActivity12.json"), 0u);
}

// The file is written with the body as received, before or regardless of whether it can serve as a
// description, so delivery and caching are checked separately.
TEST_F(ActivityDescriptionLoads, ABodyThatIsNotAnObjectIsCachedButGivesNoDescription) {
  load(12, 50);
  answer(200, "[\"not\", \"an object\"]");
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_TRUE(delivered[0].empty());
  EXPECT_EQ(files["/cache/activity/ClientActivity12.json"], "[\"not\", \"an object\"]");
  // The cached list has no header to compare, so it counts as outdated even though 50 is the time
  // already asked for.
  EXPECT_TRUE(ActivityDescriptions::checkDownLoad(files["/cache/activity/ClientActivity12.json"], 50))
      << "fetched again at the next login";
}

}  // namespace
