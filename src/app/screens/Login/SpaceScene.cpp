/*
 * Takes a new player through two pages and sends the result to the game server. The gender page
 * sets selection_, confirming it fixes boy_ and swaps in the name page, and confirming that sends
 * the name and keeps it in sentName_. The reply handler, registered while the scene is entered,
 * copies sentName_ and boy_ into the player data and moves on to the next screen. The same scene
 * also serves as the content of a popup, which learns of the success through afterNamed_.
 */
#include "app/screens/Login/SpaceScene.h"

#include "app/base/IconPath.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Launch/OpenConfig.h"
#include "app/roads/LoginServices.h"
#include "app/roads/MyApp.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"

#include "packages/net/NetEngine.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <array>
#include <random>
#include <set>
#include <vector>

namespace app {
namespace {

constexpr int kLoginSucceeded = 0;
constexpr float kKeyboardMoveSeconds = 0.3f;

engine::Vec2 screenCentre() {
  const auto size = engine::Director::instance().visibleSize();
  return {size.width / 2, size.height / 2};
}

}  // namespace

// Returns an empty name when there is no config, no table or no row. Blank cells are left out of
// the parts, and a part that stands in several rows counts once, so repeating it does not make it
// likelier.
std::string randomNewName(bool boy, std::int64_t deviceSeconds) {
  auto* config = LoginServices::current().config;
  auto table = config ? config->load("st_player_name") : nullptr;
  if (!table || table->rowCount() == 0) return {};
  // Each column's distinct parts in byte order; the same second of device time draws the same name.
  std::array<std::vector<std::string>, 4> parts;
  for (std::size_t c = 0; c < parts.size(); ++c) {
    std::set<std::string> values;
    for (std::size_t r = 0; r < table->rowCount(); ++r)
      if (auto v = table->row(r).text("name" + std::to_string(c + 1)); !v.empty()) values.insert(v);
    parts[c].assign(values.begin(), values.end());
  }
  // The standard fixes the generator's number sequence but not how the distribution maps it, so
  // the same second may give another name under another standard library.
  std::mt19937 draw(static_cast<std::mt19937::result_type>(deviceSeconds));
  std::array<std::string, 4> picked;
  // All four columns are drawn whatever the gender, though one of the middle two goes unused. A
  // boy and a girl drawn in the same second thus share the parts of columns 1 and 4. Drawing just
  // the needed columns would shift the sequence and change the last part.
  for (std::size_t c = 0; c < parts.size(); ++c) {
    if (parts[c].empty()) continue;  // a column without parts adds nothing
    std::uniform_int_distribution<std::size_t> at(0, parts[c].size() - 1);
    picked[c] = parts[c][at(draw)];
  }
  return picked[0] + (boy ? picked[1] : picked[2]) + picked[3];
}

std::string randomNewName(bool boy) {
  return randomNewName(boy, global::ServerTime().deviceNow());
}

SpaceScene::SpaceScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void SpaceScene::onCreate() { CreateSetGender(); }

// The callback captures this, so onExit has to unregister it; otherwise a late reply would run on
// a scene that was left.
void SpaceScene::onEnter() {
  SceneView::onEnter();
  LoginServices::current().net->registerCallback(game_cmd::SChangeName, packages::net::typed<pro_player::SChangeName>([this](const pro_player::SChangeName* reply) {
    onChangeName(reply ? reply->ret() : kLoginSucceeded);
  }));
}

void SpaceScene::onExit() {
  LoginServices::current().net->unregisterCallback(game_cmd::SChangeName);
  SceneView::onExit();
}

// Without a stored launch config the defaults of OpenConfig decide which layout is loaded.
void SpaceScene::CreateSetGender() {
  const bool ios = OpenConfig::stored(global::QelFileUtils()).value_or(OpenConfig{}).is_ios;
  gender_ = UiBuilder::shared().createSceneNode(ios ? "GeneralUIallEX/GeneralUIView_setName"
                                                    : "GeneralUIall/GeneralUIView_setName");
  if (gender_.root()) addChild(gender_.root());
  auto& boy = gender_.at<engine::CheckBox>("CheckBox_boy");
  auto& girl = gender_.at<engine::CheckBox>("CheckBox_girl");
  boy.setSelected(true);
  girl.setSelected(false);
  boy.addEventListener([this](engine::CheckBox&, engine::CheckBoxEvent) { select(1); });
  girl.addEventListener([this](engine::CheckBox&, engine::CheckBoxEvent) { select(2); });
  gender_.at<engine::Button>("Button_confirm").addClickEventListener([this](engine::Widget&) { confirmGender(); });
  // Called directly, since selection_ already is 1 and select(1) would return before starting the
  // animation.
  seleAnimation();
}

void SpaceScene::select(int selection) {
  // Both boxes are set before the early return. A tap on the box that is already on switches it
  // off by itself, and this puts the mark back so that one of the two stays selected.
  gender_.at<engine::CheckBox>("CheckBox_boy").setSelected(selection == 1);
  gender_.at<engine::CheckBox>("CheckBox_girl").setSelected(selection == 2);
  if (selection == selection_) return;
  selection_ = selection;
  seleAnimation();
}

void SpaceScene::seleAnimation() {
  if (auto* figure = dynamic_cast<engine::ArmatureNode*>(gender_.find("nv")))
    figure->animation().play(selection_ == 1 ? "pet_nanzhu" : "pet_nvzhu", 0);
}

// boy_ must be set before the name page is built, because CreateSetName uses it for the figure and
// for the first generated name.
void SpaceScene::confirmGender() {
  boy_ = selection_ == 1;
  if (gender_.root()) gender_.root()->removeFromParent();
  CreateSetName();
}

void SpaceScene::CreateSetName() {
  name_ = UiBuilder::shared().createSceneNode("GeneralUIall/GeneralUIView_setName_0");
  if (name_.root()) addChild(name_.root());
  auto& field = name_.at<engine::TextField>("TextField_input");
  field.addEventListener([this](engine::TextField& sender, engine::TextFieldEvent event) {
    engine::Node* page = name_.find("Node_center");
    // The shorter limit starts with the first typed text. Until then a generated name of up to 16
    // may stand in the field.
    if (event == engine::TextFieldEvent::InsertText) sender.setMaxLength(kMaxNameLength);
    if (page == nullptr) return;
    const engine::Vec2 centre = screenCentre();
    if (event == engine::TextFieldEvent::AttachWithIme)
      page->runAction(engine::MoveTo::create(kKeyboardMoveSeconds, {centre.x, centre.y + kKeyboardLift}));
    if (event == engine::TextFieldEvent::DetachWithIme) page->runAction(engine::MoveTo::create(kKeyboardMoveSeconds, centre));
  });
  name_.at<engine::ImageView>("Image_figure").setImage(global::IconPath().setMainBodyIcon(boy_));
  name_.at("Text_random_N").setVisible(false);
  name_.at<engine::Button>("Button_random").addClickEventListener([this](engine::Widget&) { RandomOneName(); });
  name_.at<engine::Button>("Button_confirm").addClickEventListener([this](engine::Widget&) { confirmName(); });
  RandomOneName();
}

void SpaceScene::RandomOneName() {
  auto& field = name_.at<engine::TextField>("TextField_input");
  // The limit is raised before the text is set, since typing may have left it at 8, too short for
  // a longer generated name.
  field.setMaxLength(kMaxGeneratedNameLength);
  field.setString(randomNewName(boy_));
}

void SpaceScene::confirmName() {
  // The server judges the name; the client sends what the field holds.
  sentName_ = name_.at<engine::TextField>("TextField_input").string();
  pro_player::CChangeName msg;
  msg.set_name(sentName_);
  msg.set_gender(boy_ ? 1 : 2);
  LoginServices::current().net->sendMessage(game_cmd::CChangeName, &msg);
}

// On a refusal the page and its text stay, so the player can change the name and confirm again.
void SpaceScene::onChangeName(int ret) {
  if (ret != kLoginSucceeded) {
    ErrMessage::show(ret);
    return;
  }
  auto& services = LoginServices::current();
  auto& player = services.data->roleData().player_info();
  // The player data is updated before the next screen is entered, so that screen can already read
  // the new name and gender.
  player.name = sentName_;
  player.isBoy = boy_;
  if (services.setAccountName) services.setAccountName(sentName_);
  // The tutorial resumes at the screen of its saved step, or at home. The page goes once the
  // next screen is on its way, so a missing screen never leaves an empty one.
  const bool left = services.resumeTutorial ? services.resumeTutorial()
                                            : services.app().enterScene("HomeScene") != nullptr;
  if (left && name_.root()) name_.root()->removeFromParent();
  if (afterNamed_) afterNamed_();
  global::QelSound().ChangeMusic(QelSound::musicPath("main_name"));
}

NameSettingLayer::NameSettingLayer(MyApp& app) : UILayer(true), pages_(std::make_shared<SpaceScene>(app, "NameSettingLayer")) {
  // Called by hand, since the scene is used here as a child node: its gender page is built before
  // it is added to the popup.
  pages_->onCreate();
  addChild(pages_);
}

std::shared_ptr<NameSettingLayer> NameSettingLayer::show(MyApp& app) {
  auto popup = UILayer::show<NameSettingLayer>(app);
  if (!popup) return nullptr;
  // Leave on the next frame: the name reply is still being handled when the pages report.
  std::weak_ptr<NameSettingLayer> weak = popup;
  // The callback is stored in the pages, which the popup owns. A strong pointer in it would make a
  // cycle and the popup would never be freed. The inner lock covers a popup that went away before
  // the next frame.
  popup->pages().setAfterNamed([weak] {
    engine::scheduler().once(0, [weak](float) {
      if (auto self = weak.lock()) self->removeFromParent();
    });
  });
  return popup;
}

}  // namespace app
