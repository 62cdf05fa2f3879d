#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace google::protobuf {
class Message;
}

namespace app {

// One activity the server announced: its list entry, its merged description (rows, texts,
// progress written by the controller) and the last whole state reply (the game data).
class ActivityInfo {
 public:
  ActivityInfo(int activeId, int activeType, std::int64_t lastChangeTime, std::int64_t startTime);

  // The list entry.
  int active_id = 0;
  int active_type = 0;
  std::int64_t last_change_time = 0;
  std::int64_t start_time = 0;

  // The description's id and kind; absent until a description with them is merged.
  std::optional<int> GetActiveID() const { return intField("activeID"); }
  std::optional<int> GetActiveType() const { return intField("activeType"); }
  std::string GetActiveName() const;
  // The description's explanatory text; empty before it is merged.
  std::string GetActiveDesc() const;
  nlohmann::json& getreadendjsondata() { return description_; }
  const nlohmann::json& getreadendjsondata() const { return description_; }
  // Copies every field of every top-level object of a description; a later object's field
  // wins over an earlier one of the same name. Anything that is not an object is ignored.
  void mergeDescription(const nlohmann::json& description);

  std::shared_ptr<google::protobuf::Message> gamedata;

 private:
  std::optional<int> intField(const char* name) const;
  std::string textField(const char* name) const;

  nlohmann::json description_ = nlohmann::json::object();
};

using ActivityInfoPtr = std::shared_ptr<ActivityInfo>;

}  // namespace app
