/*
 * Turns static table rows into the texts and bond groups of the pet descriptions and computes
 * where the bond cells stand. The functions keep no state: texts are joined line by line through
 * appendLine, and BondGrid derives positions from its three sizes alone.
 */
#include "app/screens/Handbook/PetBookTexts.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/screens/kit/UiKit.h"

#include <algorithm>

namespace app {

namespace {
constexpr int kBreakupMax = 12;
constexpr int kWakeupBallMax = 5;

// The break goes before each line but the first, so the text never ends in an empty line.
void appendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\n";
  text += line;
}
}  // namespace

std::vector<BondEntry> groupBonds(const std::vector<Row>& rows) {
  std::vector<BondEntry> entries;
  for (const Row& row : rows) {
    const int type = row.whole("type");
    const std::int64_t icon = row.integer("icon");
    // A linear search keeps the entries in the order first met. Rows (1,7), (2,7), (1,7) give
    // (1,7) with number 2, then (2,7) with number 1.
    auto same = std::find_if(entries.begin(), entries.end(), [&](const BondEntry& e) { return e.type == type && e.icon == icon; });
    if (same != entries.end()) ++same->number;
    else entries.push_back({type, icon, 1});
  }
  return entries;
}

std::string talentLines(const ConfigData& config, std::int64_t talentId, TalentNames names) {
  const Row talent = config.row("st_hero_talent", talentId);
  std::string text;
  if (!talent) return text;
  for (int i = 1; i <= kBreakupMax; ++i) {
    const std::int64_t special = talent.integer("special" + std::to_string(i));
    // Levels without a special are skipped, but i still counts them, so the note names the real
    // level.
    if (special == 0) continue;
    const Row row = config.row("st_hero_special", special);
    const std::string name = names == TalentNames::Special ? row.text("name") : talent.text("name" + std::to_string(i));
    appendLine(text, name + ":" + row.text("desc") + fillText(kitText("DEC", "wakeup_x_activation"), {static_cast<long long>(i)}));
  }
  return text;
}

std::string ballLines(const ConfigData& config, std::int64_t ballId) {
  const Row ball = config.row("st_morlball", ballId);
  std::string text;
  if (!ball) return text;
  for (int i = 1; i <= kWakeupBallMax; ++i)
    if (ball.integer("wakeup_special_" + std::to_string(i)) != 0) appendLine(text, ball.text("wakeup_desc_" + std::to_string(i)));
  return text;
}

float BondGrid::contentHeight(int entries, float viewHeight) const {
  // Rounds up, so an odd last entry gets a row of its own: 5 entries make 3 rows, 231 high with
  // cells of 77.
  const int rows = (entries + 1) / 2;
  return std::max(cellHeight * static_cast<float>(rows), viewHeight);
}

float BondGrid::x(int i) const { return cellWidth * static_cast<float>((i - 1) % 2) + left; }

float BondGrid::y(int i, float contentHeight) const {
  // The vertical axis points up, so the first row has the largest y. With a content height of 231
  // and cells of 77, entries 1 and 2 stand at 154 and entry 5 at 0.
  return contentHeight - cellHeight * static_cast<float>((i - 1) / 2) - cellHeight;
}

}  // namespace app
