/*
 * Builds what the data tests run on: table sets from folders or from texts in memory, server
 * messages, and a model whose services record requests or answer with preset values. The sample
 * tables are loaded once and shared by reference, while each DataTest has its own model and
 * records.
 */
#include "DataFixture.h"

#include "app/base/ServerTime.h"
#include "support/TestFolders.h"

namespace app::test {

TableSource sampleSource() {
  return layeredSource({folderSource(testsupport::sourceDir() + "/tests/app/data"), folderSource(testsupport::sourceDir() + "/res/data")});
}

const ConfigData& sampleConfig() {
  // Never deleted, so no model holding the reference can outlive it. A failed load is reported
  // only in the test that triggers it; later callers get the same object.
  static const ConfigData* config = [] {
    auto* c = new ConfigData;
    LoadResult result = c->init(sampleSource());
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

DataTest::DataTest() : model(sampleConfig()) {
  // The callbacks capture this fixture and read now, jump and visited at each call, so a test may
  // change those after construction.
  DataServices s;
  s.fireEvent = [this](std::string_view e) { events.emplace_back(e); };
  s.sendMessage = [this](const OutgoingRequest& r) {
    std::string text = r.name;
    // A request "buy" with id 3 that does not wait is kept as "buy id=3 (no wait)".
    for (const auto& [field, value] : r.fields) text += " " + field + "=" + std::to_string(value);
    if (!r.waiting) text += " (no wait)";
    sent.push_back(text);
  };
  s.serverTime = [this] { return now; };
  s.countdownText = [](std::int64_t seconds) { return ServerTime::secondToHHMMSS(seconds); };
  s.text = [](std::string_view group, std::string_view key, const std::vector<std::string>& args) {
    std::string text = std::string(group) + "." + std::string(key);
    for (const auto& a : args) text += ":" + a;
    return text;
  };
  s.toast = [this](std::string_view t) { toasts.emplace_back(t); };
  s.enterScene = [this](std::string_view t) { scenes.emplace_back(t); };
  s.openBatchUse = [this](int id) { batchUse.push_back(id); };
  s.setPendingGoods = [this](int id) { pendingGoods.push_back(id); };
  s.navigationJump = [this] { return jump; };
  s.visitedPlayerId = [this] { return visited; };
  model.setServices(std::move(s));
}

}  // namespace app::test

namespace app::test {

ProtoHero petMessage(std::int64_t uniqueId, std::int64_t staticId, int level, int position) {
  ProtoHero m;
  m.id = uniqueId;
  m.hero_id = staticId;
  m.hero_level = level;
  m.position = position;
  return m;
}

// Position comes before level here, the reverse of petMessage; both are ints, so swapped arguments
// still compile.
ProtoTreasure treasureMessage(std::int64_t uniqueId, std::int64_t staticId, int position, int level,
                              std::int64_t exp, int refine) {
  ProtoTreasure t;
  t.id = uniqueId;
  t.treasure_id = staticId;
  t.position = position;
  t.level = level;
  t.exp = exp;
  t.refine_level = refine;
  return t;
}

}  // namespace app::test

namespace app::test {

ConfigData configWith(const std::map<std::string, std::string>& files) {
  ConfigData config;
  LoadResult result = config.init([&](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    // An unlisted path reads as a table without rows, because a file reported as not found would
    // fail the load.
    return it == files.end() ? std::string("[]") : it->second;
  });
  if (!result.ok) ADD_FAILURE() << result.error;
  return config;
}

}  // namespace app::test

namespace app::test {

// A cell with its kind, as text; lists item by item.
std::string describe(const Table& table, const Cell& cell) {
  switch (cell.kind()) {
    case Cell::Kind::Null: return "null";
    case Cell::Kind::Bool: return cell.signedValue() ? "true" : "false";
    case Cell::Kind::Int: return "i" + std::to_string(cell.signedValue());
    case Cell::Kind::UInt: return "u" + std::to_string(cell.unsignedValue());
    // std::to_string writes six decimals: 2.5 gives "d2.500000".
    case Cell::Kind::Double: return "d" + std::to_string(cell.real());
    case Cell::Kind::String: {
      std::string out = "s'";
      out += table.textOf(cell);
      return out += "'";
    }
    case Cell::Kind::List: {
      std::string out = "[";
      // The comma follows each item, the last one too: [1, "x"] gives "[i1,s'x',]".
      for (const Cell& item : table.listOf(cell)) out += describe(table, item) + ",";
      return out + "]";
    }
  }
  return "?";
}

}  // namespace app::test
