// The command, message-name and result-code tables against the protocol files they describe.
#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "packages/proto/ProtoMsg.h"
#include "packages/proto/ProtoRegistry.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

using packages::proto::ProtoRegistry;

namespace {

// Shares one loaded registry among the tests here. The first call loads it and reports any load
// error as a failure of the test that happened to call first; later calls return the same object.
ProtoRegistry& packagedRegistry() {
  static ProtoRegistry registry;
  // A static initialiser runs once, which keeps the load to a single time; a second load on the
  // same registry would be refused. The registry is declared first, so it exists when the lambda
  // uses it.
  static const bool loaded = [] {
    auto errors = registry.load({"", {testsupport::protoDescRoot()}});
    for (const auto& e : errors) ADD_FAILURE() << e;
    return true;
  }();
  (void)loaded;
  return registry;
}

// Every C/S message of the loaded files, by full name.
std::set<std::string> commandMessagesInFiles() {
  std::set<std::string> names;
  // A message's descriptor leads to its file and from there to the pool holding the loaded files.
  // login.CLogin serves as the way in, so it has to be present.
  const auto* pool = packagedRegistry().findMessage("login.CLogin")->file()->pool();
  for (const std::string& path : ProtoRegistry::descriptorFiles()) {
    // Cuts the 6 characters of the folder and the 3 of the extension: proto/login.pb has 14
    // characters, substr(6, 5) leaves login, and the pool knows the file as login.proto.
    std::string file = path.substr(6, path.size() - 6 - 3) + ".proto";
    const auto* fd = pool->FindFileByName(file);
    EXPECT_NE(fd, nullptr) << file;
    if (!fd) continue;
    for (int i = 0; i < fd->message_type_count(); ++i) {
      const std::string& name = fd->message_type(i)->name();
      // A command message starts with C or S followed by another capital, as CLogin and SHerosData
      // do; a name like Skill would not count. The length test protects name[1], and the cast is
      // needed because isupper is undefined for negative char values.
      if (name.size() > 1 && (name[0] == 'C' || name[0] == 'S') && std::isupper(static_cast<unsigned char>(name[1])))
        names.insert(fd->message_type(i)->full_name());
    }
  }
  return names;
}

}  // namespace

// The expected numbers are written out as literals, so renumbering a command in the headers fails
// here instead of silently changing what goes over the wire.
TEST(ProtocolTables, FixedNumbersAreKept) {
  // The name serves the failure text alone. Both command sets have a CHeartBeat and an SHeartBeat,
  // so the battle ones carry the prefix b. to tell them apart.
  struct Row { std::uint32_t actual, expected; const char* name; };
  const Row rows[] = {
      {game_cmd::LOGIN_BEGIN, 0, "LOGIN_BEGIN"}, {game_cmd::CLogin, 1, "CLogin"}, {game_cmd::SLogin, 3, "SLogin"},
      {game_cmd::CCheckName, 5, "CCheckName"}, {game_cmd::SCheckName, 6, "SCheckName"},
      {game_cmd::CCreatePlayer, 7, "CCreatePlayer"}, {game_cmd::CClientOffline, 8, "CClientOffline"},
      {game_cmd::CReconnect, 11, "CReconnect"}, {game_cmd::SReconnect, 12, "SReconnect"},
      {game_cmd::COffline, 13, "COffline"}, {game_cmd::SCloseClient, 14, "SCloseClient"},
      {game_cmd::SKickOff, 19, "SKickOff"}, {game_cmd::CHeartBeat, 20, "CHeartBeat"},
      {game_cmd::SHeartBeat, 21, "SHeartBeat"}, {game_cmd::LOGIN_END, 99, "LOGIN_END"},
      {game_cmd::HERO_BEGIN, 800, "HERO_BEGIN"}, {game_cmd::CHerosData, 801, "CHerosData"},
      {game_cmd::SHerosData, 802, "SHerosData"}, {game_cmd::SNewHero, 811, "SNewHero"},
      {game_cmd::CVerifyHeroAttr, 812, "CVerifyHeroAttr"}, {game_cmd::SVerifyHeroAttr, 813, "SVerifyHeroAttr"},
      {game_cmd::SHeroLevelUp, 816, "SHeroLevelUp"}, {game_cmd::SHeroExpChange, 823, "SHeroExpChange"},
      {game_cmd::CSaleHero, 844, "CSaleHero"}, {game_cmd::SSaleHero, 845, "SSaleHero"},
      {game_cmd::SRemoveHero, 846, "SRemoveHero"}, {game_cmd::SHeroChange, 847, "SHeroChange"},
      {game_cmd::CHeroUplevel, 848, "CHeroUplevel"}, {game_cmd::SHeroUplevel, 849, "SHeroUplevel"},
      {game_cmd::CHeroCultivate, 850, "CHeroCultivate"}, {game_cmd::SHeroCultivate, 851, "SHeroCultivate"},
      {game_cmd::CHeroBreakup, 852, "CHeroBreakup"}, {game_cmd::SHeroBreakup, 853, "SHeroBreakup"},
      {battle_cmd::CLoginBattle, 1, "CLoginBattle"}, {battle_cmd::SLoginBattle, 2, "SLoginBattle"},
      {battle_cmd::CClientClose, 3, "CClientClose"}, {battle_cmd::CHeartBeat, 4, "b.CHeartBeat"},
      {battle_cmd::SHeartBeat, 5, "b.SHeartBeat"}, {battle_cmd::CIsGuildReg, 109, "CIsGuildReg"},
      {battle_cmd::SIsGuildReg, 110, "SIsGuildReg"}, {battle_cmd::SGetRecordReplay, 204, "SGetRecordReplay"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.name;
}

TEST(ProtocolTables, CommandsStayInsideTheirModuleBlock) {
  // Numbers are given per module in blocks of 100; a command outside its module's block would
  // collide with the next module as soon as that one grows.
  std::map<std::string_view, std::uint32_t> blockOfPackage;
  // The first command of a package fixes its block: CHerosData, 801, gives 801 / 100 = 8, so the
  // other pro_hero commands must lie in 800 to 899. Commands without a package belong to no block
  // and are skipped.
  for (const auto& c : packages::proto::gameCommands().all()) {
    if (c.package.empty()) continue;
    // emplace leaves an existing entry alone and returns it, so each later command is compared
    // with the block of the first.
    auto [it, inserted] = blockOfPackage.emplace(c.package, c.number / 100);
    EXPECT_EQ(it->second, c.number / 100) << c.name << " of " << c.package;
    // The ends of a block belong to markers such as HERO_BEGIN (800) and LOGIN_END (99), so a
    // message may use 1 to 98 within its block.
    EXPECT_NE(c.number % 100, 0u) << c.name << " sits on a block marker";
    EXPECT_NE(c.number % 100, 99u) << c.name << " sits on a block marker";
  }
}

TEST(ProtocolTables, EveryCommandMessageExistsAndEveryMessageHasACommand) {
  // Both sets hold full names with the package, so a message listed under the wrong package shows
  // up twice: once as having no message and once as having no command.
  std::set<std::string> inFiles = commandMessagesInFiles();
  std::set<std::string> inTables;
  // Game and battle commands are pooled, because the files hold the messages of both. Commands
  // without a message name, such as the heart beats, are left out and so are not reported as
  // missing.
  for (const auto* table : {&packages::proto::gameCommands(), &packages::proto::battleCommands()})
    for (const auto& c : table->all())
      if (!c.fullMessageName.empty()) inTables.insert(c.fullMessageName);
  // The two loops check opposite directions: a command whose message was dropped from the files,
  // then a message that was added without a number.
  for (const auto& name : inTables) EXPECT_TRUE(inFiles.count(name)) << name << " has no message";
  for (const auto& name : inFiles) EXPECT_TRUE(inTables.count(name)) << name << " has no command number";
}

TEST(ProtocolTables, MessageNamesFollowTheFixedPackages) {
  using packages::proto::GuildBattleMsg;
  using packages::proto::ProtoMsg;
  EXPECT_EQ(ProtoMsg(game_cmd::CLogin), "login.CLogin");
  EXPECT_EQ(ProtoMsg(game_cmd::SKickOff), "login.SKickOff");
  EXPECT_EQ(ProtoMsg(game_cmd::SFirstPack), "pro_player.SFirstPack");
  EXPECT_EQ(ProtoMsg(game_cmd::CCheatSandMail), "pro_cheat.CCheatSandMail");
  EXPECT_EQ(ProtoMsg(game_cmd::SHerosData), "pro_hero.SHerosData");
  // The heart beats have no message of their own, so their name is empty. The unknown number below
  // gives the same result, so an empty name does not tell the two cases apart.
  EXPECT_EQ(ProtoMsg(game_cmd::SHeartBeat), "");
  EXPECT_EQ(ProtoMsg(game_cmd::CHeartBeat), "");
  EXPECT_EQ(ProtoMsg(0xFFFFFFFFu), "");
  // The two links number their commands independently: 1 is CLogin on the game link and
  // CLoginBattle here. Each link therefore needs its own lookup.
  EXPECT_EQ(GuildBattleMsg(battle_cmd::CLoginBattle), "battle_login.CLoginBattle");
  EXPECT_EQ(GuildBattleMsg(battle_cmd::SGetRecordInfo), "battle_record.SGetRecordInfo");
  EXPECT_EQ(GuildBattleMsg(battle_cmd::SIsGuildReg), "battle_guild_fight.SIsGuildReg");
  EXPECT_EQ(GuildBattleMsg(battle_cmd::CClientClose), "");
  EXPECT_EQ(GuildBattleMsg(battle_cmd::SHeartBeat), "");
}

TEST(ProtocolTables, PushesAreExactlyTheUnaskedMessages) {
  // Matched by bare command name without the package. A new message that the server sends unasked
  // needs an entry here as well as its push mark in the table.
  const std::set<std::string_view> pushes = {
      "SNewHero", "SHeroChange", "SHeroLevelUp", "SHeroExpChange", "SChipChange", "SPropChange",
      "STreasureProtectTime", "SNewTreasureChange", "SRemoveTreasures", "SMorlballChange", "SExpChange",
      "SLevelup", "SPaySuccess", "SSendToWorld", "SSendToGuild", "SRemoveChat", "SAddStrike",
      "SRemoveStrike", "SMissionChange", "SHeartBeat", "SNewMail", "SKickOff", "SPayOnceChange",
      "SPayAddupChange", "SActiveMissionFinish", "SRemoveHero", "SFormationChange", "SNewEquipChange",
      "SFriendAddNotify", "SFriendGiveVigorNotify", "SFriendRequestNotify", "SVipChange",
      "SHaveJoinGuildRequestNotify", "SSendHelperChange", "SSendRedPointChange", "STitleChange",
      "SNotify", "SNewHeadIconFrame",
      // The maze's end of time and shop offer arrive unasked during a walk.
      "SMazeFinish", "SMazeShopItem",
      // The attackers' crystal count, pushed with a battle start, a roll or the crystal item.
      "SCrystalChange"};
  // Comparing for equality makes the test fail both ways: for a listed command without the mark
  // and for a marked command that is not listed.
  for (const auto& c : packages::proto::gameCommands().all())
    EXPECT_EQ(c.push, pushes.count(c.name) == 1) << c.name;
  // On the guild-battle link the heart beat and the association war's fight-result and
  // settlement notices.
  for (const auto& c : packages::proto::battleCommands().all())
    EXPECT_EQ(c.push, c.name == "SHeartBeat" || c.name == "SGvGFightResult" || c.name == "SGvGSettlement") << c.name;
}

TEST(ErrorMessages, RowsCarryTheirKeyAndText) {
  using packages::proto::error_message_string;
  EXPECT_EQ(error_message::SUCCESS, 0);
  EXPECT_EQ(error_message::CREATE_PLAYER, 10);
  // The lookup returns null for a code without a row, so the pointer is tested before its text is
  // read.
  ASSERT_NE(error_message_string(45), nullptr);
  EXPECT_EQ(error_message_string(45)->desc, "這個獎勵已經領取過啦，不可以重複領取哦");
  EXPECT_EQ(error_message_string(45)->key, "REWARD_HAS_BEEN_GOT");
  ASSERT_NE(error_message_string(1), nullptr);
  EXPECT_EQ(error_message_string(1)->key, "FAILUE");
  EXPECT_EQ(error_message_string(0)->desc, "成功");
  EXPECT_EQ(error_message_string(error_message::BAD_WORDS)->key, "BAD_WORDS");
  // Code 2 lies between the existing 1 and 10. A gap yields null and not a neighbouring row, and
  // so does a negative code.
  EXPECT_EQ(error_message_string(2), nullptr);
  EXPECT_EQ(error_message_string(-1), nullptr);
}
