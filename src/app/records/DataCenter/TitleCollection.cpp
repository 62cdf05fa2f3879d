/*
 * Keeps one entry per title group and answers from it what is worn and what could be composed or
 * upgraded. InitTitles seeds the groups from st_title and then lays the server's titles over the
 * seeds; later changes only rewrite entries that already exist. Lookups by title id pass through
 * the config row to reach the group, which is the map's key. The red checks combine an entry with
 * its config row and the bag's item counts.
 */
#include "app/records/DataCenter/TitleCollection.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"

namespace app {

int TitleCollection::groupOf(std::int64_t title_id) const {
  // An id without a row gives group 0, which finds no entry as long as the table numbers its
  // groups from 1.
  Row row = model_.config().row("st_title", title_id);
  return row ? row.whole("group") : 0;
}

void TitleCollection::InitTitles(const std::vector<ProtoTitle>& titles) {
  entries_.clear();
  const ConfigData& config = model_.config();
  // The walk ends at the first id without a row, so st_title ids must run from 1 without gaps for
  // all groups to be seeded.
  for (std::int64_t id = 1;; ++id) {
    Row row = config.row("st_title", id);
    if (!row) break;
    // The first id of a group seeds it: if titles 1 and 2 share group 1, the entry holds title 1,
    // not active, until a server title replaces it.
    if (isCanAddTitles(id)) entries_[row.whole("group")] = Entry{id, false, 0, false};
  }
  // This must follow the seeding, because setTitle drops a title whose group has no entry.
  for (const ProtoTitle& title : titles) setTitle(title);
}

bool TitleCollection::isCanAddTitles(std::int64_t title_id) const {
  return entries_.find(groupOf(title_id)) == entries_.end();
}

void TitleCollection::setTitle(const ProtoTitle& title) {
  auto it = entries_.find(groupOf(title.title_id));
  if (it == entries_.end()) {
    model_.services().logWarning("title " + std::to_string(title.title_id) + " has no group");
    return;
  }
  it->second.title_id = title.title_id;
  it->second.is_equipped = title.is_equipped;
  it->second.expiration_time = title.expiration_time;
  it->second.isAct = true;
}

void TitleCollection::ChangeTitle(std::int64_t title_id, bool is_delete, std::int64_t expiration_time,
                                  bool is_equipped) {
  auto it = entries_.find(groupOf(title_id));
  if (it == entries_.end()) {
    model_.services().logWarning("title change for unknown title " + std::to_string(title_id));
    return;
  }
  it->second.title_id = title_id;
  it->second.expiration_time = expiration_time;
  it->second.is_equipped = is_equipped;
  // A deletion keeps the entry and its title id and only turns it inactive, so the group can still
  // be looked up.
  it->second.isAct = !is_delete;
}

void TitleCollection::unloadTitle() {
  for (auto& [group, entry] : entries_) entry.is_equipped = false;
}

void TitleCollection::wearTitle(int group) {
  auto it = entries_.find(group);
  if (it == entries_.end()) return;
  // Every entry is taken off first so that one title at most stays equipped; an unknown group has
  // returned by now and leaves the worn title alone.
  unloadTitle();
  it->second.is_equipped = true;
  it->second.isAct = true;
}

// Leaves isAct as it was, unlike setTitle, which activates the entry.
void TitleCollection::TitleUpgrade(int group, const ProtoTitle& newTitle) {
  auto it = entries_.find(group);
  if (it == entries_.end()) return;
  it->second.title_id = newTitle.title_id;
  it->second.is_equipped = newTitle.is_equipped;
  it->second.expiration_time = newTitle.expiration_time;
}

const TitleCollection::Entry* TitleCollection::getTitleToGroup(int group) const {
  auto it = entries_.find(group);
  return it == entries_.end() ? nullptr : &it->second;
}

const TitleCollection::Entry* TitleCollection::getTitleToTitle_id(std::int64_t title_id) const {
  return getTitleToGroup(groupOf(title_id));
}

bool TitleCollection::materialsHeld(std::int64_t title_id) const {
  Row row = model_.config().row("st_title", title_id);
  if (!row) return false;
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    auto material = row.integer("material_id_" + n);
    // An id of 0 marks an unused material place; a title with all three unused counts as held.
    if (material == 0) continue;
    if (model_.bagData().itemNum(material, Define::Item_Type::ITEM) < row.num("material_num_" + n)) return false;
  }
  return true;
}

bool TitleCollection::isTitleRedToGroup(int group) const {
  const Entry* entry = getTitleToGroup(group);
  if (!entry) return false;
  Row row = model_.config().row("st_title", entry->title_id);
  if (!row) return false;
  // An active title looks at the materials of the title it upgrades to, with 0 meaning no further
  // upgrade; an inactive one looks at its own materials, and only if it can be composed.
  if (entry->isAct) {
    auto next = row.integer("upgrade_config_id");
    return next != 0 && materialsHeld(next);
  }
  return row.integer("can_compose") == 1 && materialsHeld(entry->title_id);
}

bool TitleCollection::isTitleRed() const {
  // Stops at the first group number without an entry, so it relies on groups numbered from 1
  // without gaps.
  for (int group = 1; entries_.count(group); ++group)
    if (isTitleRedToGroup(group)) return true;
  return false;
}

}  // namespace app
