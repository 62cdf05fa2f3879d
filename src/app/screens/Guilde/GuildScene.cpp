/*
 * Runs the association's home screen and leads from it to the hall, boss stages, store, sign-in
 * and war. onCreate binds the buttons and draws what the shared association record already holds;
 * onEnter then listens for changes and asks the server for fresh data. Updates arrive at
 * updateInfo, which redraws the labels and red points or sends a player without an association
 * home. Two static flags carry a wish to open the boss stages or the war across the change of
 * scene, and onEnter uses them up.
 */
#include "app/screens/Guilde/GuildScene.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/roads/GuildServices.h"
#include "app/roads/MyApp.h"
#include "app/roads/Roads.h"
#include "app/screens/Guilde/GuildHallLayer.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/Guilde/GuildSignLayer.h"
#include "app/screens/Guilde/GuildTollgateLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/OlderStageKit.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <utility>

namespace app {

namespace {
constexpr int kAssociationStore = 6;
constexpr int kHallPanelZ = 10;
// This must equal the name under which registerGuildViews adds the war screen's road.
constexpr std::string_view kWarRoad = "GuildWarLayer";
using Day = Define::Guild_War_Day_Type;
}  // namespace

GuildScene::GuildScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

void GuildScene::onCreate() {
  ui_ = UiBuilder::shared().createSceneNode("AssociationUIall/AssociationUIView");
  if (!ui_.root()) return;
  addChild(ui_.root());
  onRelease(ui_.find("Button_back"), true, [this] { this->app().enterScene("HomeScene"); });
  onRelease(ui_.find("Button_hall"), true, [this] { OpenHall(); });
  onRelease(ui_.find("Button_copy"), true, [this] { tapBossStages(); });
  onRelease(ui_.find("Button_store"), true, [this] { OpenStore(); });
  onRelease(ui_.find("Button_meal"), true, [this] { OpenSign(); });
  const auto& warSwitch = GuildServices::current().warSwitch;
  // The switch is a callable that may be unset; it is tested before the call, and unset counts as
  // war closed.
  const bool war = warSwitch && warSwitch();
  guild_kit::setShown(ui_, "Button_war", war);
  if (war) onRelease(ui_.find("Button_war"), true, [this] { EnterGuildWar(); });
  const auto& record = guild_kit::guild().guild_info;
  guild_kit::setLabel(ui_, "Text_associationName_N", record.name);
  guild_kit::setLabel(ui_, "Text_todayRank_N", std::to_string(record.rank));
  // The three red points show until the first update decides them.
  if (auto* b = ui_.find("Button_meal")) signRed_ = older_stage_kit::redPoint(*b);
  if (auto* b = ui_.find("Button_hall")) hallRed_ = older_stage_kit::redPoint(*b);
  if (auto* b = ui_.find("Button_copy")) bossRed_ = older_stage_kit::redPoint(*b);
  for (auto* red : {signRed_, hallRed_, bossRed_})
    if (red) red->setVisible(true);
}

void GuildScene::onEnter() {
  SceneView::onEnter();
  // Listening starts before the request is sent, so an update that follows the request finds its
  // listener in place.
  undo_.push_back(kitOnEvent(QelEvent::updateGuildInfo, this, [this] { updateInfo(); }));
  kitSend(game_cmd::CGuildInfo, pro_guild::CGuildInfo());
  // The exchange clears the flag as it reads it, so one request opens the window once and a later
  // entry starts plain. The flags are static because they can be set before this scene is running.
  if (std::exchange(reopenBossStages(), false)) OpenGuildTollgate();
  if (std::exchange(reenterWar(), false)) EnterGuildWar();
}

void GuildScene::onExit() {
  // The listeners added in onEnter are undone and the list emptied, so entering again starts with
  // one listener and no undo runs twice.
  for (auto& undo : undo_) undo();
  undo_.clear();
  // The strategy hub may have led here through the join window: its state goes with this scene.
  if (const auto& clear = GuildServices::current().clearStrategy) clear();
  SceneView::onExit();
}

void GuildScene::OpenHall() { addChild(std::make_shared<GuildHallLayer>(), kHallPanelZ); }

void GuildScene::OpenGuildTollgate() { addChild(std::make_shared<GuildTollgateLayer>(), kHallPanelZ); }

void GuildScene::OpenStore() { Roads::shared().take("StoreLayer", kAssociationStore); }

void GuildScene::OpenSign() { addChild(std::make_shared<GuildSignLayer>(), kHallPanelZ); }

void GuildScene::tapBossStages() {
  if (DyGuild::inBossHours(guild_kit::hour())) return OpenGuildTollgate();
  MoveMessage::show(guild_kit::text("guild_tollgate_not_in_time"));
}

// Reached from the button, from onEnter and from the war road, so the day is checked here and not
// at the callers. Membership in the war matters on the war day only; other open days let the
// player in without it. The scene is passed as engine::Node* because the road casts its argument
// to exactly that type, and a GuildScene* would not match.
void GuildScene::EnterGuildWar() {
  const DyGuild& g = guild_kit::guild();
  const Day day = g.getTodyWarType();
  if (day == Day::Not_Open) return MoveMessage::show(guild_kit::warText("today_not_open"));
  if (day == Day::War_Day && !g.is_in_gvg) return MoveMessage::show(guild_kit::warText("not_in_gvg"));
  // The war screen is added to this scene by its own feature.
  Roads::shared().take(kWarRoad, static_cast<engine::Node*>(this));
}

void GuildScene::updateInfo() {
  const DyGuild& g = guild_kit::guild();
  // An id of 0 means no association. The red points are hidden on such an update even when the box
  // was shown before, while lostShown_ stays set for the scene's life so that repeated updates do
  // not stack boxes.
  if (g.guild_info.guild_id == 0) {
    for (auto* red : {signRed_, hallRed_, bossRed_})
      if (red) red->setVisible(false);
    if (lostShown_) return;
    lostShown_ = true;
    Alert::show(guild_kit::text("title_exit"), guild_kit::text("msg_exit"), Alert::TYPE_OK,
                [this](std::optional<bool>) { this->app().enterScene("HomeScene"); });
    return;
  }
  guild_kit::setLabel(ui_, "Text_associationName_N", g.guild_info.name);
  guild_kit::setLabel(ui_, "Text_todayRank_N", guild_kit::text("guild_rank_str", {static_cast<long long>(g.guild_info.rank)}));
  if (signRed_) signRed_->setVisible(!g.is_signed);
  if (hallRed_) hallRed_->setVisible(g.checkContributeRedPoint());
  // The boss stages have two separate reasons for a red point, and either one is enough to show
  // it.
  if (bossRed_) bossRed_->setVisible(g.checkBossRedPoint() || g.checkGuildTollageRedPoint());
}

}  // namespace app
