/*
 * Tests how enhancement levels map to joint levels, and the caps and description texts that the
 * rules read from the sample tables. The joint level is a static calculation, while caps and texts
 * need a rules object built with the tables and a level. The expected text is looked up in the
 * same table, so rewording a row does not break the test.
 */
#include "app/records/QELutil/StrengthenRules.h"

#include "app/records/DataCenter/ConfigData.h"

#include "DataFixture.h"

#include <gtest/gtest.h>

namespace {

using app::StrengthenRules;
using Kind = app::Define::streng_type;

const app::ConfigData& sampleTables() { return app::test::sampleConfig(); }

TEST(StrengthenRules, JointLevels) {
  struct Case {
    Kind kind;
    int level;
    int joint;
  };
  // Levels 19 and 20 sit on both sides of a step, giving joint levels 1 and 2. Pet_TP gives 0 even
  // at level 9.
  const Case cases[] = {{Kind::Equip_QH, 19, 1}, {Kind::Equip_QH, 20, 2}, {Kind::Equip_SJ, 1, 0},
                        {Kind::Treasure_JL, 5, 2}, {Kind::Treasure_SJ, 14, 2}, {Kind::Ball_SJ, 35, 3},
                        {Kind::Equip_JX, 4, 4},  {Kind::Pet_TP, 9, 0}};
  for (const auto& c : cases) EXPECT_EQ(StrengthenRules::getJointLV(c.kind, c.level), c.joint) << c.level;
}

TEST(StrengthenRules, CapsAndMasterTextsFromTheTables) {
  StrengthenRules rules(sampleTables(), 30);
  EXPECT_EQ(rules.getLVLimit(Kind::Equip_QH), 60);
  EXPECT_EQ(rules.getLVLimit(Kind::Equip_SJ), 170);
  EXPECT_EQ(rules.getLVLimit(Kind::Pet_TP), 0);
  EXPECT_EQ(rules.getJointLVLimit(Kind::Treasure_JL), 5);
  EXPECT_EQ(rules.PlayerLevelMax(), 100);
  // Enhance level 25 of every piece is joint level 2: the text of that row of the masters.
  std::string master;
  const auto masters = sampleTables().load("st_enhance_master");
  // Stops the test here if the table is absent, since the loop below dereferences it.
  ASSERT_TRUE(masters);
  for (std::size_t i = 0; i < masters->rowCount(); ++i)
    if (masters->row(i).integer("enhance_type") == 1 && masters->row(i).integer("level") == 2)
      master = masters->row(i).text("desc");
  // Without this, a missing row would leave an empty text to compare against.
  ASSERT_FALSE(master.empty());
  EXPECT_EQ(rules.getstrengDes(Kind::Equip_QH, 25), master);
  // At the joint-level cap the next description is the cap's own.
  EXPECT_EQ(rules.getstrengDesNext(Kind::Treasure_JL, 10), rules.getstrengDes(Kind::Treasure_JL, 10));
  EXPECT_EQ(rules.getstrengDes(Kind::Pet_TP, 1), "");
  // 8 and 7 are the two sides of the threshold.
  EXPECT_TRUE(StrengthenRules(sampleTables(), 8).openRedLv());
  EXPECT_FALSE(StrengthenRules(sampleTables(), 7).openRedLv());
}

}  // namespace
