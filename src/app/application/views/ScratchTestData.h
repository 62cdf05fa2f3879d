#pragma once

#include <string>
#include <vector>

namespace app {

class DyHero;
class DyMaster;

// Made-up records the scratch scene fills the client with, to try screens without a server.

// Five pets at level 50 (stars 1-5, each with its advance) under their static ids, and two
// masters. Either target may be absent.
void initTestData(DyHero* heroes, DyMaster* masters);

struct TestGoods {
  int id = 0;
  std::string name;
  std::string desc;
  int num = 0;
  int price = 0;
  bool lock = false;
  std::string currencyType;
  bool isbuy = false;
};

// One shop: its goods `equip`, `hero` and `richang`, in that order.
struct TestShop {
  TestGoods equip;
  TestGoods hero;
  TestGoods richang;
};

struct TestStore {
  int gold = 100;
  int diamond = 100;
  int integration = 100;
  TestShop storeNormal;
  TestShop storeArena;
  TestShop storeMystery;
  TestShop storeHide;
};

TestStore storeTestData();

struct TestTask {
  int taskId = 1001;
  std::string taskName = "1001任務";
  std::string taskSort = "once";
  int claimLevel = 0;
  int frontTaskId = 1000;
  std::string taskDesc = "1001任務描述";
  int taskProgress = 100;
};

TestTask taskTestData();

}  // namespace app
