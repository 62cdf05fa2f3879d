/*
 * Pins down the number conversions between item kinds, reward kinds and table indexes, the
 * arithmetic of attribute bags, and the way traits turn into texts, attributes and battle skills.
 * The first two groups need no tables; the trait tests read the shared sample tables, so their
 * expected values change with that data.
 */
#include "DataFixture.h"

#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/SpecialData.h"

#include <gtest/gtest.h>

namespace app::test {
namespace {

using namespace Define;

TEST(DefineTest, ItemKindConversions) {
  // Indexes outside 1 to 8, and no index at all, fall back to ITEM.
  EXPECT_EQ(get_Index_to_Item_Type(0), Item_Type::ITEM);
  EXPECT_EQ(get_Index_to_Item_Type(9), Item_Type::ITEM);
  EXPECT_EQ(get_Index_to_Item_Type(std::nullopt), Item_Type::ITEM);
  for (int i = 1; i <= 8; ++i) {
    Item_Type kind = get_Index_to_Item_Type(i);
    // The way back is not one to one: index 8 gives a kind whose own index is 1, while 1 to 7
    // return to themselves.
    EXPECT_EQ(get_Item_Type_to_Index(static_cast<int>(kind)), i == 8 ? 1 : i);
  }
  EXPECT_EQ(get_Item_Type_to_Index(static_cast<int>(Item_Type::PET_BALL)), 7);
  // A number that is no known kind passes through unchanged.
  EXPECT_EQ(get_Item_Type_to_Index(99), 99);
  EXPECT_EQ(get_Reward_Type_by_Item_Type(Item_Type::PET_CHIP), Reward_Type::RW_CHIP);
  EXPECT_EQ(get_Reward_Type_by_Item_Type(Item_Type::CHIP), Reward_Type::RW_CHIP);
  EXPECT_EQ(get_Reward_Type_by_Item_Type(Item_Type::EQUIP_UP), Reward_Type::RW_PROP);
  EXPECT_EQ(get_Reward_Type_by_Item_Type(Item_Type::ITEM_TREASURE), std::nullopt);
  EXPECT_EQ(get_Item_Type_by_rewardtype(Reward_Type::RW_HERO), std::nullopt);
  EXPECT_EQ(get_Item_Type_by_rewardtype(Reward_Type::RW_PET_BALL), std::nullopt);
  EXPECT_EQ(get_Item_Type_by_rewardtype(Reward_Type::RW_TREASURE), Item_Type::TREASURE);
  // An item cell takes a value of either kind: no value may mean two different kinds.
  for (auto reward : {Reward_Type::RW_PROP, Reward_Type::RW_EQUIP, Reward_Type::RW_CHIP, Reward_Type::RW_TREASURE,
                      Reward_Type::RW_HERO, Reward_Type::RW_PET_BALL, Reward_Type::RW_MASTER}) {
    // Reads the reward's number as if it were an item kind. Having no reward kind is fine, but a
    // different one would make the number ambiguous.
    auto asItem = static_cast<Item_Type>(static_cast<int>(reward));
    auto back = get_Reward_Type_by_Item_Type(asItem);
    if (back) {
      EXPECT_EQ(*back, reward);
    }
  }
  EXPECT_EQ(NEWPLAYER_TOLLGATE_KEY(2), NEWPLAYER_TOLLGATE_02_KEY);
  EXPECT_FALSE(isSpecialItemId(14));
  EXPECT_FALSE(isSpecialItemId(15));
  EXPECT_TRUE(isSpecialItemId(16));
  EXPECT_EQ(TowerBackgroundId(2), 8182);
}

TEST(AttrTest, ShownValues) {
  struct Case {
    double value, bonus, shown;
  } cases[] = {{1234, 150, 1419}, {-7.5, 0, -8}, {1000, 0, 1000}, {999, 1, 999}, {333, 5, 334}, {100, -1000, 0}};
  // The bonus sits under the attribute's id plus 1000 and counts per mille, and the result is
  // rounded down: 999 with a bonus of 1 is 999.999 and shows 999, and -7.5 shows -8, where cutting
  // off the fraction would give -7.
  for (const Case& c : cases) {
    Attr attr;
    attr.set(3, c.value);
    if (c.bonus) attr.set(1003, c.bonus);
    EXPECT_EQ(attr.getAttrValue(3), c.shown) << c.value << " " << c.bonus;
  }
}

TEST(AttrTest, BagArithmeticAndFinalArray) {
  Attr bag;
  // Subtracting from an id not yet in the bag starts from 0.
  bag.sub(5, 3);
  EXPECT_EQ(bag.get(5), -3);
  EXPECT_EQ(bag.get(6), 0);
  Attr other;
  other.add(1, 10);
  other.add(1001, 500);
  other.add(35, 9);
  bag.addAttr(other);
  bag.addAttr(other);
  EXPECT_EQ(bag.get(1001), 1000);
  auto final = bag.getFinalAttr();
  // Ids 1 to 34 land at index id - 1, so id 5 is read at final[4]. Id 35 has no place in the
  // array, and 1001 appears only through its effect on id 1.
  ASSERT_EQ(final.size(), 34u);
  EXPECT_EQ(final[0], 40);  // 20 with a bonus of 1000 per mille
  EXPECT_EQ(final[4], -3);
  EXPECT_EQ(Attr().getFinalAttr(), std::vector<double>(34, 0));
  bag.clear();
  EXPECT_EQ(bag, Attr());
}

TEST(AttrTest, Texts) {
  Attr bag;
  bag.set(Attr_Type::HURT_ADD, 120);
  // Unlike HURT_ADD, HP gets no percent sign, and its fraction is dropped rather than rounded up
  // to 3001.
  bag.set(Attr_Type::HP, 3000.6);
  EXPECT_EQ(bag.getStr(Attr_Type::HURT_ADD), "120%");
  EXPECT_EQ(bag.getStr(Attr_Type::HP), "3000");
}

TEST(SpecialDataTest, TraitValuesAndTexts) {
  SpecialData traits(sampleConfig());
  // Text and attributes are independent: at level 0 trait 8001 still has a text but no attributes,
  // 8003 has only a text, and the unknown 9999 has neither.
  struct Case {
    std::int64_t trait;
    int level;
    const char* desc;
    std::optional<double> attack;
  } cases[] = {
      {8001, 3, "Attack +140, and 140 again", 140},
      {8002, 3, "Attack +100", 100},
      {8001, 0, "Attack +0, and 0 again", std::nullopt},
      {8003, 2, "Learns a skill", std::nullopt},
      {9999, 1, "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(traits.getSpecialDesc(c.trait, c.level), c.desc);
    auto attr = traits.getAttr(c.trait, c.level);
    // Stops the test on a mismatch, so *c.attack below is read only when it holds a value.
    ASSERT_EQ(attr.has_value(), c.attack.has_value()) << c.trait;
    if (attr) {
      EXPECT_EQ(attr->get(Attr_Type::ATTACK), *c.attack);
    }
  }
  EXPECT_EQ(traits.getSpecialDesc(8006, 1), "HP +2.5");
}

TEST(SpecialDataTest, SkillListRules) {
  SpecialData traits(sampleConfig());
  std::vector<SpecialData::TraitEntry> added, replaced;
  traits.findSkillSpecial({{8005, 1}, {8003, 2}, {8004, 1}}, added, replaced);
  // 8004 comes back before 8005 although it was passed after it.
  ASSERT_EQ(replaced.size(), 2u);
  EXPECT_EQ(replaced[0].id, 8004);
  EXPECT_EQ(replaced[1].id, 8005);
  ASSERT_EQ(added.size(), 1u);

  std::vector<SpecialData::SkillEntry> skills = {{601601, 0}, {601601, 2}};
  traits.getBattleSkill(8004, 1, skills);  // the level-0 entry is not the target
  EXPECT_EQ(skills[0].id, 601601);
  // The replaced skill keeps its own level 2, not the trait's level 1.
  EXPECT_EQ(skills[1], (SpecialData::SkillEntry{601611, 2}));
  traits.getBattleSkill(8003, 3, skills);
  // This trait appends a skill instead, which takes the trait's level 3.
  EXPECT_EQ(skills.back(), (SpecialData::SkillEntry{601604, 3}));
  // With only a level-0 entry there is nothing to replace, and the list keeps its skill.
  std::vector<SpecialData::SkillEntry> onlyZero = {{601601, 0}};
  traits.getBattleSkill(8004, 1, onlyZero);
  EXPECT_EQ(onlyZero[0].id, 601601);
}

}  // namespace
}  // namespace app::test
