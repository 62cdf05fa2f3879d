/*
 * Declares the treasure store, which keeps all its data in one State value and reaches the config,
 * the formation and the pets through the model. Screens read through the getters, while server
 * replies and player actions go through the setters.
 */
#pragma once

#include "app/records/DataCenter/ServerRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace app {

class DyDataManager;
struct TFData;

// The text is the countdown while protected and "00:00:00" otherwise.
struct ProtectionState {
  bool protectedNow = false;
  std::string text;
};

// The treasures by unique id, with the rob protection, the rob tasks and the rob screen's
// remembered selection.
class TreasureData {
 public:
  // Gathered in one value so that reset and comparison cover every field; a field kept outside it
  // would survive a reset.
  struct State {
    std::map<std::int64_t, TreasureRecord> data;
    // The treasure picked for the next OnChangeTreasure; 0 means none, and the change then takes
    // the worn one off.
    std::int64_t curChangeTreasureID = 0;
    std::int64_t protect_finish_timestamp = 0;
    std::vector<RobTaskEntry> RewardList;
    std::int64_t curRobTreasureID = 0;
    double curRobTreasureBoxY = 0;
    bool operator==(const State&) const = default;
  };

  explicit TreasureData(DyDataManager& model) : model_(model) {}

  const State& state() const { return state_; }
  void reset() { state_ = State{}; }

  void addTreasure(const ProtoTreasure& entry);
  void setData(const ProtoTreasure& entry);
  void removeTreasure(const std::vector<std::int64_t>& ids);
  // Null when the id is not held. The pointer stays valid while other treasures are added or
  // removed, but not after this one is removed or the state is reset.
  const TreasureRecord* getItem(std::int64_t uniqueId) const;
  TreasureRecord* getItem(std::int64_t uniqueId);
  bool isWear(std::int64_t uniqueId) const;
  static bool isImproved(const TreasureRecord& record);
  bool setUplevelTreasure(int level, std::int64_t exp);
  // Must be called before OnChangeTreasure, which reads this id and does not clear it afterwards.
  void setCurChangeTreasureID(std::int64_t uniqueId) { state_.curChangeTreasureID = uniqueId; }
  void OnChangeTreasure();
  double getdataExp(std::int64_t uniqueId) const;
  double getAttack(std::int64_t uniqueId) const;
  double getGrowth(std::int64_t uniqueId) const;
  double getRefineAttack(std::int64_t uniqueId) const;
  double getRefineGrowth(std::int64_t uniqueId) const;
  int getTreasureNumber(std::int64_t staticId, std::int64_t excludedUniqueId) const;
  int getTreasureAllNumber(std::int64_t staticId) const;
  bool isHaveCanWearTreasure(int kind) const;
  bool isHaveCanWearTreasureEx(int kind, const TFData& slot) const;
  void setTreasureTime(std::int64_t finish) { state_.protect_finish_timestamp = finish; }
  ProtectionState getCaoTime() const;
  void setTreasureRewardList(std::vector<RobTaskEntry> list) { state_.RewardList = std::move(list); }
  void addTaskNumber(int condition, std::int64_t number = 1);
  void OnTreasureCombine(std::int64_t staticId);
  bool isCanGetTreasureReward() const;
  void setRobTreasureData(std::int64_t staticId, double scrollY);
  std::pair<std::int64_t, double> getRobTreasureData() const;
  void resetRobTreasureData() { setRobTreasureData(0, 0); }

 private:
  double shownValue(std::int64_t uniqueId, const char* base, const char* growth, bool refine) const;

  // Not const, because OnChangeTreasure writes to the model's formation slots; the model must
  // outlive this object.
  DyDataManager& model_;
  State state_;
};

}  // namespace app
