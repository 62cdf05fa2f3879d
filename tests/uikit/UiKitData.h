#pragma once

#include "UiKitFixture.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/UiMap.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/KeyValueStore.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace uikit {

const app::ConfigData& packagedConfig();

// A running client over the packaged tables and texts: the kit's services record what the
// popups send and ask of other features, and replies can be fed back.
class UiKitDataTest : public UiKitTest {
 protected:
  UiKitDataTest();
  void SetUp() override;
  void TearDown() override;

  struct Sent {
    std::uint32_t cmd;
    std::string body;  // the request in text form
    bool waiting;
  };
  // Feeds a reply to the handler registered for its command; false when none is.
  bool reply(std::uint32_t cmd, const google::protobuf::Message& msg);
  // Texts of the kit by group and key, as the player sees them.
  static std::string text(const std::string& group, const std::string& key);
  // A player text of the packaged tables (a name unless another column is named).
  static std::string tableText(const char* table, std::int64_t id, const char* column = "name") {
    return packagedConfig().row(table, id).text(column);
  }
  // What a pet chip's description shows: the pet's name in place of its marks.
  static void expectNamesThePet(const std::string& shown, std::int64_t pet) {
    EXPECT_NE(shown.find(tableText("st_hero", pet)), std::string::npos) << shown;
    EXPECT_EQ(shown.find("[VALUE1]"), std::string::npos) << shown;
  }
  // A pet placed in a formation slot (1-6 battle, 7-14 reinforcement).
  void placePet(std::int64_t uniqueId, std::int64_t staticId, int slot);
  void hold(int kind, std::int64_t id, std::int64_t number);
  // A pet entry as the server sends it, with its unique and its static id.
  static app::ProtoHero petEntry(std::int64_t uniqueId, std::int64_t staticId) {
    app::ProtoHero pet;
    pet.id = uniqueId;
    pet.hero_id = staticId;
    return pet;
  }
  std::vector<std::string> eventsSeen() const { return events; }
  void listenTo(std::string_view event);
  // Nodes of a kind found below the running scene.
  template <class T>
  std::vector<T*> onScene() const;

  std::unique_ptr<app::DyDataManager> model;
  std::vector<Sent> sent;
  std::map<std::uint32_t, app::UiKitServices::ReplyHandler> handlers;
  std::vector<int> errors;
  std::vector<std::pair<std::int64_t, int>> getWays;
  int payChecks = 0, payScreens = 0;
  std::vector<std::string> events;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::KeyValueStore> storage_;
  engine::HttpClient http_;
  engine::NullAudioEngine audio_;
  int listenerTag_ = 0;
};

template <class T>
std::vector<T*> UiKitDataTest::onScene() const {
  std::vector<T*> found;
  for (const auto& child : scene->children()) {
    if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
  }
  return found;
}

}  // namespace uikit
