/*
 * Keeps one record for each server and player in a JSON cache, holding both the sides of a battle
 * and the remembered lineup. Both savers go through rewrite, which reads the whole document,
 * replaces just the keys of its own group and writes everything back. That split is why saving a
 * battle does not disturb the lineup, and the reverse.
 */
#include "app/records/Tollgate/TeamCache.h"

#include "app/records/Tollgate/CFightData.h"

#include "fight/HeroRecord.h"
#include "fight/json/HeroRecordJson.h"

namespace app::TeamData {

namespace {

using nlohmann::json;

// The fighter record in the keys the engine reads back (the `herodata` format).
json heroJson(const fight::HeroRecord& hero) { return fight::HeroRecordToJson(hero); }

bool samePlayer(const json& record, std::int64_t serverId, std::int64_t playerId) {
  // The object test must come first because value() throws on other JSON types.
  return record.is_object() && record.value("server_id", json()) == json(serverId) &&
         record.value("player_id", json()) == json(playerId);
}

bool isLineupKey(const std::string& key) {
  // Besides the two named keys this takes "hero" plus exactly one character, so hero1 matches and
  // hero10 does not.
  return key == "master_id" || key == "link" || (key.size() == 5 && key.compare(0, 4, "hero") == 0);
}

bool isSideKey(const std::string& key) { return key.compare(0, 3, "our") == 0 || key.compare(0, 4, "peer") == 0; }

// Rewrites the record of this server and player: the keys `replaces` names go, `fill` adds the
// new ones; the other keys stay.
template <class Replaces, class Fill>
bool rewrite(const QelFileUtils& files, std::int64_t serverId, std::int64_t playerId, Replaces replaces, Fill fill) {
  json document = files.readCache(kTeamCache);
  // A cache of the wrong shape is replaced instead of refused, here and for the record list below.
  if (!document.is_object()) document = json::object();
  json& records = document["team_datas"];
  if (!records.is_array()) records = json::array();
  json* record = nullptr;
  for (json& existing : records)
    if (samePlayer(existing, serverId, playerId)) {
      record = &existing;
      break;
    }
  if (record == nullptr) {
    records.push_back({{"server_id", serverId}, {"player_id", playerId}});
    // The pointer is taken after push_back, since growing the array may move its elements.
    record = &records.back();
  }
  // Old keys go before new ones are added: when a side of 4 follows a side of 6, our5 and our6
  // must not stay behind.
  for (auto it = record->begin(); it != record->end();) it = replaces(it.key()) ? record->erase(it) : std::next(it);
  fill(*record);
  return files.writeCache(document, kTeamCache);
}

}  // namespace

bool saveData(const QelFileUtils& files, const CFightData& fight, std::int64_t serverId, std::int64_t playerId) {
  return rewrite(files, serverId, playerId, isSideKey, [&fight](json& record) {
    for (std::size_t i = 0; i < fight.our_heroes.size(); ++i) record["our" + std::to_string(i + 1)] = heroJson(fight.our_heroes[i]);
    for (std::size_t i = 0; i < fight.peer_heroes.size(); ++i) record["peer" + std::to_string(i + 1)] = heroJson(fight.peer_heroes[i]);
  });
}

bool saveTeam(const QelFileUtils& files, const RememberedTeam& team, std::int64_t serverId, std::int64_t playerId) {
  return rewrite(files, serverId, playerId, isLineupKey, [&team](json& record) {
    // Slots outside 1 to 6 are dropped. An unset master or link also removes the stored one,
    // because rewrite has already erased its key.
    for (const auto& [slot, hero] : team.heroes)
      if (slot >= 1 && slot <= 6) record["hero" + std::to_string(slot)] = hero;
    if (team.master) record["master_id"] = *team.master;
    if (team.link) record["link"] = *team.link;
  });
}

RememberedTeam readData(const QelFileUtils& files, std::int64_t serverId, std::int64_t playerId) {
  const json document = files.readCache(kTeamCache);
  const json records = document.is_object() ? document.value("team_datas", json::array()) : json::array();
  RememberedTeam team;
  if (!records.is_array()) return team;
  for (const json& record : records) {
    if (!samePlayer(record, serverId, playerId)) continue;
    // Values that are absent or not whole numbers are skipped, so a team may come back partly
    // filled; with no matching record it comes back empty.
    for (int i = 1; i <= 6; ++i) {
      const json hero = record.value("hero" + std::to_string(i), json());
      if (hero.is_number_integer()) team.heroes[i] = hero.get<std::int64_t>();
    }
    if (const json master = record.value("master_id", json()); master.is_number_integer()) team.master = master.get<std::int64_t>();
    if (const json link = record.value("link", json()); link.is_number_integer()) team.link = link.get<int>();
    break;
  }
  return team;
}

}  // namespace app::TeamData
