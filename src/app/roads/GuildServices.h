#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

struct DyChat;
class DyGuild;
class DyGuildWar;
struct GuildTables;

// What the association's screens read beyond the kit: its state, its war, its tables and the
// two clocks. The client start installs it; tests install their own. Empty hooks read as
// nothing (no association, the clock at 0).
struct GuildServices {
  DyGuild* guild = nullptr;
  DyGuildWar* war = nullptr;
  const GuildTables* tables = nullptr;
  std::function<std::int64_t()> serverNow;   // the game server's epoch seconds
  std::function<int()> serverWeekday;        // 1 Monday ... 7 Sunday, UTC+8
  std::function<int()> serverHour;           // 0..23, UTC+8
  std::function<std::int64_t()> deviceNow;   // whole seconds of the device clock (throttles)
  std::function<std::int64_t()> battleNow;   // the guild-battle server's epoch seconds
  std::function<int()> playerDiamonds;
  std::function<bool()> warSwitch;           // the downloaded feature switch "gvg"
  std::function<void()> clearStrategy;
  // The analytics service's purchase record (item, count, price).
  std::function<void(const std::string& item, int count, double price)> purchase;       // the strategy hub's state, cleared on leaving

  DyChat* chat = nullptr;  // the war chat panel's lines
  std::function<std::int64_t()> playerId;

  static GuildServices& current();
  static void install(GuildServices services);
};

}  // namespace app
