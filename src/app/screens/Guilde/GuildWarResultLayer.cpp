/*
 * Plays the fight results of the war one at a time. addShow starts a result or queues it, showOne
 * fills the two player cells and starts the fight movement, fightEnded swaps the movement for win
 * or lose and arms the pause, and next takes the following result or hides the layer. showing_
 * stays true over that whole cycle, pause included, while fighting_ covers the movement alone.
 */
#include "app/screens/Guilde/GuildWarResultLayer.h"

#include "app/records/DataCenter/DyGuildWar.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/Guilde/GuildWarTeamIconFactory.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/anim/ArmatureNode.h"

namespace app {

GuildWarResultLayer::GuildWarResultLayer() : UILayer(true) {
  setName("GuildWarResultLayer");
  buildLayout("AssociationUIall/AssociationUIView_fight_armature");
  guild_kit::setShown(uimap_, "FileNode_player_success", false);
  setVisible(false);
}

void GuildWarResultLayer::addShow(const GuildWarFightResult& result) {
  if (showing_) {
    // showing_ is still true during the pause after an outcome, so a result that arrives then
    // waits too and next() picks it up in order.
    queue_.push_back(result);
    return;
  }
  setVisible(true);
  showOne(result);
}

void GuildWarResultLayer::showOne(const GuildWarFightResult& result) {
  current_ = result;
  showing_ = true;
  guild_kit::setShown(uimap_, "Image_success", false);
  guild_kit::setShown(uimap_, "Image_fail", false);
  guild_kit::setShown(uimap_, "TX_association_fight", true);
  const DyGuildWar& war = guild_kit::war();
  auto cell = [this](const char* name) {
    engine::Node* node = uimap_.find(name);
    return node ? createMap(node->shared_from_this()) : UiMap();
  };
  UiMap mine = cell("FileNode_player_01");
  UiMap theirs = cell("FileNode_player_02");
  GuildWarTeamIconFactory::setIconInfo(mine, guild_kit::playerName(), result.my_master_id, war.my_camp);
  GuildWarTeamIconFactory::setIconInfo(theirs, result.name, result.master_id, DyGuildWar::otherCamp(war.my_camp));
  // Drops a pause still pending from an earlier result, whose next() would otherwise cut this one
  // short.
  stopAllActions();
  auto* fight = dynamic_cast<engine::ArmatureNode*>(uimap_.find("TX_association_fight"));
  // Without the armature the outcome shows at once, and the pause that follows still moves the
  // queue on.
  if (!fight) return fightEnded();
  // The end of the fight movement (or of one pass, should it loop) shows the outcome.
  fight->animation().setMovementListener([this](engine::MovementEventType, const std::string&) {
    // fightEnded clears the flag before it stops the movement, so a further event of the same
    // movement can't arm a second pause.
    if (fighting_) fightEnded();
  });
  fighting_ = true;
  fight->animation().play(kFightMovement);
}

void GuildWarResultLayer::fightEnded() {
  fighting_ = false;
  if (auto* fight = dynamic_cast<engine::ArmatureNode*>(uimap_.find("TX_association_fight"))) fight->animation().stop();
  guild_kit::setShown(uimap_, "TX_association_fight", false);
  guild_kit::setShown(uimap_, current_.is_win ? "Image_success" : "Image_fail", true);
  runAction(engine::Sequence::create(engine::DelayTime::create(kPauseSeconds), engine::CallFunc::create([this] { next(); })));
}

void GuildWarResultLayer::next() {
  if (!queue_.empty()) {
    // Copied before the pop, which destroys the element that front() refers to.
    const GuildWarFightResult result = queue_.front();
    queue_.pop_front();
    return showOne(result);
  }
  showing_ = false;
  setVisible(false);
  if (auto* fight = dynamic_cast<engine::ArmatureNode*>(uimap_.find("TX_association_fight"))) fight->animation().stop();
  guild_kit::setShown(uimap_, "TX_association_fight", false);
}

}  // namespace app
