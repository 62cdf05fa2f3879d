#pragma once

#include <string_view>

// Names of the game events. The rest of the client names an event through these constants,
// never through the text itself; the texts only have to be distinct.
namespace app::QelEvent {

inline constexpr std::string_view GCEchange = "Global.GCEchange";
inline constexpr std::string_view EnterBackground = "Global.enterBackground";
inline constexpr std::string_view BackToForeground = "Global.backToForeground";
inline constexpr std::string_view CompoundClose = "Global.CompoundClose";
inline constexpr std::string_view DayChange = "Global.DayChange";
inline constexpr std::string_view GotMonthCardReward = "Global.GotMonthCardReward";
inline constexpr std::string_view ReconnectSuccess = "Global.ReconnectSuccess";
inline constexpr std::string_view DownloadUpdate = "Global.DownloadUpdate";
inline constexpr std::string_view DownloadErr = "Global.DownloadErr";
inline constexpr std::string_view TollgateBattleStart = "Tollgate.battleStart";
inline constexpr std::string_view DailyTollgateBattleStart = "Tollgate.DailyTollgateBattleStart";
inline constexpr std::string_view FightBackBattleStart = "Tollgate.FightBackBattleStart";
inline constexpr std::string_view TollgateRewardChange = "Tollgate.rewardChange";
inline constexpr std::string_view HideTollgateBuy = "Tollgate.buyHideTollgateTimes";
inline constexpr std::string_view TollgateInfoUpdate = "Tollgate.info.update";
inline constexpr std::string_view GoldRewardDataChange = "Tollgate.goldReward.change";
inline constexpr std::string_view updateBag = "Bag.update";
inline constexpr std::string_view updateChip = "Bag.chip";
inline constexpr std::string_view updateEquip = "Bag.equip";
inline constexpr std::string_view saleItem = "Bag.saleSuccess";
inline constexpr std::string_view useItem = "Bag.useSuccess";
inline constexpr std::string_view useItemFailed = "Bag.useFailed";
inline constexpr std::string_view DecomposeSucc = "Bag.DecomposeSucc";
inline constexpr std::string_view RebornSucc = "Bag.RebornSucc";
// Treasure robbing: a fragment was taken or a rob task claimed (the robbing hub rebuilds).
inline constexpr std::string_view RobSucc = "Rob.RobSucc";
inline constexpr std::string_view RedDot = "RedDot";
// Counter-attack: a riot on a friend's territory was put down (the open territory popup covers its button).
inline constexpr std::string_view Repression = "FightBack.Repression";
inline constexpr std::string_view Helper = "Helper";
inline constexpr std::string_view TitleChange = "TitleChange";

// Events that cross subsystems; their texts are ours.
inline constexpr std::string_view BattleStart = "Battle.BattleStart";
inline constexpr std::string_view AssaultBattleStart = "Battle.AssaultBattleStart";
inline constexpr std::string_view SpaceCrackBattleStart = "Battle.SpaceCrackBattleStart";
inline constexpr std::string_view TowerBattleStart = "Battle.TowerBattleStart";
// The sweep setup starts the sweep of the chapter being run.
inline constexpr std::string_view TowerSweepingStart = "Tower.SweepingStart";
inline constexpr std::string_view updateAssaultState = "Battle.updateAssaultState";
inline constexpr std::string_view BattleAgain = "Battle.BattleAgain";
inline constexpr std::string_view BattleExit = "Battle.BattleExit";
inline constexpr std::string_view AssaultBattleExit = "Battle.AssaultBattleExit";
inline constexpr std::string_view BattleOver = "Battle.BattleOver";
inline constexpr std::string_view BattleNextAction = "Battle.BattleNextAction";
inline constexpr std::string_view BattleStop = "Battle.BattleStop";
inline constexpr std::string_view BattleUserLeave = "Battle.BattleUserLeave";
inline constexpr std::string_view BattleGoOnLogic = "Battle.BattleGoOnLogic";
inline constexpr std::string_view CreatePlayer = "Login.CreatePlayer";
inline constexpr std::string_view LoginSuccess = "Login.LoginSuccess";
inline constexpr std::string_view RoleLevel = "Role.RoleLevel";
inline constexpr std::string_view VIPLevel = "Role.VIPLevel";
inline constexpr std::string_view changeTeam = "Team.changeTeam";
inline constexpr std::string_view BuyGoods = "Store.BuyGoods";
inline constexpr std::string_view GetShopData = "Store.GetShopData";
inline constexpr std::string_view OpenRemainsLayer = "Strategy.OpenRemainsLayer";
inline constexpr std::string_view OpenSpaceCrackLayer = "Strategy.OpenSpaceCrackLayer";
inline constexpr std::string_view OpenWorldBossLayer = "Strategy.OpenWorldBossLayer";
// The strategy hub and its modes.
inline constexpr std::string_view openPVPLayer = "Strategy.openPVPLayer";
inline constexpr std::string_view updatePVPInfo = "Strategy.updatePVPInfo";
inline constexpr std::string_view sendResultCallback = "Strategy.sendResultCallback";
inline constexpr std::string_view StrikeRewardCallback = "Strategy.StrikeRewardCallback";
inline constexpr std::string_view crystalChange = "Strategy.crystalChange";
inline constexpr std::string_view removeStrike = "Strategy.removeStrike";
// The server took an attackers battle's report: `strike_add_honor` and the day's honour of
// `StrategyData` hold its answer.
inline constexpr std::string_view strikeEnded = "Strategy.strikeEnded";
// The hub is about to ask for the strike data: its controller takes the strike replies back
// from the raiders' screen, which answers the same commands while it shows.
inline constexpr std::string_view ClaimStrikeReplies = "Strategy.ClaimStrikeReplies";
inline constexpr std::string_view WorldBossRewardCallback = "Strategy.WorldBossRewardCallback";
inline constexpr std::string_view TowerRewardCallback = "Strategy.TowerRewardCallback";
inline constexpr std::string_view TowerMopUpComplete = "Strategy.TowerMopUpComplete";
inline constexpr std::string_view TowerInfoUpdate = "Strategy.TowerInfoUpdate";
inline constexpr std::string_view UpdateRemainsLayer = "Strategy.UpdateRemainsLayer";
inline constexpr std::string_view MazeStoreClose = "Strategy.MazeStoreClose";
inline constexpr std::string_view BuyMazeDice = "Strategy.BuyMazeDice";
inline constexpr std::string_view UpdateTime = "Strategy.UpdateTime";
inline constexpr std::string_view RechargeSuccess = "Recharge.RechargeSuccess";
inline constexpr std::string_view StoreClose = "Store.StoreClose";
inline constexpr std::string_view updateItemInfo = "Store.updateItemInfo";
// Asked of the older store popup: draw the selected goods kind again, or go back to the store
// the player left to buy a refresh coupon.
inline constexpr std::string_view StoreSelect = "Store.StoreSelect";
inline constexpr std::string_view GetItem = "Call.GetItem";
inline constexpr std::string_view ServantChoose = "Call.ServantChoose";
inline constexpr std::string_view FreeLotteryChange = "Call.FreeLotteryChange";
// A new lottery state arrived (the controller keeps it in `CallCtrl::msg`).
inline constexpr std::string_view LotteryDataChange = "Call.LotteryDataChange";
inline constexpr std::string_view CallShare = "Call.CallShare";
inline constexpr std::string_view GuildBattleGetResults = "Guild.GuildBattleGetResults";
inline constexpr std::string_view GuildBattleWeatchReplay = "Guild.GuildBattleWeatchReplay";
inline constexpr std::string_view HeroBaojuInfoUpdate = "Hero.HeroBaojuInfoUpdate";
// A servant or a master of the earlier hero design changed.
inline constexpr std::string_view HeroUpdate = "Hero.HeroUpdate";
inline constexpr std::string_view MasterUpdate = "Hero.MasterUpdate";
inline constexpr std::string_view MoBaiValue = "MoBai.MoBaiValue";
inline constexpr std::string_view cancelRedPoint = "Chat.cancelRedPoint";
inline constexpr std::string_view updateGuide = "Guide.updateGuide";
// The league war's open flag and opening time arrived again (LeaguesData).
inline constexpr std::string_view LeagueWarOpenStatus = "Leagues.LeagueWarOpenStatus";
inline constexpr std::string_view updateGuildInfo = "Guild.updateGuildInfo";
// The association's join requests arrived (DyGuild::join_reqs).
inline constexpr std::string_view updateGuildJoinList = "Guild.updateGuildJoinList";
inline constexpr std::string_view SDKLoginSuccess = "SDK.SDKLoginSuccess";
inline constexpr std::string_view MessengerShareSuccess = "SDK.MessengerShareSuccess";
inline constexpr std::string_view RoleExp = "Role.RoleExp";
inline constexpr std::string_view NewEquipChange = "Bag.NewEquipChange";
inline constexpr std::string_view WorldBossScoreChange = "WorldBoss.WorldBossScoreChange";
// The shared world boss's live state arrived (WorldBossData::live).
inline constexpr std::string_view WorldBossLive = "WorldBoss.Live";
// Heard by the home screen.
inline constexpr std::string_view ChangeName = "Role.ChangeName";
inline constexpr std::string_view ChangeHeadIcon = "Role.ChangeHeadIcon";
inline constexpr std::string_view EpicMissionFinish = "Task.EpicMissionFinish";
inline constexpr std::string_view MissionChange = "Task.MissionChange";
inline constexpr std::string_view readMail = "Mail.readMail";
inline constexpr std::string_view getNewMail = "Mail.getNewMail";
inline constexpr std::string_view addRedPoint = "Chat.addRedPoint";

}  // namespace app::QelEvent
