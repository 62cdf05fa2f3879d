#pragma once

#include "app/records/DataCenter/DataServices.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ConfigData;
class RoleData;
class DyHero;
class BagData;
class TreasureData;
class DyTask;
class DyStore;
class DyPay;
class TeamFormationData;

// The registry of the data singletons that mirror the player's server-side state. It owns the
// singletons of the data model; those of other features attach their reset (and init) under
// their name. reset() returns every one of them to its state before login, in the fixed order,
// so that the next account sees nothing of the previous one.
class DyDataManager {
 public:
  DyDataManager(const ConfigData& config, DataServices services = {});
  ~DyDataManager();
  DyDataManager(const DyDataManager&) = delete;
  DyDataManager& operator=(const DyDataManager&) = delete;

  RoleData& roleData() { return *role_; }
  DyHero& dyHero() { return *hero_; }
  BagData& bagData() { return *bag_; }
  TreasureData& treasureData() { return *treasure_; }
  DyTask& dyTask() { return *task_; }
  DyStore& dyStore() { return *store_; }
  DyPay& dyPay() { return *pay_; }
  TeamFormationData& teamFormationData() { return *team_; }
  const RoleData& roleData() const { return *role_; }
  const DyHero& dyHero() const { return *hero_; }
  const BagData& bagData() const { return *bag_; }
  const TreasureData& treasureData() const { return *treasure_; }
  const DyTask& dyTask() const { return *task_; }
  const DyStore& dyStore() const { return *store_; }
  const DyPay& dyPay() const { return *pay_; }
  const TeamFormationData& teamFormationData() const { return *team_; }

  const ConfigData& config() const { return config_; }
  const DataServices& services() const { return services_; }
  void setServices(DataServices services) { services_ = std::move(services); }

  // Names of the registered singletons, in registration order.
  static const std::vector<std::string_view>& registrationOrder();
  // Names reset by reset(), in that order.
  static const std::vector<std::string_view>& resetOrder();

  // A singleton of another feature joins the registry; false for a name the registry does not
  // list or one this registry owns itself.
  bool attach(std::string_view name, std::function<void()> reset, std::function<void()> init = {});

  // Names of the reset order that no singleton answers yet (their features are not in the
  // client); the record types, which keep no state of their own here, are not among them.
  std::vector<std::string_view> unattached() const;

  void reset();
  // Prepares the stage and story lookup lists (singletons of the stage and battle features).
  void init();

 private:
  struct Attached {
    std::string name;
    std::function<void()> reset;
    std::function<void()> init;
  };
  const Attached* attached(std::string_view name) const;

  const ConfigData& config_;
  DataServices services_;
  std::unique_ptr<RoleData> role_;
  std::unique_ptr<DyHero> hero_;
  std::unique_ptr<BagData> bag_;
  std::unique_ptr<TreasureData> treasure_;
  std::unique_ptr<DyTask> task_;
  std::unique_ptr<DyStore> store_;
  std::unique_ptr<DyPay> pay_;
  std::unique_ptr<TeamFormationData> team_;
  std::vector<Attached> attached_;
};

}  // namespace app
