#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/Random.h"
#include "fight/gen1/DamageCalc.h"
#include "fight/gen1/Gen1Pack.h"
#include "fight/gen1/Gen1Records.h"
#include "fight/gen1/Gen1Tables.h"
#include "fight/gen1/Hero.h"
#include "fight/gen1/Master.h"

namespace gen1 {

// Statistics of one combatant (camp, position; position 0 is a master).
struct StatEntry {
  double hurt = 0;  // damage dealt
  double cure = 0;  // healing done
  double bear = 0;  // damage taken
};

struct HpAnger {
  int id = 0;
  double hp = 0;
  double anger = 0;
};

struct PeerHp {
  int id = 0;
  double cur_hp = 0;
  int cur_strip = 0;
};

// One super-skill release: ordered by the player, or recorded for a replay.
struct SSkillRelease {
  int scene = 0;
  int pos = 0;  // position; 0 for the master
  int camp = 0;
  int step = 0;
};

// The first-generation battle driver: one battle of both sides' heroes and masters, advanced one
// act per Update until a result other than PASS. It owns the combatants, the battle's draw
// sequence (the live engine's Random) and its pack list, and answers the driver contract the
// combatants call through their `battle_logic`.
//
// Turn order, fixed once: at the start of each round every living hero of each camp and every
// master whose linked hero lives gets one act at its agility, and every unit with a second
// action one more at half its agility; acts run by falling agility, and equal agility keeps
// the order camp OUR before PEER, heroes by ascending position before the master, first acts
// before second acts. A round ends when its list is used up; then every skill cooldown counts
// down by one. At the start of a battle the auras apply to their camp and the "Start" skills
// hand out their buffs. A master releases its curse on its own act in AUTO and PVP fights and for
// camp PEER; otherwise on an order (ReleaseSSkill).
//
// Waves: a hero whose record has `exeunt` {scene, debut} leaves the field (EXEUNT) when round
// `debut` of wave `scene` begins, counted from that wave's first round; it no longer acts, is no
// longer a target and a camp with nobody left on the field is beaten. The heroes of a next wave
// enter with DEBUTHERO. When a wave is won, every living attacker on the field regains RECOVERY /
// level per cent of its full HP (at most all of it, never past full), once per wave.
//
// Packs of the driver itself: AURASKILL on every member an aura is applied to, PERKSSKILL when a
// passive skill ("Start", "OnAttack", "Last") takes effect, HITCOUNTBREAK when a combatant's
// chain of consecutive hits taken breaks, and after a step whose end changed it, CANRELEASESSKILL
// with the super-skill state of every attacker on the field and of the attacker master (queried
// without using up seals). None of them draws.
//
// Bad battle data (a malformed record or skill row, a draw below 1) throws
// fight::BattleDataError from InitBattle, InitNextBattle or Update; nothing aborts.
class BattleController {
 public:
  explicit BattleController(Tables tables);
  ~BattleController();

  void RegistEnvEvent(int event) { (void)event; }
  // Starts the battle and its first wave. The pack list of an earlier battle of this driver is
  // cleared: every battle's list holds only its own packs.
  void InitBattle(const std::vector<HeroRecord>& attacker_hero, const std::optional<MasterRecord>& attacker_master,
                  const std::vector<HeroRecord>& sufferer_hero, const std::optional<MasterRecord>& sufferer_master,
                  int type, double seed, int mode);
  // The next defender wave; round, step and the draw sequence run on.
  void InitNextBattle(const std::vector<HeroRecord>& sufferer_hero, const std::optional<MasterRecord>& sufferer_master,
                      int mode);
  // One act; a FIGHTRESULT. TIMEOUT after round 20; LOSE after round 10 in MODE4 and after
  // round 5 in MODE5.
  int Update();

  // Older operations the battle screen reads.
  void ReleaseSSkill(const SSkillRelease& order) { _orders.push_back(order); }
  std::vector<std::pair<PackTarget, StatEntry>> GetPeerStatNum() const;
  std::vector<HpAnger> GetOurEndHpAnger() const;
  int GetOurNum() const;
  std::vector<PeerHp> GetPeerHp() const;
  void SetVerify(int scene, int pos, int camp, int step) { _verify.push_back({scene, pos, camp, step}); }
  const std::vector<SSkillRelease>& GetReleaseSSkillVec() const { return _released; }
  int GetRound() const { return _round; }
  int GetScene() const { return _scene; }
  // Creates or empties path + filename and switches the battle log on; false (log off) when the
  // file cannot be opened. Nothing is written into that file.
  bool LogSwitch(const std::string& path, const std::string& filename);
  // The battle log: the trace lines written while the log was switched on.
  const std::string& GetAllLog() const { return _log; }
  PackQueue& GetFightPackMgr() { return _packs; }
  std::string GetRandomSequence() const;
  std::vector<int> RandomSequence() const { return _random ? _random->Sequence() : std::vector<int>{}; }
  // One line per combatant with statistics: "camp C id I hurt H cure C bear B".
  std::string PrintStatNum() const;

  // The driver contract.
  const Tables& tables() const { return _tables; }
  int random(int n);  // the next draw, 1 to n; 0 before InitBattle
  void SetFightData(Pack pack) { _packs.AddPack(std::move(pack)); }
  int GetMode() const { return _mode; }
  int GetFightType() const { return _type; }
  void StatNum(std::optional<int> camp, double amount, int kind, std::optional<int> id);
  Combatant* GetOurBoss(int camp) const;
  void RemoveHero(int id, int camp);
  Combatant* GetHeroData(int id, int camp) const;
  void SetPeerStep(int camp, int count);
  void AddAura(Skill& skill, int camp) { _auras.push_back({&skill, camp}); }
  void AddHitCount(const Combatant& who) { ++_hit_counts[&who]; }
  void ReSetHitCount(const Combatant& who);
  void ReportPerk(const Combatant& who, const Skill& skill);
  // Whether the hero at that position has left the field (exeunt).
  bool HasLeft(int id, int camp) const;
  int GetHitCount(const Combatant& who) const;
  std::vector<Combatant*> GetOurVec(int camp) const;
  std::vector<Combatant*> GetPeerVec(int camp) const { return GetOurVec(OtherCamp(camp)); }
  Combatant* GetOurById(int pos, int camp) const { return GetHeroData(pos, camp); }
  Combatant* GetPeerById(int pos, int camp) const { return GetHeroData(pos, OtherCamp(camp)); }
  Combatant* GetPeerMaster(int camp) const;
  Combatant* GetHpLowPeer(int camp) const { return Lowest(OtherCamp(camp), 0); }
  Combatant* GetHpHighPeer(int camp) const { return Highest(OtherCamp(camp), ATTRTYPE::HP); }
  Combatant* GetHpLowOur(int camp) const { return Lowest(camp, 0); }
  Combatant* GetHpHighOur(int camp) const { return Highest(camp, ATTRTYPE::HP); }
  Combatant* GetHpLowOurNotId(int id, int camp) const { return Lowest(camp, id); }
  Combatant* GetHighATSPeer(int camp) const { return Highest(OtherCamp(camp), ATTRTYPE::WULI_ATTACK); }
  Combatant* GetSpeedMaxPeer(int camp) const { return Highest(OtherCamp(camp), ATTRTYPE::SPEED); }
  void Trace(const std::string& line);

  DamageCalc damage_calc;

 private:
  struct Act {
    Combatant* who;
    double agility;
  };
  struct Side {
    std::vector<std::unique_ptr<Hero>> heroes;  // ascending position
    std::unique_ptr<Master> master;
  };

  Side BuildSide(const std::vector<HeroRecord>& records, const std::optional<MasterRecord>& master, int camp);
  Side& SideOf(int camp) { return camp == CAMPTYPE::OUR ? _our : _peer; }
  const Side& SideOf(int camp) const { return camp == CAMPTYPE::OUR ? _our : _peer; }
  void EnterWave(int camp);
  void LeaveField();
  void Recover();
  void ReportSSkillStates();
  bool OnField(const Hero& hero) const { return !HasLeft(hero.GetId(), hero.GetCamp()); }
  void BuildRound();
  int Play();
  void RunOrders();
  void EndRound();
  bool Living(const Combatant* who) const;
  bool AllDead(int camp) const;
  Combatant* Lowest(int camp, int except_id) const;
  Combatant* Highest(int camp, int kind) const;
  Combatant* FindUnit(int camp, int pos) const;

  Tables _tables;
  int _scene = 1;
  int _round = 1;
  int _step = 1;
  int _mode = 0;
  int _type = 0;
  std::optional<fight::Random> _random;  // the battle's RandomFunction
  PackQueue _packs;
  Side _our;
  Side _peer;
  std::vector<Side> _retired;  // replaced waves, kept while skills may still point at them
  std::vector<Act> _turns;
  std::size_t _next_turn = 0;
  std::vector<std::pair<Skill*, int>> _auras;
  std::map<const Combatant*, int> _hit_counts;
  std::map<std::pair<int, int>, StatEntry> _stats;  // (camp, position)
  std::vector<std::pair<int, int>> _removed;
  std::vector<std::pair<int, int>> _left;  // (camp, position) of heroes gone by exeunt
  int _wave_round = 1;                      // the round the current wave began in
  bool _wave_recovered = false;
  std::vector<SSkillState> _shown_states;
  std::vector<SSkillRelease> _orders;
  std::vector<SSkillRelease> _verify;
  std::vector<SSkillRelease> _released;
  bool _log_on = false;
  std::string _log;
};

}  // namespace gen1
