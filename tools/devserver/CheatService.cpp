/*
 * Answers the attribute check and carries out the developer cheats. handle() settles the check
 * itself and passes a cheat on to grant() only in developer mode. grant() parses the message for
 * its command and adds one line to granted_; of the cheats, only the player update also changes
 * the shared sample player.
 */
#include "CheatService.h"
#include "TableRows.h"

#include "cheat.pb.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

#include <cstdio>

namespace devserver {

namespace {

// The attribute list the client sends: the 34 values of one pet's fight record.
constexpr int kAttributeCount = 34;

}  // namespace

bool CheatService::handles(std::uint32_t cmd) {
  return cmd == game_cmd::CCheatGenerateItems || cmd == game_cmd::CCheatNewHero || cmd == game_cmd::CCheatNewMaster ||
         cmd == game_cmd::CCheatSandMail || cmd == game_cmd::CCheatUpdateHero || cmd == game_cmd::CCheatUpdatePlayer ||
         cmd == game_cmd::CVerifyHeroAttr;
}

CheatService::Reply CheatService::handle(std::uint32_t cmd, std::string_view body) {
  if (cmd == game_cmd::CVerifyHeroAttr) {
    pro_hero::CVerifyHeroAttr check;
    auto answer = std::make_unique<pro_hero::SVerifyHeroAttr>();
    // The verdict rests on the shape of the request alone: a pet id and exactly 34 values.
    bool wellFormed = parse(check, body) && check.has_hero_id() && check.attrs_size() == kAttributeCount;
    if (!developer_) {
      answer->set_ret(error_message::INVALID_CLIENT);
    } else {
      // In developer mode a malformed check is answered with NOT_SYNCHRONOUS, so the client gets a
      // reply either way.
      answer->set_ret(wellFormed ? error_message::SUCCESS : error_message::NOT_SYNCHRONOUS);
    }
    return {game_cmd::SVerifyHeroAttr, std::move(answer)};
  }
  if (!developer_) {
    std::fprintf(stderr, "devserver: cheat %u refused outside developer mode\n", cmd);
    // An empty Reply has command 0 and a null message, so the caller must test the command before
    // using the message.
    return {};
  }
  grant(cmd, body);
  return {};
}

void CheatService::grant(std::uint32_t cmd, std::string_view body) {
  if (cmd == game_cmd::CCheatGenerateItems) {
    pro_cheat::CCheatGenerateItems msg;
    // A body that does not parse changes nothing and leaves no line in granted_.
    if (!parse(msg, body)) return;
    std::string line = "items";
    for (const auto& item : msg.items()) {
      // An item without a reward type shows a dash: 5 of item 1001 give "-:1001x5", or "2:1001x5"
      // with type 2.
      line += " " + (item.has_reward_type() ? std::to_string(item.reward_type()) : std::string("-")) + ":" +
              std::to_string(item.item_id()) + "x" + std::to_string(item.number());
    }
    granted_.push_back(line);
  } else if (cmd == game_cmd::CCheatUpdatePlayer) {
    pro_cheat::CCheatUpdatePlayer msg;
    if (!parse(msg, body)) return;
    // Only the fields present are applied, so a request with just a level keeps the experience;
    // the line below records both resulting values.
    if (msg.has_level()) player_.info.set_level(msg.level());
    if (msg.has_exp()) player_.info.set_exp(msg.exp());
    granted_.push_back("player level " + std::to_string(player_.info.level()) + " exp " +
                       std::to_string(player_.info.exp()));
  } else if (cmd == game_cmd::CCheatNewHero) {
    pro_cheat::CCheatNewHero msg;
    if (!parse(msg, body)) return;
    granted_.push_back("pet " + std::to_string(msg.hero_id()) + " star " + std::to_string(msg.hero_star()));
  } else if (cmd == game_cmd::CCheatNewMaster) {
    pro_cheat::CCheatNewMaster msg;
    if (!parse(msg, body)) return;
    granted_.push_back("master " + std::to_string(msg.master_id()));
  } else if (cmd == game_cmd::CCheatUpdateHero) {
    pro_cheat::CCheatUpdateHero msg;
    if (!parse(msg, body)) return;
    granted_.push_back("pet change " + msg.ShortDebugString());
  }
}

}  // namespace devserver
