#pragma once

#include "fight/HeroRecord.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ConfigData;
struct StoryRow;

// The one battle hand-over record: every way into a battle fills it, the battle scene reads it
// to create the engine and to feed it the next enemy wave, the result screens read the battle
// kind and the fighter lists from it. Fields keep their defaults at construction and after
// `reset`; `speed` is re-read from the device's "Time_Scale" value by whoever resets it
// (`resetKeepingSpeed`).
class CFightData {
 public:
  static constexpr int kOrdinaryPk = 1;
  static constexpr int kDefaultFightType = 1;
  static constexpr std::int64_t kDefaultBackground = 80001;
  static constexpr std::int64_t kDefaultSeed = 100;

  // One queued enemy wave: the monster group it came from and its fighters in slot order.
  struct MonsterWave {
    std::int64_t groupId = 0;
    std::vector<fight::HeroRecord> fighters;
    int bossPos = 0;
  };
  // The boss of an enemy wave of a developer's replay: the wave's engine mode, the boss's
  // position and its extra HP strips.
  struct BossRecord {
    int type = 1;
    int pos = 0;
    int hp_num = 0;
  };
  // A wave of a stored battle: its fighters and its extra attribute array (and a replay
  // wave's boss).
  struct SideRecord {
    std::vector<fight::HeroRecord> heros;
    std::vector<double> player_extra_attr;
    std::optional<BossRecord> boss{};
  };
  struct PlayerInfo {
    std::string name;
    int gender = 0;  // 1 the boy figure, 0 the girl figure
  };
  // The master that leads a side and the position it links to.
  struct MasterRecord {
    std::int64_t masterid = 0;
    int link = 0;
  };
  // A player of a two-sided battle as its result shows it.
  struct ReplayRole {
    std::string name;
    int level = 0;
  };
  static constexpr int kMeleeArena = 1;  // Define::PVP_TYPE::daluandou
  // A super-skill release recorded in a developer's battle file: wave, position, camp, count.
  struct SkillUse {
    int scene = 0;
    int id = 0;
    int camp = 0;
    int count = 0;
  };

  // A fighter a stage's story brings in: the monster's record at its own position (`id`),
  // carrying its entry mark, and its side.
  struct StoryEntrant {
    fight::HeroRecord record;
    int camp = 0;
  };
  // A fighter a stage's story takes out: its side, its position and its leave mark.
  struct StoryLeave {
    int camp = 0;
    int pos = 0;
    fight::StoryMark exeunt;
  };

  std::vector<fight::HeroRecord> our_heroes;
  std::vector<fight::HeroRecord> peer_heroes;
  // The story fighters of the battle by wave, as the story rows were loaded. Nothing moves
  // them into the sides during a battle; `checkAdderAndRemover` does, for whoever asks.
  std::map<int, std::vector<StoryEntrant>> scene_adder;
  std::map<int, std::vector<StoryLeave>> scene_remover;
  std::vector<double> attacker_player_extra_attr;
  std::vector<double> defender_player_extra_attr;
  std::deque<SideRecord> peer_heroes_voide;  // stored defender waves still to come
  std::int64_t seed = kDefaultSeed;
  std::int64_t backgroundid = kDefaultBackground;
  int fight_type = kDefaultFightType;  // the battle engine's mode
  int pk_type = kOrdinaryPk;           // the battle kind (Define::PK_TYPE)
  // The career of a career stage being started (0 for every other start): the player's
  // fighters of other careers carry the restriction skill (CareerRestriction).
  int restricted_career = 0;
  double speed = 1;
  double attacker_power = 0;
  double defender_power = 0;
  int force_first = 0;
  int boss_pos = 0;
  std::optional<BossRecord> boss;  // the current wave's; cleared at every wave change
  PlayerInfo attacker_info;
  PlayerInfo defender_info;
  MasterRecord our_master;
  MasterRecord peer_master;
  // The kind of two-sided strategy battle (Define::PVP_TYPE) and its two players; a battle
  // whose left player has a name ends on the two-sided result.
  int pvp_type = kMeleeArena;
  ReplayRole replay_left_role;
  ReplayRole replay_righ_role;
  std::string battle_log_buf;  // the engine's packs of the last finished battle, as JSON
  std::vector<std::string> replaygroups;  // stored enemy teams (JSON), for replayed battles
  bool is_space_fight = false;
  // A battle of the test bench or a developer trial: it reports nothing to the server. Every
  // battle start of the game sets it back to false.
  bool test_battle = false;
  // A developer's battle file being replayed, and its recorded releases, handed to the engine
  // when the battle starts.
  bool is_test_replay = false;
  std::vector<SkillUse> test_replay_skills;

  void clearMonsterGroups() { queued_.clear(); }
  // Queues a wave; the fighters are the group's monsters as the engine takes them.
  void addMonsterGroup(std::int64_t groupId, std::vector<fight::HeroRecord> fighters = {}, int bossPos = 0);
  // Empties the enemy side, then makes the first queued wave the enemy side; false (and no
  // enemy) when none is left.
  bool nextMonsterGroup();
  const std::deque<MonsterWave>& queuedWaves() const { return queued_; }
  std::vector<std::int64_t> queuedMonsterGroups() const;
  // The wave being fought, 0 when none.
  std::int64_t currentMonsterGroup() const { return current_; }

  // Loads a stored battle: seed, the attacker side, the first defender wave, the waves to come.
  void setPvPData(std::int64_t replaySeed, SideRecord attacker, std::vector<SideRecord> defenders, int kind,
                  std::optional<int> forceFirst = std::nullopt);
  // The next stored wave becomes the enemy side; false when none is left.
  bool nextReplayGroup();

  // The gold and exp a stage battle or sweep run gives at player level `level` (the dialogs'
  // previews; the server's own gold replaces the gold when it sends one).
  static std::int64_t getPkGlod(int level);
  static std::int64_t getPkExp(int level) { return 10LL * level; }
  // The exp an elite stage gives at player level `level`.
  static std::int64_t getPkEliteExp(int level) { return 20LL * level; }
  // The exp a rob shows at player level `level`.
  static std::int64_t getPVPExp(int level) { return 2LL * level; }

  // 0 stars when nobody stands, 3 when the whole side stands, 2 with one down, else 1.
  int getStar(std::optional<int> standing) const;
  // The enemies share one HP pool in engine modes 3, 4 and 5.
  bool isUseAllHp() const { return fight_type == 3 || fight_type == 4 || fight_type == 5; }
  // Battle kinds that show the super-skill splash and the ball-skill pause for enemy casts too.
  bool isShowBigSkill() const { return pk_type == 3 || pk_type == 4 || pk_type == 8 || pk_type == 14; }
  // The engine mode of the current wave: its boss's, else mode 1.
  int getMode() const { return boss ? boss->type : 1; }
  // The mode the engine fights the next wave of a stored battle in: the server's driver keeps
  // the battle's own mode from wave to wave, so it is `fight_type` unless the wave names a boss
  // mode (queued monster waves take `getMode`).
  int storedWaveMode() const { return boss ? boss->type : fight_type; }
  // A playback speed read back from the device: 1, 2 or 3, and 0.5 only in a test battle; any
  // other value (a damaged store, the bench's 0.5 in a live battle) plays at 1.
  static double playableSpeed(double stored, bool testBattle);
  const fight::HeroRecord* findHero(int position, int camp) const;
  // Appends a monster's fighter record at `pos` to the side `camp`.
  void addMonster(fight::HeroRecord record, int pos, int camp);

  // The side a story row names: the player's for 0, the enemy's for anything else.
  static int getStoryCamp(int side);
  // Records the fighter a story row brings in (type 2: st_monster row `arg4` at position `arg3`
  // of side `arg2`, entering at round `arg1` of wave `apear_scene`) or takes out (type 3); other
  // rows record nothing. False, with the reason in `error`, when the entering monster cannot be
  // built; nothing is queued then.
  bool addStoryHero(const StoryRow& row, const ConfigData& config, std::string* error = nullptr);
  // Wave `wave`'s story fighters go into the sides: each entrant at its own position when that
  // place is free (else a notice is logged), then each leaver is marked with its leave mark (a
  // notice when nobody stands there). `checkAllAdderAndRemover` does waves 1 to 5 in order.
  void checkAdderAndRemover(int wave);
  void checkAllAdderAndRemover();

  void reset() { *this = CFightData(); }
  // A reset that keeps the chosen playback speed (the device value the caller read).
  void resetKeepingSpeed(double storedSpeed) {
    reset();
    speed = storedSpeed;
  }

 private:
  std::vector<fight::HeroRecord>& sideOf(int camp) { return camp == fight::CAMPTYPE::OUR ? our_heroes : peer_heroes; }
  fight::HeroRecord* heroAt(int position, int camp);

  std::deque<MonsterWave> queued_;
  std::int64_t current_ = 0;
};

// The full HP of a fighter record: floor(HP x (1000 + HP bonus) / 1000).
double startingHp(const fight::HeroRecord& record);

}  // namespace app
