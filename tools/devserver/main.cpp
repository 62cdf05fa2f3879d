// The local server for development: the game server and the guild-battle server on 127.0.0.1.
//   devserver [--port N] [--http-port N] [--settings res/settings.json] [--pets N] [--items N] [--new-player 1]
//             [--battles tools/devserver/data/stage_battles.json] [--tables res/data]
//             [--player tools/devserver/data/player.json] [--developer 1] [--fault CLogin=slow]
//             [--war-phase 0-4] [--clock EPOCH] [--seed N]
// --clock starts the server's clock at that epoch second (it then runs on with the real one), so
// that a day's windows (the association's boss hours, its war days and hours, the
// strategy modes' open hours and the trial tower's closed window) can be reached.
// --seed N plays a run again: the battles take the seeds N, N + 1, ... in the order they are
// fought, and the draws are seeded with N (without it both are random, as a player meets them).
// A --fault (repeatable) plays once, at the first request of that command: garbage, overlong,
// close, die, slow or trickle (see FramedServer::Fault).
// The default files are read from the server's data folder (the installed package, or the checkout
// and build tree it was built in), not the current folder; paths given on the command line are
// taken from the current folder.
#include "GameServer.h"
#include "GuildBattleServer.h"
#include "HttpBootstrap.h"
#include "VerifyServer.h"
#include "app/base/BuildSettings.h"
#include "datafolders/DataFolders.h"
#include "packages/proto/GameCmd.h"

#include <ctime>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {
volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }

using Fault = devserver::FramedServer::Fault;

// "<command>=<fault>", as in "CLogin=slow".
bool parseFault(const std::string& text, std::uint32_t& cmd, Fault& fault) {
  static const std::map<std::string, Fault> kinds = {{"garbage", Fault::Garbage}, {"overlong", Fault::OverlongBody},
                                                     {"close", Fault::CloseLink}, {"die", Fault::Die},
                                                     {"slow", Fault::SlowReply}, {"trickle", Fault::TrickleReply}};
  const auto equals = text.find('=');
  if (equals == std::string::npos) return false;
  const auto* command = packages::proto::gameCommands().byName(text.substr(0, equals));
  const auto kind = kinds.find(text.substr(equals + 1));
  if (command == nullptr || kind == kinds.end()) return false;
  cmd = command->number;
  fault = kind->second;
  return true;
}

// A whole number within [low, high], written out in full ("12", not "12x" or "twelve").
bool readNumber(const char* text, long long low, long long high, long long& value) {
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  return error == std::errc() && stop == end && stop != text && value >= low && value <= high;
}

// The usage under the name the program was started by (an install names it after the game).
std::string usage(const std::string& program) {
  const std::string indent(program.size() + 8, ' ');
  return "usage: " + program + " [--port N] [--http-port N] [--settings FILE] [--pets N] [--items N] [--new-player 1]\n" +
         indent + "[--battles FILE] [--tables DIR] [--player FILE] [--developer 1] [--fault COMMAND=FAULT]\n" + indent +
         "[--war-phase 0-4] [--clock EPOCH] [--seed N] [--help] [--version]\n";
}

constexpr const char* kHelp =
    "The local game server: the game server, the guild-battle server, the login verification and the\n"
    "bootstrap and hot-update files over HTTP, on 127.0.0.1, until stopped.\n"
    "\n"
    "  --port N            the game server's port (default: any free one)\n"
    "  --http-port N       the bootstrap files' HTTP port (default 18080; 0: any free one)\n"
    "  --settings FILE     the settings the client reads too (default: res/settings.json of the data folder)\n"
    "  --tables DIR        the game tables (default: res/data of the data folder)\n"
    "  --battles FILE      the stages' battles (default: tools/devserver/data/stage_battles.json there)\n"
    "  --player FILE       the sample player (default: tools/devserver/data/player.json there)\n"
    "  --pets N, --items N the sample player's pets and items\n"
    "  --new-player 1      every login starts a new player\n"
    "  --developer 1       the developer mode (cheat commands)\n"
    "  --fault C=F         misbehave once at the first request C: garbage, overlong, close, die, slow, trickle\n"
    "  --war-phase 0-4     hold the league war in one phase\n"
    "  --clock EPOCH       start the server's clock at that second\n"
    "  --seed N            seed the battles and draws, to play a run again\n"
    "  --help              this text\n"
    "  --version           the version\n";

// The server's data folder: the installed package, or the checkout and the build tree it was
// built in, found from the program's place.
const datafolders::DataFolders& dataFolders() {
  static const auto folders = datafolders::DataFolders::ofThisProgram();
  return folders;
}

// A default file of the server's data folder.
std::string dataFile(const std::string& name) { return dataFolders().find(name).string(); }

std::string firstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "devserver";
  devserver::GameServer::Options options;
  std::string settingsPath = dataFile("res/settings.json");
  int pets = 12, items = 30;
  int httpPort = 18080;
  bool newPlayer = false;
  std::string battlesPath = dataFile("tools/devserver/data/stage_battles.json");
  std::string tablesFolder = dataFile("res/data");
  std::string playerPath = dataFile("tools/devserver/data/player.json");
  std::vector<std::pair<std::uint32_t, Fault>> faults;
  for (int i = 1; i < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::printf("%s\n%s", usage(program).c_str(), kHelp);
      return 0;
    }
    if (flag == "--version") {
      std::printf("%s %s\n", program.c_str(), PET_VERSION);
      return 0;
    }
    if (i + 1 == argc) {
      std::fprintf(stderr, "option %s needs a value\n", flag.c_str());
      return 2;
    }
    // The value of a numeric option, or a clear refusal (status 2) naming the option.
    long long number = 0;
    const auto numberOf = [&](long long low, long long high) {
      if (readNumber(argv[i + 1], low, high, number)) return true;
      std::fprintf(stderr, "bad number for %s: %s (%lld to %lld)\n", flag.c_str(), argv[i + 1], low, high);
      return false;
    };
    constexpr long long kLastPort = 65535;
    if (flag == "--port") {
      if (!numberOf(0, kLastPort)) return 2;
      options.port = static_cast<int>(number);
    } else if (flag == "--clock") {
      if (!numberOf(0, std::numeric_limits<std::int64_t>::max() / 2)) return 2;
      const std::int64_t start = number;
      const std::int64_t launched = static_cast<std::int64_t>(std::time(nullptr));
      options.clock = [start, launched] { return start + (static_cast<std::int64_t>(std::time(nullptr)) - launched); };
    } else if (flag == "--seed") {
      // Within what the battle engine's draws take as an exact number, with room to count on.
      if (!numberOf(1, 2000000000)) return 2;
      options.nextSeed = devserver::GameServer::seedsCountedFrom(number);
      options.drawSeed = static_cast<std::uint32_t>(number);
    } else if (flag == "--settings") {
      settingsPath = argv[i + 1];
    } else if (flag == "--pets") {
      if (!numberOf(0, 100000)) return 2;
      pets = static_cast<int>(number);
    } else if (flag == "--items") {
      if (!numberOf(0, 100000)) return 2;
      items = static_cast<int>(number);
    } else if (flag == "--http-port") {
      if (!numberOf(0, kLastPort)) return 2;
      httpPort = static_cast<int>(number);
    } else if (flag == "--new-player") {
      newPlayer = std::string(argv[i + 1]) == "1";
    } else if (flag == "--battles") {
      battlesPath = argv[i + 1];
    } else if (flag == "--tables") {
      tablesFolder = argv[i + 1];
    } else if (flag == "--player") {
      playerPath = argv[i + 1];
    } else if (flag == "--developer") {
      options.developer = std::string(argv[i + 1]) == "1";
    } else if (flag == "--war-phase") {
      // Holds the league war in one phase (0 closed, 1 sign-up, 2 order, 3 and 4 fought).
      if (!numberOf(0, 4)) return 2;
      options.leagueWarPhase = static_cast<int>(number);
    } else if (flag == "--fault") {
      std::uint32_t cmd = 0;
      Fault fault{};
      if (!parseFault(argv[i + 1], cmd, fault)) {
        std::fprintf(stderr, "bad fault %s (<command>=garbage|overlong|close|die|slow|trickle)\n", argv[i + 1]);
        return 2;
      }
      faults.emplace_back(cmd, fault);
    } else {
      std::fprintf(stderr, "unknown option %s\n%s", flag.c_str(), usage(program).c_str());
      return 2;
    }
  }
  if (!dataFolders().found()) {
    std::fprintf(stderr, "%s: no data folder beside the program (looked in %s)\n", program.c_str(),
                 dataFolders().whereLooked().c_str());
    return 1;
  }
  // The digest key comes from the same settings file as the client's, never from the command
  // line, where other users of the machine could read it.
  app::BuildSettings settings;
  std::ifstream in(settingsPath);
  std::string error;
  if (!in) {
    std::fprintf(stderr, "cannot read settings %s: %s\n", settingsPath.c_str(), std::strerror(errno));
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!settings.load(text.str(), &error)) {
    std::fprintf(stderr, "cannot read settings %s: %s\n", settingsPath.c_str(), error.c_str());
    return 1;
  }
  options.loginDigestKey = settings.info.login_digest_key;
  options.tableDigest = firstLine(dataFile("res/data/md5"));
  options.fightDigest = firstLine(dataFile("src/fight/md5"));
  auto battles = devserver::StageBattles::load(tablesFolder, battlesPath, &error);
  if (!battles) {
    std::fprintf(stderr, "cannot read stage battles: %s\n", error.c_str());
    return 1;
  }
  options.tablesFolder = tablesFolder;
  options.tableItems = true;
  options.stageBattles = std::make_shared<const devserver::StageBattles>(std::move(*battles));
  auto player = devserver::SamplePlayer::fromFile(playerPath, pets, items, &error);
  if (!player) {
    std::fprintf(stderr, "cannot read the player: %s\n", error.c_str());
    return 1;
  }
  options.player = std::move(*player);
  options.player.created = !newPlayer;
  if (newPlayer) options.player.info.set_guide(1);  // has not played yet: gender and name first

  devserver::GuildBattleServer guildBattle;
  if (!guildBattle.start(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  options.guildBattle = &guildBattle;
  devserver::GameServer server(options);
  if (!server.start(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (const auto& [cmd, fault] : faults) server.scriptFault(cmd, fault);
  devserver::VerifyServer verify(server);
  if (!verify.start(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // The desktop stand-in of the channel SDK logs in with the account of the settings.
  verify.acceptToken(settings.info.desktop_sdk_user, settings.info.desktop_sdk_token);
  devserver::HttpBootstrap http;
  if (!http.start("127.0.0.1", httpPort, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::ifstream manifest(dataFile("res/project.manifest"));
  std::stringstream manifestText;
  manifestText << manifest.rdbuf();
  http.publishDefaults("127.0.0.1", server.port(), manifestText.str());
  http.publishLoginServer("127.0.0.1", verify.port());
  http.answer("/pay", server.pay().endpoint());
  for (const auto& [name, text] : server.activities().descriptionFiles()) http.put("/activity/" + name, text);
  std::printf("bootstrap files on http://127.0.0.1:%d/\n", http.port());
  std::printf("game server on 127.0.0.1:%d, guild-battle server on 127.0.0.1:%d\n", server.port(), guildBattle.port());
  std::printf("%s\n", server.developerModeLine().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!stopping) devserver::FramedServer::pollTogether({&server, &guildBattle, &verify}, 30);
  return 0;
}
