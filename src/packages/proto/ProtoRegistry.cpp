/*
 * Reads each descriptor set from the first place with a usable copy, gathers the files in
 * database_ and puts a descriptor pool and a dynamic message factory on top. Messages are then
 * made from a prototype, which is found by full name and cached in prototypes_; decode parses the
 * bytes into such a message. Until load has run, each type lookup gives null. The factory depends
 * on the pool and the pool on the database, which fixes the order of creation and teardown.
 */
#include "packages/proto/ProtoRegistry.h"

#include <google/protobuf/descriptor.pb.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace packages::proto {

namespace {

// nullopt means the file could not be opened; an empty file gives an empty string instead.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  // Binary mode keeps line-end translation from changing the bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Collects what the pool reports while it builds a file, so that a broken downloaded copy is
// named in the load report instead of only on stderr.
class CollectErrors : public google::protobuf::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& element, const google::protobuf::Message*,
                ErrorLocation, const std::string& message) override {
    errors.push_back(filename + ": " + element + ": " + message);
  }
  std::vector<std::string> errors;
};

}  // namespace

const std::vector<std::string>& ProtoRegistry::descriptorFiles() {
  static const std::vector<std::string> files = {
      "proto/pro_handbook.pb", "proto/pro_active_level_pack.pb", "proto/pro_red_point.pb",
      "proto/pro_active_login_addup.pb", "proto/pro_active_payonce.pb", "proto/pro_seven_days_activity.pb",
      "proto/pro_dine.pb", "proto/pro_active_doublecard.pb", "proto/pro_active_payaddup.pb",
      "proto/pro_enum.pb", "proto/common.pb", "proto/pro_shop.pb", "proto/pro_buy_gold.pb",
      "proto/pro_active_pay_discount.pb", "proto/pro_battle_record.pb", "proto/battle_guild_fight.pb", "proto/battle_guild_war.pb",
      "proto/pro_active_mission.pb", "proto/pro_title.pb", "proto/pro_active_vip_daily_pack.pb",
      "proto/pro_world_boss.pb", "proto/verify.pb", "proto/battle_record.pb", "proto/pro_equip.pb",
      "proto/pro_helper.pb", "proto/pro_item.pb", "proto/pro_active_pay_continue.pb", "proto/player.pb",
      "proto/pro_lottery.pb", "proto/pro_chat.pb", "proto/pro_active_pay_addup_reward.pb",
      "proto/pro_treasure.pb", "proto/pro_mail.pb", "proto/battle_login.pb", "proto/pro_mission.pb",
      "proto/pro_hero.pb", "proto/pro_tollgate.pb", "proto/pro_active.pb", "proto/pro_guild_fight.pb",
      "proto/pro_badge.pb", "proto/pro_signin.pb", "proto/pro_active_exchange.pb", "proto/login.pb",
      "proto/pro_morlball.pb", "proto/cheat.pb", "proto/pro_fightback.pb", "proto/pro_tower.pb",
      "proto/pro_active_super_sign_in.pb", "proto/pro_strike.pb", "proto/pro_formation.pb",
      "proto/pro_arena.pb", "proto/pro_rank.pb", "proto/pro_guild.pb",
      "proto/pro_active_open_server_sprint.pb", "proto/pro_friend.pb", "proto/pro_friend_visit.pb",
  };
  return files;
}

ProtoRegistry::ProtoRegistry() = default;
ProtoRegistry::~ProtoRegistry() {
  // Messages of the dynamic factory refer to the pool; drop them first.
  prototypes_.clear();
  dynamicFactory_.reset();
  pool_.reset();
}

std::vector<std::string> ProtoRegistry::load(const Sources& sources) {
  namespace fs = std::filesystem;
  // Messages decoded so far refer to the current descriptors; a second load would pull them away.
  if (pool_) return {"the descriptor sets are loaded already"};
  std::vector<std::string> errors;
  std::vector<std::string> registeredFiles;
  for (const std::string& name : descriptorFiles()) {
    // With the writable root "/w" and the search roots "/a" and "/b", "proto/login.pb" is tried as
    // /w/QELdownloaded/res/proto/login.pb, then /a/proto/login.pb, then /b/proto/login.pb. An
    // empty writable root is skipped, as it would give a path relative to the working directory.
    std::vector<fs::path> candidates;
    if (!sources.writableRoot.empty())
      candidates.push_back(fs::path(sources.writableRoot) / "QELdownloaded" / "res" / name);
    for (const std::string& root : sources.searchRoots) candidates.push_back(fs::path(root) / name);

    bool registered = false;
    for (const fs::path& path : candidates) {
      std::optional<std::string> bytes = readFile(path);
      // A place without the file is normal and goes unreported; only when no candidate works is
      // the name reported below.
      if (!bytes) continue;
      google::protobuf::FileDescriptorSet set;
      // Zero bytes parse without error as a set of no files, so the count is what catches an empty
      // file.
      if (!set.ParseFromString(*bytes) || set.file_size() == 0) {
        // A damaged download must not hide the packaged copy behind it.
        errors.push_back(path.string() + ": not a descriptor set");
        continue;
      }
      for (const auto& file : set.file()) {
        // The database takes its own copy of the file, since the set is gone after this pass of
        // the loop.
        if (!database_.Add(file)) errors.push_back(path.string() + ": " + file.name() + " registered twice");
        registeredFiles.push_back(file.name());
      }
      loadedPaths_.push_back(path.string());
      registered = true;
      // The first usable copy wins whole; a downloaded set is never merged with the packaged one.
      break;
    }
    if (!registered) errors.push_back(name + ": not found");
  }

  CollectErrors collector;
  // The pool fetches files from database_ on demand, so the database must be filled first and
  // outlive it. Once pool_ is set, a further load is refused, even if this one reported errors.
  pool_ = std::make_unique<google::protobuf::DescriptorPool>(&database_, &collector);
  dynamicFactory_ = std::make_unique<google::protobuf::DynamicMessageFactory>(pool_.get());
  prototypes_.clear();
  // Building every file now reports a broken or inconsistent set at start, not at the first
  // message of that package.
  for (const std::string& file : registeredFiles) pool_->FindFileByName(file);
  errors.insert(errors.end(), collector.errors.begin(), collector.errors.end());
  return errors;
}

void ProtoRegistry::setDecodeMode(DecodeMode mode) {
  mode_ = mode;
  // A cached prototype was chosen under the former mode and would go on being returned. The map
  // does not own the prototypes, so messages made earlier stay valid.
  prototypes_.clear();
}

const google::protobuf::Descriptor* ProtoRegistry::findMessage(std::string_view fullName) const {
  if (!pool_) return nullptr;
  return pool_->FindMessageTypeByName(std::string(fullName));
}

const google::protobuf::Message* ProtoRegistry::prototype(std::string_view fullName) const {
  std::string key(fullName);
  if (auto it = prototypes_.find(key); it != prototypes_.end()) return it->second;
  // The loaded descriptors are asked first in both modes: a type compiled into the client but
  // absent from them counts as unknown. That miss is not cached.
  const google::protobuf::Descriptor* loaded = findMessage(fullName);
  if (!loaded) return nullptr;
  const google::protobuf::Message* proto = nullptr;
  // The generated class knows only the fields it was built with; fields that only newer
  // descriptors define are kept as unknown fields when parsing.
  if (mode_ == DecodeMode::PreferGenerated) {
    if (const auto* built = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(key))
      proto = google::protobuf::MessageFactory::generated_factory()->GetPrototype(built);
  }
  // A type that only the loaded (possibly newer, downloaded) descriptors know.
  if (!proto) proto = dynamicFactory_->GetPrototype(loaded);
  // The factories own the prototypes, so plain pointers are enough here. The cache is mutable
  // because const lookups fill it.
  prototypes_.emplace(std::move(key), proto);
  return proto;
}

std::unique_ptr<google::protobuf::Message> ProtoRegistry::newMessage(std::string_view fullName) const {
  const google::protobuf::Message* proto = prototype(fullName);
  // The caller owns the new message, but one of a dynamic type still refers to this registry's
  // factory and pool, so the registry must outlive it.
  return proto ? std::unique_ptr<google::protobuf::Message>(proto->New()) : nullptr;
}

std::unique_ptr<google::protobuf::Message> ProtoRegistry::decode(std::string_view fullName, std::string_view bytes,
                                                                 std::string* error) const {
  std::unique_ptr<google::protobuf::Message> message = newMessage(fullName);
  if (!message) {
    if (error) *error = "unknown message type " + std::string(fullName);
    return nullptr;
  }
  // On failure the half-filled message is destroyed, so the caller never sees part of a body.
  if (!message->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    if (error) *error = "body is not a valid " + std::string(fullName);
    return nullptr;
  }
  return message;
}

}  // namespace packages::proto
