#pragma once

#include "PetAttributes.h"
#include "StageBattles.h"

#include "app/records/DataCenter/ConfigData.h"
#include "fight/HeroRecord.h"
#include "fight/ServerBattle.h"
#include "pro_formation.pb.h"
#include "pro_hero.pb.h"

#include "pro_battle_record.pb.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// Decides the stages of the static tables the way the game server does: the player's six
// lineup pets against the stage's monster groups, built with the same rules the client uses
// to replay them (so the client's replay of the seed agrees), stars by how many pets stand.
class TableStageBattles {
 public:
  using SlotOf = std::function<const pro_formation::TFData*(int position)>;
  using HeroOf = std::function<const pro_hero::heroProto*(std::int64_t uniqueId)>;
  using ServantOf = std::function<const pro_hero::heroProto*(std::int64_t staticId)>;

  static std::unique_ptr<TableStageBattles> load(const std::string& tablesFolder, std::shared_ptr<const StageBattles> engine,
                                                 std::string* error);

  // The lineup's fighters, slots 1 to 6 in order; empty when no slot holds a known pet.
  std::vector<fight::HeroRecord> lineupSide(const SlotOf& slotOf, const HeroOf& heroOf) const;
  // The fighters of a team the earlier screens set (the melee arena's, a remains site's, an
  // association war team): servants named by static id on slots 1 to 6, each standing on its
  // slot; a servant not held is left out.
  std::vector<fight::HeroRecord> servantSide(const std::map<int, std::int64_t>& servants, const ServantOf& servantOf) const;
  // The lineup's fighters as they fight `stage`: on a career stage, those of another career
  // carry the restriction skill, as the client's career battle start gives it them.
  std::vector<fight::HeroRecord> stageSide(int stage, const SlotOf& slotOf, const HeroOf& heroOf) const;
  // The battle of a table stage; nothing for a stage without a row or enemy wave. No rewards:
  // what a win pays is the campaign's rule (TollgateService::winRewards).
  std::optional<StageBattles::Outcome> decide(int stage, const std::vector<fight::HeroRecord>& our, std::int64_t seed) const;
  // A battle against monster groups of the tables, one wave each (0 entries skipped); no rewards.
  std::optional<StageBattles::Outcome> decideGroups(const std::vector<std::int64_t>& groups,
                                                    const std::vector<fight::HeroRecord>& our, std::int64_t seed) const;
  // A battle against other players' fighters, one wave each, in the engine's `mode`; no rewards.
  std::optional<StageBattles::Outcome> decideSides(const std::vector<fight::HeroRecord>& our,
                                                   std::vector<std::vector<fight::HeroRecord>> waves, std::int64_t seed,
                                                   int mode = 1) const;
  // The same for a battle the client replays from the stored battle `sideReplay` makes: that
  // names both sides' powers, which choose the side moving first in the engine's first mode, so
  // the decision reads the same powers (those of `our` and of the first wave).
  std::optional<StageBattles::Outcome> decideReplayed(const std::vector<fight::HeroRecord>& our,
                                                      std::vector<std::vector<fight::HeroRecord>> waves, std::int64_t seed,
                                                      int mode = 1) const;

  // The enemy waves of a table stage as the battle meets them; nothing when a wave cannot be built.
  using Waves = std::vector<std::vector<fight::HeroRecord>>;
  std::optional<Waves> stageWaves(int stage) const;
  // The waves of monster groups, one each (0 entries skipped); nothing when one cannot be built.
  std::optional<Waves> wavesOf(const std::vector<std::int64_t>& groups) const;
  // The summed power of a side, by the client's power rule.
  double sidePower(const std::vector<fight::HeroRecord>& side) const;
  // The stored battle of `our` against the one wave `theirs`, fought on `seed` with `stars`
  // conditions met, as the server hands it over: the seed, the stars, both sides and their
  // powers, and the two names.
  pro_battle_record::BattleReplay sideReplay(const std::vector<fight::HeroRecord>& our,
                                             const std::vector<fight::HeroRecord>& theirs, std::int64_t seed, int stars,
                                             const std::string& attackerName, const std::string& defenderName) const;

  const app::ConfigData& config() const { return config_; }
  // The attribute rule the sample players' pets are built by; null when the server has none.
  void setPetAttributes(std::shared_ptr<const PetAttributes> attributes) { petAttributes_ = std::move(attributes); }
  const PetAttributes* petAttributes() const { return petAttributes_.get(); }

 private:
  std::vector<std::int64_t> stageGroups(const app::Row& row) const;
  std::optional<StageBattles::Outcome> fought(const fight::ServerBattleInput& input, std::size_t ourCount) const;

  app::ConfigData config_;
  std::shared_ptr<const StageBattles> engine_;
  std::shared_ptr<const PetAttributes> petAttributes_;
};

}  // namespace devserver
