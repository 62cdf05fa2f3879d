/*
 * Checks a parsed path table against its background's summary and collects readable complaints
 * instead of stopping at the first. A run goes from the key set to each entry's own shape and
 * segments, then to how the walks join one another, and last to the two end points. The passes
 * share only the list of problems, so a fault found by one does not keep the later ones from
 * running.
 */
#include "app/records/Tollgate/MapPathRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <sstream>

namespace app {

namespace {

constexpr int kMinX = 120, kMaxX = 1650, kMinY = 90, kMaxY = 570;
constexpr double kSlowest = 100.0, kFastest = 400.0;  // pixels per second
// Sums of decimal times carry binary rounding error (0.1 + 0.2 is not exactly 0.3), so time and
// pace limits are compared with this margin.
constexpr double kTimeSlack = 1e-6;

std::string keyName(int tenths) {
  return tenths % 10 == 0 ? std::to_string(tenths / 10) : std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string pointName(const MapPathPoint& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

double totalTime(const MapPathEntry& entry) { return std::accumulate(entry.times.begin(), entry.times.end(), 0.0); }

// The longer axis decides and a tie goes to Side: (300, 200) to (300, 260) has dx 0 and dy 60 and
// gives Up, while 40 by 40 gives Side.
int segmentCode(const MapPathPoint& a, const MapPathPoint& b) {
  const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  if (dx >= dy) return static_cast<int>(MapFacing::Side);
  return static_cast<int>(b.y > a.y ? MapFacing::Up : MapFacing::Down);
}

class Checker {
 public:
  Checker(const MapPathTable& table, const MapPathSummary& summary) : table_(table), summary_(summary) {}

  std::vector<std::string> run() {
    checkKeySet();
    for (const auto& [tenths, entry] : table_.entries()) checkEntry(tenths, entry);
    checkChaining();
    checkEnds();
    return problems_;
  }

 private:
  void problem(int tenths, const std::string& what) { problems_.push_back("key " + keyName(tenths) + ": " + what); }

  // With 3 stages and a chest after stage 2 the expected keys are 10, 20, 30, 21 and 22. The sets
  // are compared both ways, so a gap and a surplus key are both reported.
  void checkKeySet() {
    std::vector<int> expected;
    for (int x = 1; x <= summary_.stages; ++x) expected.push_back(x * 10);
    for (int x : summary_.chestStages) {
      expected.push_back(x * 10 + 1);
      expected.push_back(x * 10 + 2);
    }
    for (int tenths : expected)
      if (table_.findTenths(tenths) == nullptr) problem(tenths, "missing");
    for (const auto& [tenths, entry] : table_.entries())
      if (std::find(expected.begin(), expected.end(), tenths) == expected.end()) problem(tenths, "not a key of this table");
  }

  void checkEntry(int tenths, const MapPathEntry& entry) {
    if (entry.times.size() + 1 != entry.arr.size()) problem(tenths, "one time per segment");
    if (entry.direction.size() != entry.arr.size() + 1) problem(tenths, "one facing code more than points");
    // The checks above only report; this return keeps the indexing below within the three lists
    // when their lengths disagree.
    if (entry.arr.size() < 2 || entry.times.size() + 1 != entry.arr.size() || entry.direction.size() != entry.arr.size() + 1) return;
    for (const MapPathPoint& p : entry.arr) {
      if (p.x < kMinX || p.x > kMaxX || p.y < kMinY || p.y > kMaxY) problem(tenths, pointName(p) + " out of bounds");
      if (p.x % 5 != 0 || p.y % 5 != 0) problem(tenths, pointName(p) + " off the 5-pixel grid");
    }
    for (std::size_t i = 0; i + 1 < entry.arr.size(); ++i) checkSegment(tenths, entry, i);
    // The codes are shifted by one against the segments: with 3 points there are 4 codes, [1] and
    // [2] for the segments and the outer two for standing still.
    if (entry.direction.front() != entry.direction[1]) problem(tenths, "first facing code must repeat the first segment's");
    if (entry.direction.back() != entry.direction[entry.direction.size() - 2]) problem(tenths, "last facing code must repeat the last segment's");
  }

  void checkSegment(int tenths, const MapPathEntry& entry, std::size_t i) {
    const MapPathPoint& a = entry.arr[i];
    const MapPathPoint& b = entry.arr[i + 1];
    const int dx = b.x - a.x, dy = std::abs(b.y - a.y);
    const std::string name = "segment " + pointName(a) + "-" + pointName(b);
    if (dx < 0) problem(tenths, name + " leads left");
    // A rise of 20 over 100 pixels passes as gentle, the same rise over 80 does not.
    const bool level = dy == 0, upright = dx == 0, gentle = dy <= 20 && dx >= 90;
    if (!level && !upright && !gentle) problem(tenths, name + " slopes too much");
    const int length = std::max(std::abs(dx), dy);
    if (length < 30) problem(tenths, name + " shorter than 30 pixels");
    if (entry.direction[i + 1] != segmentCode(a, b)) problem(tenths, name + " faces the wrong way");
    // The parser admits only times above zero, so the division is defined. A 90 by 20 segment is
    // about 92.2 pixels long and at 0.5 s gives about 184 px/s.
    const double pace = std::hypot(double(dx), double(dy)) / entry.times[i];
    if (pace < kSlowest - kTimeSlack || pace > kFastest + kTimeSlack) problem(tenths, name + " walked at " + std::to_string(int(pace)) + " px/s");
  }

  void checkChaining() {
    // Key 1 has no walk before it, so the loop starts at 2 and key 1's time is checked separately
    // below. Whole keys that are absent are skipped here because checkKeySet has already named
    // them.
    for (int x = 2; x <= summary_.stages; ++x) {
      const MapPathEntry* before = table_.findTenths((x - 1) * 10);
      const MapPathEntry* walk = table_.findTenths(x * 10);
      if (before != nullptr && walk != nullptr && !(walk->first() == before->last()))
        problem(x * 10, "does not start where key " + std::to_string(x - 1) + " ends");
      if (walk != nullptr) checkWalkTime(x * 10, *walk);
    }
    if (const MapPathEntry* first = table_.findTenths(10)) checkWalkTime(10, *first);
    for (int x : summary_.chestStages) checkChest(x);
  }

  void checkWalkTime(int tenths, const MapPathEntry& walk) {
    // Only whole keys are passed in, so tenths 30 looks up key 3. A key without a time of its own
    // falls back to the common one.
    const auto special = summary_.walkSecondsByKey.find(tenths / 10);
    const double expected = special != summary_.walkSecondsByKey.end() ? special->second : summary_.secondsPerWalk;
    if (std::abs(totalTime(walk) - expected) > kTimeSlack) {
      std::ostringstream text;
      text << "lasts " << totalTime(walk) << " s, not " << expected;
      problem(tenths, text.str());
    }
  }

  void checkChest(int x) {
    const MapPathEntry* stage = table_.findTenths(x * 10);
    const MapPathEntry* toChest = table_.findTenths(x * 10 + 1);
    const MapPathEntry* onward = table_.findTenths(x * 10 + 2);
    const MapPathEntry* next = table_.findTenths((x + 1) * 10);
    if (stage == nullptr || toChest == nullptr || onward == nullptr || next == nullptr) return;
    if (!(toChest->first() == stage->last())) problem(x * 10 + 1, "does not start at stage " + std::to_string(x));
    if (!(onward->first() == toChest->last())) problem(x * 10 + 2, "does not start at the chest");
    if (!(onward->last() == next->last())) problem(x * 10 + 2, "does not end where key " + std::to_string(x + 1) + " ends");
    // Keys 2.1 and 2.2 at 0.6 s and 0.5 s make 1.1 s, which is accepted beside a key 3 of 1.0 s; a
    // detour of 1.3 s would be reported.
    if (std::abs(totalTime(*toChest) + totalTime(*onward) - totalTime(*next)) > 0.2 + kTimeSlack)
      problem(x * 10 + 2, "the chest detour's time differs from key " + std::to_string(x + 1) + "'s by more than 0.2 s");
  }

  void checkEnds() {
    if (const MapPathEntry* first = table_.findTenths(10); first != nullptr && !(first->first() == summary_.entry))
      problem(10, "entry point " + pointName(first->first()) + ", not " + pointName(summary_.entry));
    if (const MapPathEntry* last = table_.findTenths(summary_.stages * 10); last != nullptr && !(last->last() == summary_.lastStage))
      problem(summary_.stages * 10, "last stage at " + pointName(last->last()) + ", not " + pointName(summary_.lastStage));
  }

  const MapPathTable& table_;
  const MapPathSummary& summary_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> checkMapPathTable(const MapPathTable& table, const MapPathSummary& summary) {
  return Checker(table, summary).run();
}

}  // namespace app
