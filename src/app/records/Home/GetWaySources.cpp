/*
 * Builds the sorted list of places where an item can be obtained, and the layout of its rows.
 * Campaign stages are checked against the player's tries, resets and diamonds and may drop out;
 * other kinds are listed with their argument as sort key. Callbacks missing from StageFacts count
 * as 0 or not won.
 */
#include "app/records/Home/GetWaySources.h"

#include "app/records/DataCenter/Define.h"

#include <algorithm>
#include <optional>

namespace app {
namespace {

constexpr float kRowPitch = 110;
constexpr float kMargin = 55;
constexpr float kMinHeight = 360;

bool resetPossible(int stage, const StageFacts& facts) {
  const int made = facts.resetsMade ? facts.resetsMade(stage) : 0;
  if (facts.resetsPerDay - made <= 0) return false;
  // Resets already made index the price of the next one: after 2 resets, resetPrices[2] must exist
  // and be affordable.
  const auto next = static_cast<std::size_t>(made);
  return next < facts.resetPrices.size() && facts.resetPrices[next] <= facts.diamonds;
}

// A campaign row as listed, or nothing when its stage can neither be played nor reset today.
std::optional<DropSource> stageSource(std::int64_t stage, const StageFacts& facts) {
  DropSource source{DropSource::Stage, stage, 100000, false, 0};
  // A row without a particular stage is listed without checking tries; its key of 100000 places it
  // ahead of stages not yet won.
  if (stage == 0) return source;
  const int id = static_cast<int>(stage);
  source.tries = facts.triesLeft ? facts.triesLeft(id) : 0;
  if (source.tries < 0 || (source.tries == 0 && !resetPossible(id, facts))) return std::nullopt;
  source.won = facts.won && facts.won(id);
  // Won stages with tries left come first, then won ones needing a reset, then the rest.
  // Subtracting the stage puts lower stages first in the descending sort: stage 1205 won with
  // tries gets 298795, not won 98795. The groups stay apart while stage ids are below 100000.
  const std::int64_t group = !source.won ? 100000 : source.tries > 0 ? 300000 : 200000;
  source.key = group - stage;
  return source;
}

}  // namespace

int getWayIndex(int kind) {
  const int index = Define::get_Item_Type_to_Index(kind);
  // Pets share the index of their chips.
  return index == static_cast<int>(Define::Item_Type::PET) ? static_cast<int>(Define::Item_Type::CHIP) : index;
}

std::vector<DropSource> getWaySources(const std::vector<Row>& rows, const StageFacts& stages) {
  std::vector<DropSource> sources;
  for (const Row& row : rows) {
    const int kind = row.whole("drop_type");
    const std::int64_t arg = row.integer("drop_arg");
    if (kind < DropSource::Stage || kind > DropSource::GoldHand) continue;  // a kind nobody can reach
    if (kind != DropSource::Stage) {
      sources.push_back({kind, arg, arg, false, 0});
    } else if (auto source = stageSource(arg, stages)) {
      sources.push_back(*source);
    }
  }
  // Higher kinds come first, then higher keys; equal entries keep the table's order.
  std::stable_sort(sources.begin(), sources.end(), [](const DropSource& a, const DropSource& b) {
    return a.kind != b.kind ? a.kind > b.kind : a.key > b.key;
  });
  return sources;
}

float getWayListHeight(std::size_t rows) { return std::max(kMinHeight, kRowPitch * static_cast<float>(rows)); }

// Rows count from 1 and y falls as they go down: at height 360 the first sits at 305, the second
// at 195.
float getWayRowY(std::size_t i, float height) { return height - kMargin - static_cast<float>(i - 1) * kRowPitch; }

}  // namespace app
