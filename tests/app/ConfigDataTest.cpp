#include "DataFixture.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/TableReader.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace app::test {
namespace {

// Three roads into the reader: a plain view (copied into the reader's padded buffer), and a
// string with room past its end for the parser's padding, read where it lies, with and without
// a byte-order mark.
enum class Road { View, InPlace, InPlaceWithMark };
constexpr Road kRoads[] = {Road::View, Road::InPlace, Road::InPlaceWithMark};

std::shared_ptr<Table> readBy(Road road, const std::string& name, std::string_view json) {
  if (road == Road::View) return TableReader::read(name, json);
  std::string text;
  text.reserve(json.size() + 3 + TableReader::padding());
  if (road == Road::InPlaceWithMark) text = "\xEF\xBB\xBF";
  text += json;
  return TableReader().parse(name, text);
}

// Every road with every case.
template <class Case, std::size_t N>
std::vector<std::pair<Road, Case>> allPairs(const Road (&roads)[3], const Case (&cases)[N]) {
  std::vector<std::pair<Road, Case>> out;
  for (const Road road : roads)
    for (const Case& c : cases) out.emplace_back(road, c);
  return out;
}

// The loader keeps one row of a key that stands twice and warns; in the packaged tables that
// would lose a row (a shop, a story line) without a word, so none may stand twice.
TEST(ConfigDataTest, ThePackagedTablesNameEachKeyOnce) {
  ConfigData config;
  ASSERT_TRUE(config.init(folderSource(testsupport::sourceDir() + "/res/data")).ok);
  EXPECT_EQ(config.warnings(), std::vector<std::string>{});
}

TEST(TableReaderTest, ReadsTheThreeShapesAlike) {
  const char* shapes[] = {
      R"([{"config_id": 5, "name": "a\u00e9\"b", "list": [1, 2.5, [3]]}, {"config_id": 6, "extra": true}])",
      R"({"5": {"name": "a\u00e9\"b", "list": [1, 2.5, [3]]}, "6": {"extra": true}})",
      R"({"columns": ["config_id", "name", "list", "extra"], "rows": [[5, "a\u00e9\"b", [1, 2.5, [3]]], [6, null, null, true]]})",
  };
  for (const auto& [road, json] : allPairs(kRoads, shapes)) {
    SCOPED_TRACE(json);
    auto table = readBy(road, "st_x", json);
    ASSERT_EQ(table->rowCount(), 2u);
    Row first = table->row(0), second = table->row(1);
    EXPECT_EQ(first.integer("config_id"), 5);
    EXPECT_EQ(first.text("name"), "a\xC3\xA9\"b");
    EXPECT_EQ(first["list"].size(), 3u);
    EXPECT_EQ(first["list"].at(1).number(), 2.5);
    EXPECT_EQ(first["list"].at(2).at(0).integer(), 3);
    EXPECT_TRUE(first["extra"].isNull());  // a column met only in a later row
    EXPECT_EQ(second.integer("config_id"), 6);
    EXPECT_TRUE(second["extra"].truthy());
    EXPECT_FALSE(second.has("name"));
  }
}

TEST(TableReaderTest, BadTextNamesTheTableAndThePlace) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"[{\"a\": 1,}]", "line 1, column 10"},
      {"[{\"a\": 1}\n,{\"a\": tru}]", "bad value at line 2"},
      {"[{\"a\": {\"b\": 1}}]", "a cell cannot hold an object"},
      {"[{\"a\": \"x\ty\"}]", "control character"},
      {"[{\"a\": 01}]", "bad number"},
      {"[{\"a\": \"\\ud800\"}]", "lone surrogate"},
      {"", "empty"},
      {"[] x", "text after the end"},
      {"{\"columns\": [\"a\"], \"rows\": [[1, 2]]}", "more values than columns"},
      {"[{\"a\": 1}", "at line 1, column 10"},  // the end of the text
      {"[{\"a\": 1},\n {\"b\": \"x\xC3\"}]", "invalid UTF-8 at line 2, column 10"},
      {"[{\"a\": \"\xED\xA0\x80\"}]", "invalid UTF-8 at line 1, column 9"},  // an encoded surrogate
      {"[{\"a\": \"open}]", "unterminated text at line 1, column 8"},
      {"[{\"a\": 1e400}]", "bad number at line 1, column 8"},
      {"{\"1\": {\"a\": 1}} {\"2\": {}}", "text after the end"},
      // Faults met after rows that were filed well: the place is still the fault's.
      {"[{\"ab\": 1}, {\"ab\": 12x}]", "bad number at line 1, column 20"},
      {"[{\"ab\": 1}, {\"ab\": -}]", "bad number at line 1, column 20"},
      {"[{\"ab\": 1}, {\"ab\": 1.}]", "bad number at line 1, column 20"},
      {"[{\"ab\": 1}, {\"ab\": 1e}]", "bad number at line 1, column 20"},
      {"[{\"ab\": 1}, {\"ab\": \"\\x\"}]", "bad escape or lone surrogate in a text at line 1, column 24"},
      {"[{\"ab\": 1}, {\"ab\": \"\\ud800\\u0041\"}]", "bad escape or lone surrogate in a text at line 1, column 34"},
      {"[{\"ab\": 1}, {\"ab\" 1}]", "missing or extra comma, colon, bracket or key at line 1, column 19"},
      {"[{\"ab\": 1}, {\"ab\": [1 2]}]", "missing or extra comma, colon, bracket or key at line 1, column 23"},
      {"[{\"ab\": 1}, {\"ab\": 1} {\"ab\": 2}]", "missing or extra comma, colon, bracket or key at line 1, column 23"},
      {"[{\"ab\": 1}, [1]]", "a row must be an object at line 1, column 13"},
      {"[{\"ab\": 1}, {\"ab\": nul}]", "bad value at line 1, column 20"},
      {"{\"columns\": [\"a\"], \"rows\": [[1], [1, 2]]}", "more values than columns"},
      {"{\"rows\": [[1]], \"columns\": [\"a\"]}", "\"columns\" must come before \"rows\""},
  };
  for (const auto& [road, c] : allPairs(kRoads, cases)) {
    SCOPED_TRACE(c.json);
    try {
      readBy(road, "st_bad", c.json);
      ADD_FAILURE() << "accepted";
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find("table st_bad: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_THROW(TableReader::validate("st_bad", c.json), TableError);
  }
}

TEST(TableReaderTest, NumbersKeepTheirKind) {
  auto table = TableReader::read("st_n", R"([{"i": -12, "d": 1e2, "big": 123456789012345678901, "t": "7.5", "s": "x",
      "u64": 18446744073709551615, "i64": -9223372036854775808, "tiny": 1e-400, "negtiny": -1e-400}])");
  Row row = table->row(0);
  EXPECT_EQ(row["u64"].unsignedInteger(), 18446744073709551615u);
  EXPECT_EQ(row.text("u64"), "18446744073709551615");
  EXPECT_EQ(row.integer("i64"), INT64_MIN);
  for (const char* underflow : {"tiny", "negtiny"}) {
    SCOPED_TRACE(underflow);
    EXPECT_TRUE(row[underflow].isNumber());
    EXPECT_EQ(row.num(underflow), 0);
    EXPECT_EQ(row.text(underflow), "0");
  }
  EXPECT_EQ(row.integer("i"), -12);
  EXPECT_EQ(row.num("d"), 100);
  EXPECT_DOUBLE_EQ(row.num("big"), 123456789012345678901.0);
  EXPECT_EQ(row.num("t"), 7.5);  // numeric texts read as numbers
  EXPECT_EQ(row.num("s"), 0);
  EXPECT_EQ(row.text("d"), "100");
}

TEST(TableReaderTest, RowsWithoutColumnsAreRowsOfNothing) {
  struct Case {
    const char* json;
    std::size_t rows;
    std::size_t columns;
  } cases[] = {
      {"[{}]", 1, 0},
      {"[{}, {}, {}]", 3, 0},
      {"[{}, {\"a\": 1}]", 2, 1},
      {"[{\"a\": 1}, {}]", 2, 1},
      {"{\"columns\": [], \"rows\": [[], []]}", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto table = TableReader::read("st_empty_rows", c.json);
    ASSERT_EQ(table->rowCount(), c.rows);
    EXPECT_EQ(table->columnCount(), c.columns);
    for (std::size_t r = 0; r < table->rowCount(); ++r) {
      EXPECT_FALSE(table->row(r).has("missing"));
      EXPECT_EQ(table->row(r).text("missing"), "");
    }
  }
  auto mixed = TableReader::read("st_empty_rows", "[{}, {\"a\": 1}]");
  EXPECT_FALSE(mixed->row(0).has("a"));
  EXPECT_EQ(mixed->row(1).integer("a"), 1);
}

// Rows stored before a column first appears read it as nothing, in every shape and whatever the
// number of columns that arrive late.
TEST(TableReaderTest, ColumnsFirstMetInLaterRowsLandInTheirPlace) {
  std::string rows = "[{}";
  for (int r = 1; r < 40; ++r) {
    rows += ", {\"a\": " + std::to_string(r);
    if (r >= 10) rows += ", \"late" + std::to_string(r / 10) + "\": " + std::to_string(r * 10);
    rows += "}";
  }
  rows += "]";
  auto table = TableReader::read("st_late", rows);
  ASSERT_EQ(table->rowCount(), 40u);
  EXPECT_EQ(table->columnCount(), 4u);
  EXPECT_TRUE(table->row(0)["a"].isNull());
  for (int r = 1; r < 40; ++r) {
    SCOPED_TRACE(r);
    Row row = table->row(static_cast<std::size_t>(r));
    EXPECT_EQ(row.integer("a"), r);
    for (int late = 1; late <= 3; ++late) {
      const std::string column = "late" + std::to_string(late);
      if (r / 10 == late) { EXPECT_EQ(row.integer(column), r * 10); }
      else EXPECT_FALSE(row.has(column));
    }
  }
  auto empty = TableReader::read("st_empty_row", "[{}]");
  EXPECT_EQ(empty->rowCount(), 1u);
  EXPECT_EQ(empty->columnCount(), 0u);
  EXPECT_FALSE(empty->row(0).has("config_id"));
}

// Rows list their members in one order, so each key is first compared with the column the row
// before had at its place: keys of every length that differ from that column in one letter only
// must still open a column of their own.
TEST(TableReaderTest, KeysDifferingInOneLetterAreDifferentColumns) {
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t place = 0; place < length; ++place) {
      const std::string a(length, 'k');
      std::string b = a;
      b[place] = 'q';
      SCOPED_TRACE(a + " / " + b);
      auto table = TableReader::read("st_keys", "[{\"" + a + "\": 1}, {\"" + b + "\": 2}, {\"" + a + "\": 3}]");
      ASSERT_EQ(table->columnCount(), 2u);
      EXPECT_EQ(table->row(0).integer(a), 1);
      EXPECT_FALSE(table->row(1).has(a));
      EXPECT_EQ(table->row(1).integer(b), 2);
      EXPECT_EQ(table->row(2).integer(a), 3);
    }
  }
}

// A column keeps only its cells' values while they are all of one kind and starts keeping
// kinds when another joins: every cell must read back as written, whatever came before it, on
// either reading road (the second text holds an integer past 64 bits, which sends it down the
// road that walks the text).
TEST(TableReaderTest, ColumnsChangingKindKeepEveryCell) {
  const std::string rows =
      R"([{"m": 1, "k": 5}, {"m": 2}, {"m": "t"}, {}, {"m": null}, {"m": 2.5, "m": 3, "k": 6}, {"m": 4, "m": "u"},)"
      R"( {"m": [1, "x"]}, {"m": true}, {"n": null}, {"n": null, "m": -7}, {"n": 1}])";
  const std::vector<std::string> expected = {"i1", "i2", "s't'", "null", "null", "i3", "s'u'", "[i1,s'x',]",
                                             "true", "null", "i-7", "null"};
  const std::vector<std::string> expectedN = {"null", "null", "null", "null", "null", "null", "null", "null",
                                              "null", "null", "null", "i1"};
  const std::vector<std::string> expectedK = {"i5", "null", "null", "null", "null", "i6", "null", "null",
                                              "null", "null", "null", "null"};
  for (const std::string& json : {rows, rows.substr(0, rows.size() - 1) + R"(, {"big": 123456789012345678901}])"}) {
    SCOPED_TRACE(json);
    auto table = TableReader::read("st_kinds", json);
    ASSERT_GE(table->rowCount(), expected.size());
    const int m = table->columnIndex("m"), n = table->columnIndex("n"), k = table->columnIndex("k");
    for (std::size_t row = 0; row < expected.size(); ++row) {
      EXPECT_EQ(describe(*table, table->cell(row, m)), expected[row]) << "m of row " << row;
      EXPECT_EQ(describe(*table, table->cell(row, n)), expectedN[row]) << "n of row " << row;
      EXPECT_EQ(describe(*table, table->cell(row, k)), expectedK[row]) << "k of row " << row;
    }
  }
}

// Valid texts are read from simdjson's parsed document; a text that document refuses (here: an
// integer past 64 bits, which is not an error for tables) is read again on the reader that walks
// the text. Both must file every cell alike.
TEST(TableReaderTest, BothReadingRoadsFileTheSameCells) {
  const std::string big = "123456789012345678901";
  struct Case {
    std::string json;
    std::string withBig;
  } cases[] = {
      {R"([{"config_id": 5, "n\"ame": "a\u00e9", "list": [1, -2.5, [3, [], "x"]], "u": 18446744073709551615},
           {"late": null, "config_id": 6, "f": false, "config_id": 7}, {}, {"n\"ame": "z", "late": -0.0}])",
       ""},
      {R"({"5": {"name": "a", "list": [1e-300, 2]}, "x7": {"extra": true}, "8": {"config_id": "own"}})", ""},
      {R"({"columns": ["config_id", "name", "list"], "rows": [[5, "a", [1]], [6], [7, null, [[2.5]]]]})", ""},
      // Escapes in texts and keys (a key spelled with an escape is the same column as the plain
      // one), every number form, keys longer than the first comparison and white space around.
      {R"([ {"ab": "t\tn\n\"q\" \\ \/ \u00e9 \ud83d\ude00", "a_key_longer_than_twenty_four_bytes": 1,
             "n": [0, -0.5e-3, 1E+2, 2e-2, -9223372036854775808, 9223372036854775807, 12.25]} ,
           {"a\u0062": "", "a_key_longer_than_twenty_four_bytes": 2, "a_key_longer_than_twenty_four_byteX": 3},
           {"ab": true, "n": -7}
         ])",
       ""},
  };
  cases[0].withBig = cases[0].json.substr(0, cases[0].json.size() - 1) + ", {\"zz\": " + big + "}]";
  cases[1].withBig = cases[1].json.substr(0, cases[1].json.size() - 1) + ", \"9\": {\"zz\": " + big + "}}";
  cases[2].withBig = cases[2].json.substr(0, cases[2].json.size() - 2) + ", [" + big + "]]}";
  cases[3].withBig = cases[3].json.substr(0, cases[3].json.rfind(']')) + ", {\"zz\": " + big + "}]";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto fast = TableReader::read("st_roads", c.json);
    auto walked = TableReader::read("st_roads", c.withBig);
    ASSERT_EQ(walked->rowCount(), fast->rowCount() + 1);
    for (std::size_t column = 0; column < fast->columnCount(); ++column) {
      EXPECT_EQ(walked->columns()[column], fast->columns()[column]);
      for (std::size_t row = 0; row < fast->rowCount(); ++row) {
        EXPECT_EQ(describe(*walked, walked->cell(row, static_cast<int>(column))),
                  describe(*fast, fast->cell(row, static_cast<int>(column))))
            << fast->columns()[column] << " of row " << row;
      }
    }
  }
}

// A source over texts in memory that counts its reads.
struct MemorySource {
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  TableSource source() {
    return [this](const std::string& path) -> std::optional<std::string> {
      ++reads[path];
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};

MemorySource completeSet(const std::string& prefix = "") {
  MemorySource m;
  for (const auto& plan : ConfigData::indexPlan()) m.files[prefix + std::string(plan.file) + ".json"] = "[]";
  return m;
}

TEST(ConfigDataTest, IndexesOfEveryKind) {
  MemorySource m = completeSet();
  m.files["st_const_data.json"] = R"([{"key": "level_duobao", "value": "10", "document": "d"}, {"key": "x", "value": "1"}])";
  m.files["st_reward.json"] = R"([{"reward_id": 1, "n": 1}, {"reward_id": 1, "n": 2}, {"reward_id": 2, "n": 3}])";
  m.files["st_drop_show.json"] = R"([{"prop_type": 1, "prop_id": 9, "t": 1}, {"prop_type": 1, "prop_id": 9, "t": 2}])";
  m.files["st_hero_level_config.json"] = R"([{"level": 5, "aptitude": 300, "exp": 7}, {"level": 5, "aptitude": 301, "exp": 8}])";
  // Group 2 seq 1000 folds onto the key of group 1002 seq 0: the bond lookup must not mix them.
  m.files["st_hero_combination.json"] =
      R"([{"group_id": 2, "group_seq": 1000, "type": 1, "name": "far"}, {"group_id": 1002, "group_seq": 0, "type": 2, "name": "near"}])";
  m.files["st_hero.json"] = R"([{"config_id": 60, "name": "a"}, {"config_id": 60, "name": "b"}])";
  ConfigData config;
  ASSERT_TRUE(config.init(m.source()).ok);

  EXPECT_EQ(config.constRow("level_duobao").text("document"), "d");
  EXPECT_EQ(config.constNumber("level_duobao"), 10);
  EXPECT_EQ(config.list("st_reward", 1).size(), 2u);
  ASSERT_EQ(config.list("st_reward", 2).size(), 1u);  // a list of one row, not the row
  EXPECT_EQ(config.list("st_reward", 2)[0].integer("n"), 3);
  EXPECT_EQ(config.typeList("st_drop_show", 1, 9).size(), 2u);
  EXPECT_EQ(config.GetDoubleArray("st_hero_level_config", 5, 300).integer("exp"), 7);
  EXPECT_EQ(config.GetDoubleArray("st_hero_combination", 1000, 2).text("name"), "far");
  EXPECT_EQ(config.GetDoubleArray("st_hero_combination", 0, 1002).text("name"), "near");
  EXPECT_EQ(config.list("st_hero_combinationArrayToType", 2).size(), 1u);
  // Duplicate keys: the later row wins, and the loader says so.
  EXPECT_EQ(config.row("st_hero", 60).text("name"), "b");
  ASSERT_EQ(config.warnings().size(), 1u);
  EXPECT_NE(config.warnings()[0].find("st_hero"), std::string::npos);
  // Tables never loaded, and unknown keys, find nothing.
  EXPECT_FALSE(config.row("st_advance", 1));
  EXPECT_FALSE(config.row("st_gold_reward", 1));
  EXPECT_FALSE(config.row("st_hero", 61));
  // One file read once, however many indexes it gives.
  EXPECT_EQ(m.reads["st_player_name.json"], 1);
  EXPECT_EQ(m.reads["st_hero_combination.json"], 1);
  EXPECT_EQ(config.index("st_player_name1").table(), config.index("st_player_name4").table());
}

TEST(ConfigDataTest, SecondInitReadsNothing) {
  MemorySource m = completeSet();
  ConfigData config;
  ASSERT_TRUE(config.init(m.source()).ok);
  auto reads = m.reads.size();
  m.reads.clear();
  EXPECT_TRUE(config.init(m.source()).ok);
  EXPECT_TRUE(m.reads.empty());
  EXPECT_GT(reads, 70u);
}

TEST(ConfigDataTest, AlternativeLayoutReadsItsOwnFolder) {
  MemorySource m = completeSet("dataEX/");
  m.files["dataEX/st_hero.json"] = R"([{"config_id": 7}])";
  ConfigData config;
  ASSERT_TRUE(config.init(m.source(), true).ok);
  EXPECT_TRUE(config.row("st_hero", 7));
  ConfigData plain;
  EXPECT_FALSE(plain.init(m.source()).ok);
}

TEST(ConfigDataTest, AFailedLoadNamesTheTableAndKeepsWhatWasThere) {
  MemorySource m = completeSet();
  m.files["st_prop.json"] = R"([{"config_id": 1,}])";
  ConfigData config;
  LoadResult bad = config.init(m.source());
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("table st_prop"), std::string::npos) << bad.error;
  EXPECT_FALSE(config.initData());

  m.files.erase("st_prop.json");
  LoadResult missing = config.init(m.source());
  EXPECT_NE(missing.error.find("st_prop.json not found"), std::string::npos) << missing.error;

  m.files["st_prop.json"] = R"([{"config_id": 1}])";
  ASSERT_TRUE(config.init(m.source()).ok);
  EXPECT_TRUE(config.row("st_prop", 1));
}

TEST(ConfigDataTest, SampleSetHoldsTheColumnsTheRulesRead) {
  const ConfigData& config = sampleConfig();
  ASSERT_TRUE(config.initData());
  struct Need {
    const char* table;
    std::vector<const char*> columns;
  } needs[] = {
      {"st_hero", {"type", "quality", "career", "is_pet", "aptitude", "offer_exp", "combination_id", "partner_id",
                   "morlball_id", "init_atk", "atk_growup", "init_def", "def_growup", "init_hp", "hp_growup", "name"}},
      {"st_treasure", {"type", "quality", "exp", "attr_value_1", "attr_up_1", "attr_value_2", "attr_up_2",
                       "refine_attr_value_1", "refine_attr_up_1", "refine_attr_value_2", "refine_attr_up_2",
                       "compose_1", "hero_id", "attr_type", "attr_value", "grow_attr_type1", "grow_attr_value1"}},
      {"st_static_shop", {"shop_id", "item_type", "item_id", "item_number", "item_name", "item_desc", "price_type",
                          "price", "price_buy_times", "price_change", "condition", "arg", "vip0_num", "vip12_num"}},
      {"st_equip_upgrade", {"need_money", "material_id_1", "material_num_5", "attr_id_1", "attr_value_1", "attr_up_1"}},
      {"st_equip_wakeup", {"need_money", "material_id_2", "material_num_2", "attr_id_3", "attr_value_3"}},
      {"st_hero_breakup", {"self_hero_num", "need_money", "need_hero_level", "type_1", "add_base_atk", "add_hp_growup"}},
      {"st_treasure_refine", {"need_money", "material_id_1", "material_num_1", "self_material_num", "need_stone", "need_treasure"}},
      {"st_morlball", {"aptitude", "self_material_id", "attr_value_3", "attr_up_3"}},
      {"st_morlball_wakeup", {"need_money", "material_id_1", "material_num_1", "self_material_num"}},
      {"st_prop", {"item_type", "effect", "param1", "aptitude"}},
      {"st_chip", {"chip_type", "target_id", "use_number", "desc"}},
      {"st_equip", {"composeType", "composeValue1", "composeValue4", "name"}},
      {"st_title", {"group", "can_compose", "upgrade_config_id", "material_id_3", "material_num_3", "compose_target_item"}},
      {"st_vip_function", {"function_value", "error_content"}},
      {"st_badge", {"material_id", "material_num"}},
      {"st_treasure_reward", {"condition", "condition_value", "desc", "reward_item_type", "reward_item_id", "reward_item_num"}},
  };
  for (const Need& need : needs) {
    const Table* table = config.index(need.table).table();
    ASSERT_TRUE(table && table->rowCount() > 0) << need.table;
    for (const char* column : need.columns) EXPECT_GE(table->columnIndex(column), 0) << need.table << "." << column;
  }
  for (const char* key : {"level_duobao", "player_max_vigor", "refine_stone_id", "hero_max_advance", "xinshou_2"})
    EXPECT_TRUE(config.constRow(key)) << key;
  EXPECT_EQ(config.index("st_badge").size(), 80u);
}

}  // namespace
}  // namespace app::test
