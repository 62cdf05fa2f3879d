#include <gtest/gtest.h>

#include <memory>

#include "fight/BattleTables.h"

namespace fight {
namespace {

BuffRow Buff(int id, int effect) {
  BuffRow row;
  row.config_id = id;
  row.effect = effect;
  return row;
}

// Rows added out of order, one replaced under its id, ids between and beyond the rows.
TEST(MemoryTables, FindsEachRowByIdWhateverTheOrderOfAdding) {
  MemoryTables tables;
  for (int id : {500, 20, 9000, 21, 1}) tables.AddBuff(Buff(id, id * 2));
  const BuffRow* kept = tables.FindBuff(21);
  tables.AddBuff(Buff(21, 7));  // replaces the row in place
  for (int id : {1, 20, 500, 9000}) {
    ASSERT_NE(tables.FindBuff(id), nullptr) << id;
    EXPECT_EQ(tables.FindBuff(id)->effect, id * 2) << id;
  }
  EXPECT_EQ(tables.FindBuff(21), kept);
  EXPECT_EQ(kept->effect, 7);
  for (int id : {0, 2, 22, 499, 9001, -1}) EXPECT_EQ(tables.FindBuff(id), nullptr) << id;
  EXPECT_EQ(tables.FindSkill(20), nullptr);  // each table keeps its own ids
  EXPECT_EQ(tables.Buffs().size(), 5u);
}

// A copy answers with its own rows, which outlive the tables it was copied from.
TEST(MemoryTables, CopyFindsItsOwnRows) {
  auto original = std::make_unique<MemoryTables>();
  original->AddBuff(Buff(3, 30));
  original->AddBuff(Buff(1, 10));
  MemoryTables copy = *original;
  MemoryTables assigned;
  assigned.AddBuff(Buff(99, 1));
  assigned = *original;
  original.reset();
  for (const MemoryTables* tables : {&copy, &assigned}) {
    ASSERT_NE(tables->FindBuff(3), nullptr);
    EXPECT_EQ(tables->FindBuff(3)->effect, 30);
    EXPECT_EQ(tables->FindBuff(1)->effect, 10);
    EXPECT_EQ(tables->FindBuff(99), nullptr);
  }
}

}  // namespace
}  // namespace fight
