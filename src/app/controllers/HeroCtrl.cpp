/*
 * Registers the handlers that keep the pet store, the handbook and the shop-condition progress in
 * step with the server. The full pet list swaps out the owned pets and then signals LoginSuccess,
 * which also ends LoginCtrl's wait for the initial data. Later pushes change single pets in that
 * same store, and some of them fire an event afterwards so that listeners read the new state.
 */
#include "app/controllers/HeroCtrl.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "packages/proto/GameCmd.h"
#include "pro_handbook.pb.h"
#include "pro_hero.pb.h"
#include "pro_shop.pb.h"

namespace app {

void HeroCtrl::init() {
  // The lambdas capture this reference, which names the store itself and not a local copy, so the
  // store has to live until clean() has removed the handlers.
  DyHero& pets = context_.data.dyHero();
  handlers_.on<pro_hero::SHerosData>(game_cmd::SHerosData, [this, &pets](const pro_hero::SHerosData* msg) {
    // Only the pets and their new marks go: the handbook and the red points that earlier replies
    // of the initial data filled stay (the store's reset() would clear those as well).
    std::vector<std::int64_t> owned;
    // The ids are gathered first because removing pets while walking the same collection would
    // disturb the walk.
    for (const auto& [uniqueId, pet] : pets.heroes()) owned.push_back(uniqueId);
    for (std::int64_t uniqueId : owned) pets.removeHero(uniqueId);
    pets.clearNewHero();
    if (msg)
      for (const auto& hero : msg->hero()) pets.addProtoHero(toProtoHero(hero));
    // The lineup's power now is the baseline of later power-gain toasts.
    TeamPower(context_.data).getAscensionPower();
    // This fires for a reply without a body too, so a player without pets still completes the
    // login. It comes last, when the pets and the power baseline are in place.
    context_.events.DispichEvent(QelEvent::LoginSuccess);
  });
  handlers_.on<pro_hero::SNewHero>(game_cmd::SNewHero, [this, &pets](const pro_hero::SNewHero* msg) {
    if (msg && msg->has_hero()) {
      pets.addProtoHero(toProtoHero(msg->hero()));
      // The new mark goes by the pet's own id, while the handbook entry below goes by hero_id.
      pets.addNewHero(msg->hero().id());
      pets.addHandBookHeroe(msg->hero().hero_id());
    }
    context_.events.DispichEvent(QelEvent::RedDot);
  });
  handlers_.on<pro_hero::SHeroLevelUp>(game_cmd::SHeroLevelUp, [&pets](const pro_hero::SHeroLevelUp* msg) {
    if (msg) pets.updateLevel(msg->id(), msg->hero_level(), msg->hero_exp());
  });
  handlers_.on<pro_hero::SHeroExpChange>(game_cmd::SHeroExpChange, [&pets](const pro_hero::SHeroExpChange* msg) {
    if (msg) pets.updateHeroExp(msg->id(), msg->exp());
  });
  handlers_.on<pro_hero::SHeroChange>(game_cmd::SHeroChange, [&pets](const pro_hero::SHeroChange* msg) {
    if (!msg) return;
    for (const auto& hero : msg->hero()) pets.changeHero(hero.id(), toProtoHero(hero));
  });
  handlers_.on<pro_hero::SRemoveHero>(game_cmd::SRemoveHero, [this, &pets](const pro_hero::SRemoveHero* msg) {
    // One message may remove several pets; the event follows once, after the last removal.
    if (msg)
      for (std::int64_t id : msg->ids()) pets.removeHero(id);
    context_.events.DispichEvent(QelEvent::saleItem);
  });
  handlers_.on<pro_handbook::SHandbookData>(game_cmd::SHandbookData, [&pets](const pro_handbook::SHandbookData* msg) {
    if (!msg) return;
    pets.initHandBookHeroes({msg->hero_id().begin(), msg->hero_id().end()});
    pets.initHandBookReward({msg->number().begin(), msg->number().end()});
  });
  handlers_.on<pro_shop::SShopBuyCondition>(game_cmd::SShopBuyCondition,
                                            [this](const pro_shop::SShopBuyCondition* msg) {
                                              if (!msg) return;
                                              // All seven values are overwritten together, so a
                                              // field the message leaves out takes its protobuf
                                              // default and not the earlier value.
                                              OtherData& other = context_.data.roleData().otherdata();
                                              other.arena_top_rank = msg->arena_top_rank();
                                              other.tower_max_finished_chapter_id = msg->tower_max_finished_chapter_id();
                                              other.tower_total_star = msg->tower_total_star();
                                              other.arena_win_times = msg->arena_win_times();
                                              other.use_strike_ticket_times = msg->use_strike_ticket_times();
                                              other.world_boss_fight_times = msg->world_boss_fight_times();
                                              other.guild_level = msg->guild_level();
                                            });
}

}  // namespace app
