#include "app/screens/kit/FastGoHelper.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"

#include "engine/base/Log.h"

#include <array>

namespace app {
namespace {

using K = NavTarget::Kind;

constexpr NavTarget none{};
constexpr NavTarget scene(std::string_view name) { return {K::Scene, name, 0, false}; }
constexpr NavTarget popup(std::string_view name) { return {K::Popup, name, 0, false}; }
constexpr NavTarget popup(std::string_view name, int arg) { return {K::Popup, name, arg, true}; }
constexpr NavTarget request() { return {K::Request, {}, 0, false}; }
constexpr NavTarget shop(int group) { return {K::Shop, {}, group, true}; }

constexpr int kEquipEnhance = 18;
constexpr int kEquipEnhanceTutorial = 127;
constexpr int kBagBalls = 105;
constexpr int kHome = 122;
constexpr int kCounterattack = 158;
constexpr int kResumedStep = 127;

// Columns: Goto (also directlyGotoEx), directlyGoto, OpenScene.
constexpr std::array kTable{
    NavRow{4, none, popup("RechargeLayer"), popup("RechargeLayer")},
    NavRow{10, scene("StrengthenBJScene"), scene("StrengthenBJScene"), scene("StrengthenBJScene")},
    NavRow{11, scene("StrengthenBJScene"), scene("StrengthenBJScene"), scene("StrengthenBJScene")},
    NavRow{12, scene("BagBaoJuScene"), scene("BagBaoJuScene"), scene("BagBaoJuScene")},
    NavRow{13, scene("StrengthenPetScene"), scene("StrengthenPetScene"), scene("StrengthenPetScene")},
    NavRow{14, scene("StrengthenPetScene"), scene("StrengthenPetScene"), scene("StrengthenPetScene")},
    NavRow{15, scene("StrengthenPetScene"), scene("StrengthenPetScene"), scene("StrengthenPetScene")},
    NavRow{16, scene("StrengthenBallScene"), scene("StrengthenBallScene"), scene("StrengthenBallScene")},
    NavRow{17, scene("BagPetScene"), scene("BagPetScene"), scene("BagPetScene")},
    NavRow{18, scene("StrengthenEquipScene"), scene("StrengthenEquipScene"), scene("StrengthenEquipScene")},
    NavRow{19, scene("StrengthenEquipScene"), scene("StrengthenEquipScene"), scene("StrengthenEquipScene")},
    NavRow{20, scene("StrengthenEquipScene"), scene("StrengthenEquipScene"), scene("StrengthenEquipScene")},
    NavRow{21, none, scene("StrengthenBallScene"), scene("StrengthenBallScene")},
    NavRow{101, scene("RocketsScene"), scene("RocketsScene"), scene("RocketsScene")},
    NavRow{103, none, scene("BadgeScene"), scene("BadgeScene")},
    NavRow{104, none, scene("BagBaoJuScene"), scene("BagBaoJuScene")},
    NavRow{105, none, scene("BagScene"), scene("BagScene")},
    NavRow{106, scene("TwistedEggScene"), scene("TwistedEggScene"), scene("TwistedEggScene")},
    NavRow{107, scene("ShopScene"), shop(4), shop(4)},
    NavRow{108, scene("RobScene"), scene("RobScene"), scene("RobScene")},
    NavRow{109, scene("BagEquipScene"), scene("BagEquipScene"), scene("BagEquipScene")},
    NavRow{111, scene("TollgateScene"), scene("TollgateScene"), scene("TollgateScene")},
    NavRow{112, none, scene("EliteTollgateScene"), scene("EliteTollgateScene")},
    NavRow{113, scene("DailyTollgateScene"), scene("DailyTollgateScene"), scene("DailyTollgateScene")},
    NavRow{114, scene("TowerMainScene"), scene("TowerMainScene"), scene("TowerMainScene")},
    NavRow{115, none, request(), request()},
    NavRow{116, none, shop(7), shop(7)},
    NavRow{117, none, request(), request()},
    NavRow{118, none, shop(1), shop(1)},
    NavRow{119, scene("ArenaScene"), scene("ArenaScene"), scene("ArenaScene")},
    NavRow{120, scene("AwakenChestScene"), scene("AwakenChestScene"), scene("AwakenChestScene")},
    NavRow{121, none, scene("FightBackScene"), scene("FightBackScene")},
    NavRow{122, none, scene("HomeScene"), scene("HomeScene")},
    NavRow{123, none, scene("TeamScene"), scene("TeamScene")},
    NavRow{124, scene("DecompositionScene"), scene("DecompositionScene"), scene("DecompositionScene")},
    NavRow{125, scene("DecompositionScene"), none, none},
    NavRow{126, scene("DecompositionScene"), none, none},
    NavRow{128, scene("BagScene"), scene("BagScene"), scene("BagScene")},
    NavRow{129, none, shop(2), shop(2)},
    NavRow{130, none, shop(3), shop(3)},
    NavRow{131, scene("RankingListScene"), scene("RankingListScene"), scene("RankingListScene")},
    NavRow{132, none, shop(5), shop(5)},
    NavRow{133, none, shop(6), shop(6)},
    NavRow{134, none, shop(8), shop(8)},
    NavRow{135, none, scene("OtherPKScene"), scene("OtherPKScene")},
    NavRow{137, none, none, popup("SevenDayLayer", 1)},
    NavRow{138, none, request(), request()},
    NavRow{140, scene("BagPetScene"), none, none},
    NavRow{141, none, popup("TaskListLayer"), popup("TaskListLayer")},
    NavRow{142, none, popup("MailLayer"), popup("MailLayer")},
    NavRow{147, none, popup("handbookLayerNew"), popup("handbookLayerNew")},
    NavRow{148, none, popup("RecommendLayer"), popup("RecommendLayer")},
    NavRow{149, none, none, popup("RechargeLayer", 1)},
    NavRow{150, none, popup("StrongLayer"), popup("StrongLayer")},
    NavRow{151, none, popup("FirstRechargeLayer"), popup("FirstRechargeLayer")},
    NavRow{152, none, request(), request()},
    NavRow{153, none, popup("SystemSettingLayer"), popup("SystemSettingLayer")},
    NavRow{154, scene("WorldBossScene"), scene("WorldBossScene"), none},
    NavRow{155, none, popup("ChatLayerEx"), popup("ChatLayerEx")},
    NavRow{156, none, none, popup("MoBaiLayer")},
    NavRow{157, none, none, request()},
    NavRow{158, none, none, scene("FightBackScene")},
    NavRow{159, none, request(), request()},
    NavRow{160, none, none, request()},
    NavRow{161, none, none, request()},
    NavRow{162, none, none, popup("SevenDayLayer", 2)},
    NavRow{163, none, none, request()},
    NavRow{164, none, none, popup("SevenDayLayer", 4)},
    NavRow{165, none, popup("tipsDanLayer"), popup("tipsDanLayer")},
    NavRow{166, none, none, popup("TaskListLayer", 2)},
    NavRow{167, none, none, request()},
    // The servant and master list of the earlier hero design; no jump leads here.
    NavRow{400, scene("HeroScene"), scene("HeroScene"), scene("HeroScene")},
    NavRow{503, scene("TowerMainScene"), scene("TowerMainScene"), scene("TowerMainScene")},
};

// Sub-pages that a direct jump asks of the growth scenes.
int subPage(int type) {
  switch (type) {
    case 10: case 13: case 16: case 18: return 1;
    case 11: case 14: case 19: case 21: return 2;
    case 15: case 20: return 3;
    default: return 0;
  }
}

}  // namespace

const NavRow* navRow(int id) {
  for (const NavRow& row : kTable)
    if (row.id == id) return &row;
  return nullptr;
}

FastGoHelper& FastGoHelper::shared() {
  static FastGoHelper helper;
  return helper;
}

void FastGoHelper::install(DyDataManager* data, Effects effects) {
  data_ = data;
  effects_ = std::move(effects);
}

void FastGoHelper::reset() {
  clearRecord();
  nShopid = 0;
}

bool FastGoHelper::levelAllows(int type) const {
  if (!data_) return true;
  const OpenLevel level = data_->roleData().getOpenLvAndIsOpen(type);
  if (level.open) return true;
  if (effects_.toast) effects_.toast((effects_.lockedText ? effects_.lockedText(level.level) : std::string()) + level.text);
  return false;
}

bool FastGoHelper::checkGuild() {
  const int level = data_ ? data_->roleData().player_info().level : 0;
  if (level < Define::Function_Open_Level::Guild) {
    if (effects_.toast) effects_.toast(effects_.text ? effects_.text("homeui", "guild_open_level") : std::string());
    return false;
  }
  if ((effects_.guildId ? effects_.guildId() : 0) == 0) {
    if (effects_.showPopup) effects_.showPopup("GuildeJoinLayer", std::nullopt);
    return false;
  }
  return true;
}

void FastGoHelper::reportMissing(std::string_view what) {
  if (reported_.insert(std::string(what)).second) engine::logInfo("navigation: " + std::string(what) + " is not available yet");
}

void FastGoHelper::enter(std::string_view sceneName) {
  opened_ = effects_.enterScene && effects_.enterScene(sceneName);
  if (!opened_) reportMissing(sceneName);
}

void FastGoHelper::open(const NavTarget& target, int type, std::optional<int> data) {
  opened_ = target.kind != K::None;
  switch (target.kind) {
    case K::None:
      return;
    case K::Scene:
      return enter(target.name);
    case K::Popup: {
      std::optional<int> arg = target.hasArg ? std::optional<int>(target.arg) : std::nullopt;
      opened_ = effects_.showPopup && effects_.showPopup(target.name, arg);
      if (!opened_) reportMissing(target.name);
      return;
    }
    case K::Request:
      if (effects_.request) effects_.request(type, data);
      return;
    case K::Shop:
      if (effects_.openShop) effects_.openShop(target.arg);
      return;
  }
}

void FastGoHelper::Goto(int type, std::optional<int> startType, std::optional<int> data) {
  if (startType) clearRecordEx();
  nCurGotoType = type;
  nCurData = data;
  nCurstartpoint = startType;
  if (const NavRow* row = navRow(type)) open(row->go, type, data);
}

void FastGoHelper::directlyGotoEx(int type, std::optional<int> data) {
  isDirectlyGoto = true;
  Goto(type, std::nullopt, data);
}

void FastGoHelper::directlyGoto(int type, std::optional<int> data) {
  if (!levelAllows(type)) return;
  isDirectlyGoto = true;
  if (int page = subPage(type)) nDirectlyGotoType = page;
  if (data_ && data) {
    auto& team = data_->teamFormationData();
    if (type == 10 || type == 11) team.nCurSeleTreasure = *data;
    if (type >= 18 && type <= 20) team.nCurSeleEquip = *data;
  }
  const NavRow* row = navRow(type);
  if (!row) return;
  // The bag and the home screen read their payload only while they are being created.
  if (type == kBagBalls || type == kHome) {
    nCurData = type == kBagBalls ? std::optional<int>(2) : data;
    open(row->direct, type, data);
    nCurData.reset();
    return;
  }
  open(row->direct, type, data);
}

void FastGoHelper::OpenScene(int type, std::optional<int> data) {
  if (!levelAllows(type)) return;
  clearRecord();
  const NavRow* row = navRow(type);
  if (!row) return;
  if (type == kCounterattack) nCurData = data;
  open(row->open, type, data);
}

void FastGoHelper::goBackTo() {
  if (nCurstartpoint && *nCurstartpoint == 0) return;
  if (isDirectlyGoto) {
    clearRecord();
    return enter("HomeScene");
  }
  if (nCurstartpoint) Goto(*nCurstartpoint, *nCurstartpoint, nCurData);
}

void FastGoHelper::clearRecord() {
  nCurGotoType = 0;
  nCurData.reset();
  nCurstartpoint = 0;
  nDirectlyGotoType = 0;
  isDirectlyGoto = false;
}

void FastGoHelper::clearRecordEx() {
  if ((nCurstartpoint && nCurGotoType == *nCurstartpoint) || isDirectlyGoto) clearRecord();
}

bool FastGoHelper::guideGotoScene() {
  if (!data_) {
    enter("HomeScene");
    return opened_;
  }
  auto& guide = data_->roleData().player_info().guide;
  if (guide >= 1 && guide <= 9) guide = kResumedStep;
  Row row = data_->config().row("st_guide", guide);
  if (!row || guide == 0) {
    enter("HomeScene");
    return opened_;
  }
  const int jump = row.whole("jump");
  opened_ = false;
  if (jump == kEquipEnhanceTutorial) {
    data_->teamFormationData().nCurSelePet = 2;
    directlyGoto(kEquipEnhance, 1);
  } else {
    directlyGoto(jump);
  }
  clearRecord();
  // A step whose screen is locked, missing or not built yet cannot go on: the player starts at
  // home with the tutorial paused, so the home buttons answer. The server keeps the saved step,
  // so a later login resumes there once its screen opens.
  if (!opened_) {
    guide = 0;
    enter("HomeScene");
  }
  return opened_;
}

}  // namespace app
