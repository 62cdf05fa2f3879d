/*
 * Runs the developer's cheat console: its buttons read the text fields at the moment of the tap,
 * have the request built and send it over the shared connection. Other buttons lead to scenes that
 * are entered by name or through the roads. The network, tables and player data come from
 * DeveloperServices at each use and may be null, in which case the action does less or nothing.
 * The attribute check is the one exchange with a reply handled here: opening the panel lists the
 * held pets, a tap on one sends its attributes, and the reply is added to the status text. Its
 * handler is registered only between onEnter() and onExit().
 */
#include "app/application/views/CheatScene.h"

#include "app/application/views/CheatRequests.h"
#include "app/application/views/DeveloperServices.h"
#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"

#include "app/records/Church/DyChurch.h"
#include "app/roads/ChurchRoads.h"
#include "app/roads/DojoRoads.h"
#include "app/roads/Roads.h"
#include "app/screens/kit/FastGoHelper.h"
#include "engine/action/Tweens.h"
#include "engine/scene/ParkedMark.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/net/NetEngine.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

namespace app {

namespace {

packages::net::NetEngine* net() { return DeveloperServices::current().net; }

// Without a connection the message is dropped silently, so callers need no check of their own.
void send(std::uint32_t cmd, const google::protobuf::Message& msg, bool waiting = false) {
  if (auto* engine = net()) engine->sendMessage(cmd, &msg, waiting);
}

// Gives the config_id of each row in table order. If the configuration or the table is absent the
// list is empty, and the bulk buttons that loop over it send nothing.
std::vector<int> tableIds(const char* field) {
  std::vector<int> ids;
  const ConfigData* config = DeveloperServices::current().config;
  const Table* table = config ? config->index(field).table() : nullptr;
  if (!table) return ids;
  for (std::size_t i = 0; i < table->rowCount(); ++i) ids.push_back(table->row(i).whole("config_id"));
  return ids;
}

const std::string& text(const char* key) { return global::Language().text("developer", key); }

constexpr int kHeroSceneId = 400;  // the navigation id of the servant and master list

}  // namespace

void CheatScene::onCreate() {
  view_ = UiBuilder::shared().createSceneNode("test/CheatView");
  addChild(view_.root());
  // The inner lambda copies the member pointer because it is called long after `bind` and its
  // parameter are gone.
  auto bind = [this](const char* button, void (CheatScene::*action)()) {
    onRelease(view_.find(button), true, [this, action] { (this->*action)(); });
  };
  bind("Button_item", &CheatScene::sendItem);
  bind("Button_add_all_equip", &CheatScene::sendAllEquipment);
  bind("Button_hero", &CheatScene::sendPet);
  bind("Button_hero_all", &CheatScene::sendAllPets);
  bind("Button_player", &CheatScene::sendPlayer);
  bind("Button_master", &CheatScene::sendMaster);
  bind("Button_change_hero", &CheatScene::changeHero);
  bind("Button_test_hero_attr", &CheatScene::openAttributeCheck);
  onRelease(view_.find("Button_hero_attr_back"), true, [this] {
    auto& panel = view_.at<engine::Node>("Panel_hero_attr");
    // The mark is set as the slide down starts, not when it ends; openAttributeCheck() clears it
    // before sliding the panel up.
    engine::setParked(panel, true);
    panel.runAction(engine::MoveTo::create(kPanelSlideSeconds, {0, kPanelHiddenY}));
  });
  // The attribute check waits below the screen until its button slides it up.
  if (engine::Node* panel = view_.find("Panel_hero_attr")) engine::setParked(*panel, true);
  // The boxes have no pictures of their own: a ticked box shows in the highlight colour.
  for (const auto& node : view_.root()->children()) {
    auto* box = dynamic_cast<engine::CheckBox*>(node.get());
    if (!box) continue;
    box->addEventListener([](engine::CheckBox& sender, engine::CheckBoxEvent event) {
      // A box without a Panel_box child still ticks, it just shows no change of colour.
      if (auto* face = dynamic_cast<engine::Panel*>(sender.childByName("Panel_box"))) {
        face->setBackgroundColor(event == engine::CheckBoxEvent::Selected ? engine::Color3B{230, 180, 60}
                                                                          : engine::Color3B{74, 68, 96});
      }
    });
  }
  onRelease(view_.find("Button_home"), true, [] {
    // The entry hook may be unset, and then the tap does nothing; the other scene buttons that use
    // it follow the same rule.
    if (auto& enter = DeveloperServices::current().enterScene) enter("HomeScene");
  });
  // The earlier features that no player control reaches.
  onRelease(view_.find("Button_goDojo"), true, [] { Roads::shared().take(dojo_road::GotoDojoScene); });
  onRelease(view_.find("Button_spaceCrackTest"), true, [] {
    if (auto& enter = DeveloperServices::current().enterScene) enter("SpaceCrackTestScene");
  });
  onRelease(view_.find("Button_goHero"), true, [] { FastGoHelper::shared().OpenScene(kHeroSceneId); });
  onRelease(view_.find("Button_goChurch"), true, [] { Roads::shared().take(church_road::GotoChurchScene); });
  // The association: its home scene for a member, and its join window.
  onRelease(view_.find("Button_goGuild"), true, [] {
    if (auto& enter = DeveloperServices::current().enterScene) enter("GuildScene");
  });
  onRelease(view_.find("Button_goGuildJoin"), true, [] { Roads::shared().take("GuildeJoinLayer"); });
}

// The reply handler captures this scene, so it is registered on entering and taken off in
// onExit(). A registration that outlived the scene would call into a destroyed object.
void CheatScene::onEnter() {
  SceneView::onEnter();
  if (auto* engine = net()) {
    engine->registerCallback(game_cmd::SVerifyHeroAttr, packages::net::typed<pro_hero::SVerifyHeroAttr>([this](const pro_hero::SVerifyHeroAttr* reply) {
      // A null reply is reported as a failure, so the status text shows "out of sync" instead of
      // staying on the verifying line.
      onVerified(reply ? reply->ret() : error_message::FAILUE);
    }));
  }
}

void CheatScene::onExit() {
  // Unregistering goes by command alone, and it comes before the base class leaves the scene, so
  // no reply is handled during the teardown.
  if (auto* engine = net()) engine->unregisterCallback(game_cmd::SVerifyHeroAttr);
  SceneView::onExit();
}

// The name must belong to a text field of the layout. The text is returned as a copy, so a request
// works on what was typed at the moment of the tap.
std::string CheatScene::field(const char* name) { return view_.at<engine::TextField>(name).string(); }

void CheatScene::sendItem() {
  send(game_cmd::CCheatGenerateItems,
       cheat::oneItem(field("TextField_itemtype"), field("TextField_itemid"), field("TextField_itemnum")));
}

// The whole equipment table is sent as a burst of messages, one per group of ten ids, all with the
// same count.
void CheatScene::sendAllEquipment() {
  for (const auto& request : cheat::allEquipment(tableIds("st_equip"), field("TextField_each_equip_num"))) {
    send(game_cmd::CCheatGenerateItems, request);
  }
}

// Each of the three values is optional: one that does not read as a whole number leaves its field
// unset, and the request is sent all the same. The player and master buttons work the same way.
void CheatScene::sendPet() {
  pro_cheat::CCheatNewHero request;
  if (auto id = cheat::number(field("TextField_heroid"))) request.set_hero_id(*id);
  if (auto star = cheat::number(field("TextField_herostar"))) request.set_hero_star(*star);
  if (auto stage = cheat::number(field("TextField_advance"))) request.set_hero_stage(*stage);
  send(game_cmd::CCheatNewHero, request);
}

void CheatScene::sendAllPets() {
  DyDataManager* data = DeveloperServices::current().data;
  // Held pets are filed by their unique id: look the kind up by its static id.
  auto held = [data](int petId) { return data && data->dyHero().isHavePet(petId); };
  for (const auto& request : cheat::allPets(tableIds("st_hero"), held, field("TextField_hero_all_star"),
                                            field("TextField_hero_all_advance"))) {
    send(game_cmd::CCheatNewHero, request);
  }
}

void CheatScene::sendPlayer() {
  pro_cheat::CCheatUpdatePlayer request;
  if (auto exp = cheat::number(field("TextField_playerexp"))) request.set_exp(*exp);
  if (auto level = cheat::number(field("TextField_playerlevel"))) request.set_level(*level);
  send(game_cmd::CCheatUpdatePlayer, request);
}

void CheatScene::sendMaster() {
  pro_cheat::CCheatNewMaster request;
  if (auto id = cheat::number(field("TextField_masterid"))) request.set_master_id(*id);
  if (auto star = cheat::number(field("TextField_masterstar"))) request.set_master_star(*star);
  send(game_cmd::CCheatNewMaster, request);
}

// Only gathers texts and ticks; parsing and packing into bits is left to the function of the same
// name in the cheat namespace. The slot boxes and special texts are read whether or not their main
// box is ticked, as the builder ignores them when it is not.
void CheatScene::changeHero() {
  cheat::HeroChange change;
  change.id = field("TextField_change_hero_id");
  change.level = field("TextField_change_hero_level");
  change.star = field("TextField_change_hero_star");
  change.stage = field("TextField_change_hero_advance");
  change.exp = field("TextField_change_hero_exp");
  change.breakthrough = field("TextField_change_heo_breakthrough");
  change.equipTicked = view_.at<engine::CheckBox>("CheckBox_change_hero_equip").isSelected();
  for (int slot = 1; slot <= 6; ++slot) {
    std::string name = "CheckBox_change_hero_equip" + std::to_string(slot);
    // The widgets are numbered from 1 but the array from 0, so CheckBox_change_hero_equip1 fills
    // slots[0]. The specials below are shifted in the same way.
    change.slots[slot - 1] = view_.at<engine::CheckBox>(name).isSelected();
  }
  change.specialTicked = view_.at<engine::CheckBox>("CheckBox_change_hero_sp").isSelected();
  for (int special = 1; special <= 4; ++special) {
    // The temporary name lives until the end of the full expression, so the pointer stays valid
    // throughout the call to field().
    change.specials[special - 1] = field(("TextField_change_hero_sp" + std::to_string(special)).c_str());
  }
  send(game_cmd::CCheatUpdateHero, cheat::changeHero(change));
}

// The list is rebuilt at each opening, so pets gained since the last time appear. The panel slides
// up before the data is checked, so without player data it opens with an empty list.
void CheatScene::openAttributeCheck() {
  auto& panel = view_.at<engine::Node>("Panel_hero_attr");
  engine::setParked(panel, false);
  panel.runAction(engine::MoveTo::create(kPanelSlideSeconds, {0, 0}));
  auto& list = view_.at<engine::ListView>("ListView_hero_attr");
  list.removeAllItems();
  // Cleared together with the list and filled in the same loop, so entry i of listedPets_ belongs
  // to row i.
  listedPets_.clear();
  DyDataManager* data = DeveloperServices::current().data;
  const ConfigData* config = DeveloperServices::current().config;
  if (!data) return;
  for (const auto& entry : data->dyHero().getSortHeroes()) {
    // Without the configuration the row shows the bare id, which is still enough to run the check.
    std::string name = config ? config->row("st_hero", entry.id).text("name") : std::string();
    auto row = engine::Text::create(std::to_string(entry.id) + name, "", 22);
    row->setTouchEnabled(true);
    // Copied into a local so that the row's handler owns the value; `entry` is gone once the loop
    // moves on.
    long long petId = entry.id;
    onRelease(row.get(), true, [this, petId] { verifyPet(petId); });
    list.pushBackCustomItem(row);
    listedPets_.push_back(petId);
  }
}

void CheatScene::verifyPet(long long petId) {
  DyDataManager* data = DeveloperServices::current().data;
  std::vector<double> attributes;
  if (data) {
    // The heroes are filed by unique id while the row carries the pet's kind, hence a search
    // instead of a lookup. It stops at the first pet of that kind.
    for (const auto& [uniqueId, pet] : data->dyHero().heroes()) {
      (void)uniqueId;
      if (pet.id == petId) {
        attributes = pet.attr.getFinalAttr();
        break;
      }
    }
  }
  // If the pet is no longer held or there is no player data, the request still goes out, with no
  // attribute values. This is the one send in the scene that passes the waiting flag as true.
  send(game_cmd::CVerifyHeroAttr, cheat::verifyHero(static_cast<int>(petId), attributes), true);
  // Replaces the whole status, so the results of earlier checks vanish with each new tap.
  view_.at<engine::Text>("Text_hero_attr_info").setString(text("verifying_hero") + std::to_string(petId));
}

// Adds the result on a new line under the text verifyPet() wrote, so the pet's id stays visible
// above it. Any code other than SUCCESS reads as out of sync.
void CheatScene::onVerified(int ret) {
  auto& status = view_.at<engine::Text>("Text_hero_attr_info");
  status.setString(status.string() + "\n" + (ret == error_message::SUCCESS ? text("attr_in_sync") : text("attr_out_of_sync")));
}

}  // namespace app
