/*
 * Loads the server's adjustable numbers from st_server_rules and refuses the table as a whole when
 * something in it does not fit. kRules declares the known keys with their ranges and kInOrder the
 * keys that must rise; `load` checks each row against the first, then that no rule is missing,
 * then the order. Readers look values up by key, where an undeclared key throws. A new rule
 * therefore needs both an entry in kRules and a row in the table.
 */
#include "ServerRules.h"

#include "TableRows.h"

#include <cstdlib>
#include <initializer_list>
#include <stdexcept>

namespace devserver {

namespace {

// Both bounds are inclusive: a rule declared from 0 to 23 accepts 0 and 23 and refuses 24.
struct Declared {
  const char* key;
  std::int64_t least;
  std::int64_t most;
};

// Every rule and the values the server accepts for it.
constexpr Declared kRules[] = {
    {"lunch_hour", 0, 23},           {"supper_hour", 0, 23},        {"snack_hour", 0, 23},
    {"meal_hours", 1, 6},            {"meal_energy", 0, 1000},      {"supper_diamonds", 0, 10000},
    {"sweep_most_runs", 1, 100},     {"energy_per_purchase", 1, 1000},
    {"enhance_levels_per_level", 1, 10}, {"ball_levels_per_level", 1, 10},
    {"ball_gold_per_exp", 0, 1000},
    {"bloodline_progress", 1, 1000},
    {"melee_tries_a_day", 0, 100},   {"world_boss_fights", 0, 100},  {"tower_tries_a_day", 0, 100},
    {"tower_gold_per_star", 0, 1000000},
    {"tower_buff_1_attr", 1, 99},    {"tower_buff_1_value", 1, 100000}, {"tower_buff_1_stars", 0, 100},
    {"tower_buff_2_attr", 1, 99},    {"tower_buff_2_value", 1, 100000}, {"tower_buff_2_stars", 0, 100},
    {"tower_buff_3_attr", 1, 99},    {"tower_buff_3_value", 1, 100000}, {"tower_buff_3_stars", 0, 100},
    {"remains_robs_a_day", 0, 100},  {"fight_back_helps_a_day", 0, 100},
    {"legend_chest_diamonds", 0, 100000}, {"free_draw_seconds", 1, 86400},
    {"dojo_unit_seconds", 1, 86400},  {"dojo_partial_seconds", 1, 86400}, {"dojo_most_units", 0, 100000},
    {"dojo_potions_to_compose", 1, 1000}, {"visit_prestige", 0, 10000}, {"rename_diamonds", 0, 100000},
    {"maze_points_per_purchase", 1, 10000}, {"month_card_days", 1, 3650}, {"vip_exp_per_money", 0, 10000},
    {"sample_title_seconds", 1, 864000}, {"raider_run_seconds", 1, 864000}, {"raider_crystal_cap", 0, 1000},
    {"raider_crystal_seconds", 1, 864000}, {"remains_break_diamonds", 0, 100000},
    {"world_boss_run_seconds", 1, 864000}, {"world_boss_cooldown_seconds", 0, 86400},
    {"super_sign_in_reward", 1, 999999}, {"login_days_rewards", 0, 999900}, {"fund_diamonds", 0, 1000000}, {"fund_vip_level", 0, 20},
    {"recharge_days", 1, 365}, {"discount_diamonds", 0, 1000000}, {"discount_tenths", 1, 10},
    {"arena_vigor", 0, 100}, {"rob_vigor", 0, 100}, {"association_rejoin_seconds", 0, 864000},
    {"association_rejoin_diamonds", 0, 100000}, {"association_boss_plays_a_day", 0, 100},
    {"association_dinner_coins", 0, 10000000}, {"association_sign_contribution", 0, 100000},
    {"association_stage_contribution", 0, 100000}, {"league_create_diamonds", 0, 100000},
    {"league_rename_diamonds", 0, 100000},
    {"arena_exp_per_level", 0, 1000},
    {"arena_win_gold", 0, 10000000},
    {"arena_loss_gold", 0, 10000000},
    {"arena_win_prestige", 0, 100000},
    {"arena_loss_prestige", 0, 100000},
    {"arena_double_gold_every", 1, 100},
    {"arena_win_vigor_potions", 0, 100},
    {"melee_start_score", 0, 1000000},
    {"melee_win_score", 0, 10000},
    {"melee_loss_score", -10000, 0},
    {"melee_rival_win_score", 0, 10000},
    {"melee_rival_loss_score", -10000, 0},
    {"raider_damage_per_point", 1, 1000000},
    {"raider_damage_per_honour", 1, 1000000},
    {"raider_honour_per_quality", 0, 10000},
    {"raider_attacker_seconds", 1, 864000},
    {"raider_full_attack_tickets", 1, 100},
    {"raider_cheap_from_hour", 0, 23},
    {"raider_cheap_to_hour", 0, 23},
    {"raider_double_from_hour", 0, 23},
    {"raider_double_to_hour", 0, 23},
    {"raider_courage_per_attack", 0, 10000},
    {"guild_war_march_seconds", 1, 3600},
    {"guild_war_start_action_points", 0, 1000},
    {"guild_war_bought_action_points", 1, 1000},
    {"guild_war_most_next_action_use", 1, 1000},
    {"guild_war_lost_vigor", 0, 1000},
    {"guild_war_marches_open_minute", 0, 1439},
    {"guild_war_map_closes_minute", 1, 1440},
    {"guild_war_settlement_1_minute", 0, 1439},
    {"guild_war_settlement_2_minute", 0, 1439},
    {"guild_war_settlement_3_minute", 0, 1439},
    {"boss_gate_opens_hour", 0, 23},
    {"boss_gate_closes_hour", 1, 24},
    {"boss_gate_score_per_star", 0, 100000},
    {"league_war_opens_minute", 0, 1439},
    {"league_war_adjust_minute", 0, 1439},
    {"league_war_fight_minute", 0, 1439},
    {"league_war_results_minute", 0, 1439},
    {"league_war_win_points", 0, 100000},
    {"league_war_opponent_fighters", 1, 100},
    {"shop_refresh_hour_1", 0, 23},
    {"shop_refresh_hour_2", 0, 23},
    {"shop_refresh_hour_3", 0, 23},
    {"shop_refresh_hour_4", 0, 23},
    {"task_exp_factor_1", 0, 10000},
    {"task_exp_factor_2", 0, 10000},
    {"free_normal_draws_a_day", 1, 100},
    {"free_diamond_draws_a_day", 1, 100},
    {"enhance_crit_one_in", 0, 1000},
    {"enhance_crit_levels", 1, 10},
    {"servant_treasure_level", 1, 1000},
    {"maze_walk_seconds", 1, 864000},
    {"remains_most_openings", 1, 100000},
    {"church_level", 1, 1000},
    {"church_book_level", 1, 1000},
    {"church_book_top_level", 1, 1000},
    {"quick_challenge_level", 1, 1000},
    {"quick_challenge_damage_per_level", 0, 100000000},
    {"rob_one_key_level", 1, 1000},
    {"friend_vigor_receipts_a_day", 0, 1000},
    {"friend_vigor_per_gift", 0, 1000},
    {"league_donation_1_price", 0, 100000000},
    {"league_donation_1_progress", 0, 10000},
    {"league_donation_1_league", 0, 100000},
    {"league_donation_1_personal", 0, 100000},
    {"league_donation_2_price", 0, 100000000},
    {"league_donation_2_progress", 0, 10000},
    {"league_donation_2_league", 0, 100000},
    {"league_donation_2_personal", 0, 100000},
    {"league_donation_3_price", 0, 100000000},
    {"league_donation_3_progress", 0, 10000},
    {"league_donation_3_league", 0, 100000},
    {"league_donation_3_personal", 0, 100000},
    {"league_most_vice_chairmen", 0, 100},
    {"association_most_vice_chairmen", 0, 100},
    {"association_flags", 1, 100},
    {"league_chairman_away_days_vice", 1, 365},
    {"league_chairman_away_days_member", 1, 365},
    {"limited_draw_window_seconds", 3600, 8640000},
    {"servant_skill_1_advance", 0, 100},
    {"servant_skill_2_advance", 0, 100},
    {"servant_skill_3_advance", 0, 100},
    {"servant_skill_4_advance", 0, 100},
    {"patrol_hours_per_length", 1, 24},
    {"patrol_riot_tick", 1, 1000},
    {"patrol_surprise_every", 1, 1000},
    {"patrol_chip_every", 1, 1000},
    {"patrol_grade_1_tick_seconds", 60, 86400},
    {"patrol_grade_1_vip", 0, 20},
    {"patrol_grade_1_price", 0, 100000},
    {"patrol_grade_2_tick_seconds", 60, 86400},
    {"patrol_grade_2_vip", 0, 20},
    {"patrol_grade_2_price", 0, 100000},
    {"patrol_grade_3_tick_seconds", 60, 86400},
    {"patrol_grade_3_vip", 0, 20},
    {"patrol_grade_3_price", 0, 100000},
    {"melee_rival_top_lead", -1000000, 1000000},
    {"melee_rival_score_step", 0, 100000},
    {"sample_handbook_first_kind", 1, 1000000},
    {"sample_handbook_last_kind", 1, 1000000},
    {"battle_pass_code_seconds", 1, 3600},
};

// Rules that name moments of one day: each must come after the one before it.
constexpr std::initializer_list<const char*> kInOrder[] = {
    {"guild_war_marches_open_minute", "guild_war_map_closes_minute"},
    {"guild_war_settlement_1_minute", "guild_war_settlement_2_minute", "guild_war_settlement_3_minute"},
    {"boss_gate_opens_hour", "boss_gate_closes_hour"},
    {"league_war_opens_minute", "league_war_adjust_minute", "league_war_fight_minute", "league_war_results_minute"},
    {"shop_refresh_hour_1", "shop_refresh_hour_2", "shop_refresh_hour_3", "shop_refresh_hour_4"},
    {"sample_handbook_first_kind", "sample_handbook_last_kind"},
};

// Compares the text, not the pointers, as `key` is a std::string. nullptr tells that no such rule
// exists, which `load` reports as a table error and the lookup operator throws on.
const Declared* declared(const std::string& key) {
  for (const Declared& rule : kRules)
    if (key == rule.key) return &rule;
  return nullptr;
}

// A whole number written as a number or as a text of digits (as st_const_data keeps its values).
std::optional<std::int64_t> wholeNumber(const nlohmann::json& value) {
  // A number with a fraction part, even 3.0, is stored by the JSON library as floating point, so
  // it passes neither this test nor the next and is refused.
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  char* end = nullptr;
  // Base 10 is fixed, so "010" reads as 10 and not as an octal 8. A minus sign is accepted, which
  // rules with a negative range such as melee_loss_score need. A text too large for the type comes
  // back as its largest value, which the range check in `load` then refuses.
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  // `end` must reach the end of the text: "12a" stops after two characters and is refused. An
  // empty text needs its own test, because there `end` already equals the end and the result would
  // pass as 0.
  if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  return parsed;
}

}  // namespace

// On failure the result is empty and `error` names the first problem found. `error` is written
// without a check, so it must not be null.
std::optional<ServerRules> ServerRules::load(const std::string& tablesFolder, std::string* error) {
  const nlohmann::json rows = readTable(tablesFolder, "st_server_rules");
  ServerRules rules;
  for (const auto& row : rows) {
    // A row that is no object, or has no key, gets the empty name, which no rule has, so it is
    // refused as unknown.
    const std::string key = row.is_object() ? row.value("key", "") : "";
    const Declared* rule = declared(key);
    if (rule == nullptr) {
      *error = "st_server_rules: no rule is named \"" + key + "\"";
      return std::nullopt;
    }
    // The value may be missing, of the wrong kind or out of range; all three end in the same
    // message, with "(none)" in place of a missing value.
    const auto value = row.contains("value") ? wholeNumber(row["value"]) : std::nullopt;
    if (!value || *value < rule->least || *value > rule->most) {
      *error = "st_server_rules: " + key + " " + (row.contains("value") ? row["value"].dump() : "(none)") + " is not a number from " +
               std::to_string(rule->least) + " to " + std::to_string(rule->most);
      return std::nullopt;
    }
    // Stored under the key, so when a key appears twice the later row wins, though both must be in
    // range.
    rules.values_[key] = *value;
  }
  // The rows alone cannot show what is absent, so the declared list is walked the other way round.
  // It also has to run before the order check, whose map lookups would otherwise add a 0 for an
  // absent rule and compare with it.
  for (const Declared& rule : kRules)
    if (rules.values_.count(rule.key) == 0) {
      *error = std::string("st_server_rules: ") + rule.key + " is missing";
      return std::nullopt;
    }
  // Only neighbours are compared, which is enough for a whole chain: if the second is after the
  // first and the third after the second, the third is after the first as well.
  for (const auto& chain : kInOrder)
    for (auto later = chain.begin() + 1; later != chain.end(); ++later) {
      const char* earlier = *(later - 1);
      // Equal values are refused too: guild_war_settlement_1_minute at 600 needs
      // guild_war_settlement_2_minute at 601 or more.
      if (rules.values_[*later] <= rules.values_[earlier]) {
        *error = std::string("st_server_rules: ") + *later + " " + std::to_string(rules.values_[*later]) + " is not after " +
                 earlier + " " + std::to_string(rules.values_[earlier]);
        return std::nullopt;
      }
    }
  return rules;
}

// For callers that want rules in any case. When `load` refuses the table the reason is dropped and
// the result holds no values, so every declared rule reads 0; a caller that has to report the
// reason must use `load`.
ServerRules ServerRules::of(const std::string& tablesFolder) {
  std::string ignored;
  auto rules = load(tablesFolder, &ignored);
  return rules ? std::move(*rules) : ServerRules();
}

// Throws std::logic_error for an undeclared key, so callers that build keys from parts, as
// ServantGrowthService does for its skill slots, must stay within the names in kRules.
std::int64_t ServerRules::operator[](const std::string& key) const {
  // A key nobody declared is a slip in the server's code, not in the table: it would read 0 in a
  // release build, so it stops the request there too.
  if (declared(key) == nullptr) throw std::logic_error("st_server_rules: no rule is declared as " + key);
  const auto it = values_.find(key);
  // A set that came from a successful `load` has every declared rule, so the 0 is only reached on
  // an empty set. `find` is used because the map's own operator would insert the key, which a
  // const method cannot do.
  return it == values_.end() ? 0 : it->second;
}

}  // namespace devserver
