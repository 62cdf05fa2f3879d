#pragma once

// Controllers of the earlier features: they have the controller form, but the registry does
// not list them; the live client installs those it needs outside the registry (the masters, the
// church, and the bosses' controller, whose one `SWorldBossData` handler serves the shared
// boss's scene and the strategy hub's boss gate).
#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"
#include "app/records/Church/DyChurch.h"

namespace pro_tollgate {
class DomainTeam;
}

namespace app {

class DyMaster;
class DyTollgate;
class RemainsData;
struct RemainsTeam;

// A remains lineup from and into its wire form.
RemainsTeam remainsTeamOf(const pro_tollgate::DomainTeam& team);
void remainsTeamTo(const RemainsTeam& team, pro_tollgate::DomainTeam& out);
class SpaceCrackData;
class WorldBossData;

// The church's enhancements and talents; a level-up fills up careers whose level is complete.
class ChurchCtrl : public Controller {
 public:
  ChurchCtrl(ControllerContext& context, DyChurch& church, ChurchEnhanceRules rules)
      : context_(context), church_(church), rules_(std::move(rules)), handlers_(context.net) {}
  std::string_view name() const override { return "ChurchCtrl"; }
  void init() override;
  void clean() override;

 private:
  ControllerContext& context_;
  DyChurch& church_;
  ChurchEnhanceRules rules_;
  HandlerSet handlers_;
};

// The association front-end kept no server state.
class GuildCtrl : public Controller {
 public:
  std::string_view name() const override { return "GuildCtrl"; }
  void init() override {}
  void clean() override {}
};

class MasterCtrl : public Controller {
 public:
  MasterCtrl(ControllerContext& context, DyMaster& masters) : masters_(masters), handlers_(context.net) {}
  std::string_view name() const override { return "MasterCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  DyMaster& masters_;
  HandlerSet handlers_;
};

class RemainsCtrl : public Controller {
 public:
  RemainsCtrl(ControllerContext& context, RemainsData& remains)
      : context_(context), remains_(remains), handlers_(context.net) {}
  std::string_view name() const override { return "RemainsCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  ControllerContext& context_;
  RemainsData& remains_;
  HandlerSet handlers_;
};

class SpaceCrackCtrl : public Controller {
 public:
  SpaceCrackCtrl(ControllerContext& context, SpaceCrackData& crack)
      : context_(context), crack_(crack), handlers_(context.net) {}
  std::string_view name() const override { return "SpaceCrackCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  ControllerContext& context_;
  SpaceCrackData& crack_;
  HandlerSet handlers_;
};

// The one handler of `SWorldBossData`, which carries the strategy hub's boss gate counters in
// every reply and the shared boss's live fields beside them when it has them: the counters are
// stored and `OpenWorldBossLayer` fires (the hub, while shown, opens the gate), the live fields
// are stored and `WorldBossLive` fires (the world-boss scene redraws). Filling the gate reads
// today's stage's play count from the stage records when they are given.
class WorldBossCtrl : public Controller {
 public:
  WorldBossCtrl(ControllerContext& context, WorldBossData& boss, const DyTollgate* tollgate = nullptr)
      : context_(context), boss_(boss), tollgate_(tollgate), handlers_(context.net) {}
  std::string_view name() const override { return "WorldBossCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  ControllerContext& context_;
  WorldBossData& boss_;
  const DyTollgate* tollgate_;
  HandlerSet handlers_;
};

}  // namespace app
