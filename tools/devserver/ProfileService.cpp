/*
 * Answers the client's requests about head icons, head frames and titles, keeping the choices in
 * memory. handle picks the method by command, and each change is checked before it is stored and
 * answered with a result code. Titles are kept as one entry per group that moves from one config
 * id to the next, and the title requests find theirs through currentOf. Material costs are checked
 * in full before a single one is taken.
 */
#include "ProfileService.h"

#include "ServerRules.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_title.pb.h"

namespace devserver {

namespace {
}

ProfileService::ProfileService(PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock)
    : goods_(goods),
      clock_(std::move(clock)),
      titleTable_(readTable(tablesFolder, "st_title")),
      heroTable_(readTable(tablesFolder, "st_hero")),
      masterTable_(readTable(tablesFolder, "st_master")) {
  // Each line starts at its first title, not owned; the first line's is owned and worn for a
  // limited time.
  for (const auto& row : titleTable_) {
    const auto group = static_cast<int>(number(row, "group"));
    // Only the first row met for a group becomes its title, so the table's row order decides the
    // starting level; rows with a group of 0 or below are skipped.
    if (group > 0 && titles_.count(group) == 0) titles_[group] = {static_cast<int>(number(row, "config_id"))};
  }
  if (titles_.count(1)) {
    titles_[1].owned = titles_[1].equipped = true;
    titles_[1].expiration_time = clock_() + rules["sample_title_seconds"];
  }
}

bool ProfileService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CGetHeadIconFrames) {
    pro_player::SGetHeadIconFrames frames;
    frames.set_current_icon_frame(static_cast<int>(currentFrame_));
    for (auto id : frames_) frames.add_actived_icon_frames(static_cast<int>(id));
    send(game_cmd::SGetHeadIconFrames, &frames);
    return true;
  }
  if (cmd == game_cmd::CGetTitleData) {
    pro_title::SGetTitleData data;
    for (const auto& [group, title] : titles_) {
      if (!title.owned) continue;
      auto* entry = data.add_titles();
      entry->set_title_id(title.title_id);
      entry->set_is_equipped(title.equipped);
      entry->set_expiration_time(title.expiration_time);
    }
    send(game_cmd::SGetTitleData, &data);
    return true;
  }
  // The comma runs the handler and then yields true: the command counts as handled even when its
  // reply is a refusal. False is left for commands that are not this service's.
  if (cmd == game_cmd::CChangeIcon) return changeIcon(body, send), true;
  if (cmd == game_cmd::CEquipHeadIconFrame) return equipFrame(body, send), true;
  if (cmd == game_cmd::CEquipTitle) return equipTitle(body, send), true;
  if (cmd == game_cmd::CTitleUpgrade) return upgradeTitle(body, send), true;
  if (cmd == game_cmd::CCombineTitle) return combineTitle(body, send), true;
  return false;
}

// Falls back to the first matching hero row while no icon is chosen, and to 0 when the table has
// no such row.
int ProfileService::shownHead() const {
  if (icon_ != 0) return icon_;
  constexpr int kPlayerCharacter = 4;  // st_hero type of the player's own character
  for (const auto& row : heroTable_)
    if (number(row, "type") == kPlayerCharacter) return static_cast<int>(number(row, "icon_id"));
  return 0;
}

void ProfileService::changeIcon(std::string_view body, const Send& send) {
  pro_player::CChangeIcon msg;
  pro_player::SChangeIcon answer;
  // Icon 0 is refused because icon_ uses 0 for "none chosen". A refused request leaves the earlier
  // icon in place.
  const bool known = parse(msg, body) && msg.icon_id() != 0 &&
                     (findRow(heroTable_, "icon_id", msg.icon_id()) || findRow(masterTable_, "icon_id", msg.icon_id()));
  if (known) icon_ = msg.icon_id();
  answer.set_ret(known ? error_message::SUCCESS : error_message::ERROR_REQ_ID);
  send(game_cmd::SChangeIcon, &answer);
}

void ProfileService::equipFrame(std::string_view body, const Send& send) {
  pro_player::CEquipHeadIconFrame msg;
  pro_player::SEquipHeadIconFrame answer;
  const bool owned = parse(msg, body) && frames_.count(msg.icon_frame_id()) != 0;
  if (owned) currentFrame_ = msg.icon_frame_id();
  answer.set_ret(owned ? error_message::SUCCESS : error_message::ERROR_REQ_ID);
  send(game_cmd::SEquipHeadIconFrame, &answer);
}

// Goes from the title's row to its group and then compares ids, so a lower or higher level of the
// same line gives null. row is written only on success, which lets callers treat a non-null title
// as proof of a row.
ProfileService::Title* ProfileService::currentOf(int titleId, const nlohmann::json** row) {
  const nlohmann::json* found = findRow(titleTable_, "config_id", titleId);
  if (!found) return nullptr;
  auto it = titles_.find(static_cast<int>(number(*found, "group")));
  if (it == titles_.end() || it->second.title_id != titleId) return nullptr;
  if (row) *row = found;
  return &it->second;
}

// Checks the up to three material columns without taking any; an id of 0 marks an unused column.
bool ProfileService::holdsMaterials(const nlohmann::json& row) const {
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    const auto id = number(row, ("material_id_" + n).c_str());
    if (id != 0 && goods_.count(PlayerGoods::kItem, id) < number(row, ("material_num_" + n).c_str())) return false;
  }
  return true;
}

// Does no check of its own, so holdsMaterials must have passed for the same row first, or counts
// could be driven below zero.
void ProfileService::takeMaterials(const nlohmann::json& row, const Send& send) {
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    const auto id = number(row, ("material_id_" + n).c_str());
    if (id != 0) goods_.add(PlayerGoods::kItem, id, -number(row, ("material_num_" + n).c_str()), send);
  }
}

void ProfileService::equipTitle(std::string_view body, const Send& send) {
  pro_title::CEquipTitle msg;
  pro_title::SEquipTitle answer;
  const nlohmann::json* row = nullptr;
  Title* title = parse(msg, body) ? currentOf(msg.title_id(), &row) : nullptr;
  const std::int64_t item = row ? number(*row, "compose_target_item") : 0;
  // The activation item matters only for a title not yet owned; wearing an owned one costs
  // nothing.
  const bool activates = title && !title->owned && item != 0 && goods_.count(PlayerGoods::kItem, item) > 0;
  if (!title || (!title->owned && !activates)) {
    answer.set_ret(error_message::ERROR_REQ_ID);
    return send(game_cmd::SEquipTitle, &answer);
  }
  if (activates) goods_.add(PlayerGoods::kItem, item, -1, send);
  // One title is worn across all groups, so every entry is cleared before the chosen one is set.
  for (auto& [group, other] : titles_) other.equipped = false;
  title->owned = title->equipped = true;
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SEquipTitle, &answer);
}

void ProfileService::upgradeTitle(std::string_view body, const Send& send) {
  pro_title::CTitleUpgrade msg;
  pro_title::STitleUpgrade answer;
  const nlohmann::json* row = nullptr;
  Title* title = parse(msg, body) ? currentOf(msg.title_id(), &row) : nullptr;
  // The cost is read from the next level's row, not the current one. An upgrade id of 0, or one
  // without a row, means the line ends here and the request is refused.
  const auto nextId = row ? number(*row, "upgrade_config_id") : 0;
  const nlohmann::json* next = nextId != 0 ? findRow(titleTable_, "config_id", nextId) : nullptr;
  if (!title || !title->owned || !next) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (!holdsMaterials(*next)) {
    answer.set_ret(error_message::ERROR_NUMBER);
  } else {
    takeMaterials(*next, send);
    // Only the id moves on: the group entry stays, so being owned, being worn and the expiration
    // time carry over to the new level.
    title->title_id = static_cast<int>(nextId);
    answer.set_ret(error_message::SUCCESS);
    auto* fresh = answer.mutable_new_title();
    fresh->set_title_id(title->title_id);
    fresh->set_is_equipped(title->equipped);
    fresh->set_expiration_time(title->expiration_time);
  }
  send(game_cmd::STitleUpgrade, &answer);
}

void ProfileService::combineTitle(std::string_view body, const Send& send) {
  pro_title::CCombineTitle msg;
  pro_title::SCombineTitle answer;
  const nlohmann::json* row = nullptr;
  Title* title = parse(msg, body) ? currentOf(msg.title_id(), &row) : nullptr;
  // The null test has to come first, as row is set only when title is. Unlike an upgrade,
  // composing pays with the materials of the title's own row.
  if (!title || title->owned || number(*row, "can_compose") != 1 || number(*row, "compose_target_item") == 0) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (!holdsMaterials(*row)) {
    answer.set_ret(error_message::ERROR_NUMBER);
  } else {
    takeMaterials(*row, send);
    // Composing hands out the item and leaves the title not owned; equipTitle spends that item
    // when the title is first worn.
    goods_.add(PlayerGoods::kItem, number(*row, "compose_target_item"), 1, send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SCombineTitle, &answer);
}

}  // namespace devserver
