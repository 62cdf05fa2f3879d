/*
 * Declares the per-group title store, whose entries are filled by InitTitles and changed in place
 * afterwards.
 */
#pragma once

#include "app/records/DataCenter/ServerRecords.h"

#include <cstdint>
#include <map>
#include <vector>

namespace app {

class DyDataManager;

// The player's titles, one entry per title group (st_title `group`, numbered 1, 2, 3 ...).
class TitleCollection {
 public:
  struct Entry {
    std::int64_t title_id = 0;
    bool is_equipped = false;
    std::int64_t expiration_time = 0;
    // False for a group seeded from the config alone and after a deletion; title_id then still
    // names a title, so test this flag before treating it as owned.
    bool isAct = false;
    bool operator==(const Entry&) const = default;
  };

  explicit TitleCollection(const DyDataManager& model) : model_(model) {}

  void InitTitles(const std::vector<ProtoTitle>& titles);
  // Applies one change; a title id without an st_title row is ignored.
  void ChangeTitle(std::int64_t title_id, bool is_delete, std::int64_t expiration_time, bool is_equipped);
  void wearTitle(int group);
  void TitleUpgrade(int group, const ProtoTitle& newTitle);
  // The pointer leads into the map and is null for an unknown group; do not keep it across
  // InitTitles or clear, which drop the entries.
  const Entry* getTitleToGroup(int group) const;
  const Entry* getTitleToTitle_id(std::int64_t title_id) const;
  bool isTitleRedToGroup(int group) const;
  bool isTitleRed() const;
  bool isCanAddTitles(std::int64_t title_id) const;
  void setTitle(const ProtoTitle& title);
  void unloadTitle();
  void clear() { entries_.clear(); }

  const std::map<int, Entry>& entries() const { return entries_; }
  bool operator==(const TitleCollection& other) const { return entries_ == other.entries_; }

 private:
  int groupOf(std::int64_t title_id) const;
  bool materialsHeld(std::int64_t title_id) const;

  // Held by reference, so the model must outlive this object.
  const DyDataManager& model_;
  std::map<int, Entry> entries_;
};

}  // namespace app
