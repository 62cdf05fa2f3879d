/*
 * Builds fixed sample records: pets and masters go into the given containers, while a store and a
 * task are returned by value. The store's figures come from one counter passed through its four
 * shops, so the order of the shop calls decides the ids and prices.
 */
#include "app/application/views/ScratchTestData.h"

#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/hero/DyMaster.h"

#include <array>
#include <cstdio>

namespace app {

void initTestData(DyHero* heroes, DyMaster* masters) {
  struct Pet {
    int staticId;
    int star;
    int advance;
  };
  constexpr std::array<Pet, 5> pets{{{6005, 1, 3}, {6012, 2, 2}, {6013, 3, 1}, {6023, 4, 4}, {6029, 5, 5}}};
  if (heroes) {
    for (const Pet& pet : pets) {
      HeroData record;
      record.id = pet.staticId;
      // The static id doubles as the record's own id, which works because the sample has one pet
      // of each kind.
      record.hero_id = pet.staticId;
      record.exp = 50;
      record.level = 50;
      record.star = pet.star;
      record.advance = pet.advance;
      record.equips = 0;
      record.hero_breach_level = 0;
      record.hero_breach_time = 0;
      record.skilllevels = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
      record.special_change = 0;
      heroes->addHero(record);
    }
  }
  if (masters) {
    masters->addMasterProto({5001, 20, 2, 3, 0, 0, {}});
    masters->addMasterProto({5002, 20, 3, 4, 0, 0, {}});
  }
}

namespace {

struct GoodsRule {
  bool lock;
  const char* currency;
};

TestShop shop(int index, int& number, const std::array<GoodsRule, 3>& rules) {
  TestShop result;
  // This order must match the order of the rules array, since both are read with g.
  TestGoods* goods[] = {&result.equip, &result.hero, &result.richang};
  for (int g = 0; g < 3; ++g) {
    TestGoods& item = *goods[g];
    ++number;
    char twoDigits[8];
    // Shop 1, second goods: the text is "12", num is 12 and id is 5, because shop 0 used 1 to 3.
    // In shop 0 the text keeps a leading zero, "01" beside num 1.
    std::snprintf(twoDigits, sizeof twoDigits, "%d%d", index, g + 1);
    item.id = number;
    item.price = number;
    item.name = twoDigits;
    item.desc = twoDigits;
    item.num = index * 10 + g + 1;
    item.lock = rules[g].lock;
    item.currencyType = rules[g].currency;
    item.isbuy = false;
  }
  return result;
}

}  // namespace

TestStore storeTestData() {
  TestStore store;
  int number = 0;
  store.storeNormal = shop(0, number, {{{false, "integration"}, {true, "diamond"}, {true, "integration"}}});
  store.storeArena = shop(1, number, {{{true, "gold"}, {false, "gold"}, {false, "gold"}}});
  store.storeMystery = shop(2, number, {{{false, "diamond"}, {false, "diamond"}, {false, "diamond"}}});
  store.storeHide = shop(3, number, {{{true, "integration"}, {true, "integration"}, {true, "integration"}}});
  return store;
}

TestTask taskTestData() { return TestTask{}; }

}  // namespace app
