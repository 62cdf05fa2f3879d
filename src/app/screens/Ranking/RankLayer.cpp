/*
 * Shows the ranking boards: a column of tabs, the chosen board's list and the player's own card.
 * Entering the screen or choosing a tab asks the server for a board; onReply() turns the answer
 * into cards kept by board type, and initScrollView() draws the selected tab from that store. Tabs
 * are counted from 1 in selected_checkBox_, while rank_type_ holds the same board's type, and
 * selectTab() moves both together. List cards and the own card are filled by the same
 * setPlayerCardInfo(), so it sets the visibility of parts that other boards use differently.
 */
#include "app/screens/Ranking/RankLayer.h"

#include "app/base/IconPath.h"
#include "app/base/RankTypes.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Ranking/RankedPlayer.h"
#include "app/roads/RankServices.h"
#include "app/screens/Ranking/HeroStarRow.h"
#include "app/screens/Ranking/RankRewardLayer.h"
#include "app/screens/Ranking/RankTeamLayer.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

namespace layer_boards = rank_layer_boards;

// Tab pictures are numbered from 1 to this; layTabs() uses picture 1 for a board whose number lies
// outside.
constexpr int kTabPictures = 12;

// Number 3 with "press" gives "UI/RankListUI/RankUI_button_03_press.png".
std::string tabPicture(int n, const char* state) {
  char name[64];
  std::snprintf(name, sizeof name, "UI/RankListUI/RankUI_button_%02d_%s.png", n, state);
  return name;
}

const std::string& noneText() { return kitText("string_none"); }

const DyGuild::GuildInfo& ownGuild() {
  // Static, so the returned reference stays valid when there is no guild record; isOwn() and the
  // own card then see an empty guild.
  static const DyGuild::GuildInfo none;
  const DyGuild* guild = RankServices::current().guild;
  return guild ? guild->guild_info : none;
}

// 0 without a model, a value that isOwn() never takes as a match.
std::int64_t ownPlayerId() {
  DyDataManager* model = kitModel();
  return model ? model->roleData().player_info().player_id : 0;
}

RankLayer::Card fromPlayer(const pro_rank::RankData& entry, int type) {
  RankLayer::Card card;
  card.rank_type = type;
  // Takes over the fields that ranked players have in common; the lines below add those particular
  // to this screen's card.
  copyRankedPlayer(card, entry, entry.rank());
  card.icon = entry.icon();
  card.score = entry.score();
  card.his_layer = entry.his_layer();
  card.guild_id = entry.guild_id();
  card.guild_name = entry.guild_name();
  card.servant_data = entry.servant_data();
  card.team = entry.team();
  return card;
}

// A league's card names the league where a player's names the player, and its chairman in
// the guild-name line.
RankLayer::Card fromLeague(const pro_rank::GuildRankData& entry, int type) {
  RankLayer::Card card;
  card.rank_type = type;
  card.name = entry.guild_name();
  card.level = entry.guild_level();
  card.rank = entry.rank();
  card.guild_name = entry.chairman();
  card.flag_id = entry.flag();
  card.guild_id = entry.guild_id();
  card.member_num = entry.member_num();
  card.max_member_num = entry.max_member_num();
  return card;
}

}  // namespace

RankLayer::RankLayer(std::optional<int> rankType) {
  setName("RankLayer");
  // A full-screen layout whose `Node_center` the builder puts at the screen's centre.
  uimap_ = UiBuilder::shared().createSceneNode("RankUIall/RankUIView");
  if (uimap_.root()) addChild(uimap_.root());
  if (DyDataManager* model = kitModel()) rank_list_ = layer_boards::boardList(model->config());
  selected_checkBox_ = 1;
  // The type asked for by the caller wins; otherwise the first board in the list, or 0 when the
  // list is empty. It must be set before layTabs(), which lights the tab of this type and corrects
  // selected_checkBox_.
  rank_type_ = rankType ? *rankType : (rank_list_.empty() ? 0 : rank_list_.front().type);
  if (engine::Node* holder = uimap_.find("ProjectNode_player")) own_ = createMap(holder->shared_from_this());
  if (auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_rankList"))) {
    // The list's laid-out height and place are kept because initScrollView() changes both for the
    // servant board and has to restore them for the others.
    listHeight_ = list->contentSize().height;
    listBottom_ = list->position().y;
    list->removeAllChildren();
    list->setClippingEnabled(true);
  }
  // The upper edge of the own card: its position is its middle, so half a card is added.
  if (engine::Node* holder = uimap_.find("ProjectNode_player")) ownTop_ = holder->position().y + kCardHeight / 2;
  layTabs();
  setOwnRankInfo(nullptr);
  // The tip and reward buttons stay hidden until initScrollView() knows the board and has its
  // data.
  cell::setVisible(uimap_, "Text_servantTip", false);
  cell::setVisible(uimap_, "Button_checkReward", false);
  cell::setVisible(uimap_, "Node_checkDayWeekReward", false);
  onRelease(uimap_.find("Button_back"), true, [this] { close(); });
  onRelease(uimap_.find("Button_checkReward"), true, [this] { openRewards(rank_type_); });
  onRelease(uimap_.find("Button_checkDayReward"), true, [this] { openRewards(rank_type_); });
  onRelease(uimap_.find("Button_checkWeekReward"), true, [this] {
    // The day board has two reward buttons; this one opens the week's rewards although the day
    // board stays selected.
    if (rank_type_ == RankTypes::TYPE_PVP_DAY) RankRewardLayer::showOver(*this, RankTypes::TYPE_PVP_WEEK);
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SGetRankList, [this](const pro_rank::SGetRankList* reply) {
      if (reply) onReply(*reply);
    });
  });
}

// Each entry requests the current board even if it is stored already, and the answer replaces the
// stored list.
void RankLayer::onEnter() {
  UILayer::onEnter();
  pro_rank::CGetRankList request;
  request.set_type(rank_type_);
  kitSend(game_cmd::CGetRankList, request);
}

void RankLayer::layTabs() {
  auto* column = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_checkbox"));
  if (column == nullptr) return;
  column->removeAllChildren();
  const float height = column->contentSize().height;
  const float width = column->contentSize().width;
  // A tab's height is the visible height shared by the number of tabs meant to be in view; more
  // boards than that make the column scroll.
  const float tab = height / layer_boards::kTabsInView;
  const auto count = static_cast<float>(rank_list_.size());
  const float content = std::max(height, tab * count);
  column->setInnerContainerSize({width, content});
  // The middle of the top tab, with y pointing up. With tabs of 100, 8 boards and a view of 600
  // the content is 800 high, and the tabs sit at 750, 650 and so on down to 50.
  const float first = content - tab / 2;
  for (std::size_t i = 0; i < rank_list_.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    const int picture = layer_boards::lookOf(rank_list_[i].type).tabImage;
    const int n = picture >= 1 && picture <= kTabPictures ? picture : 1;
    auto box = engine::CheckBox::create(tabPicture(n, "normal"), tabPicture(n, "press"));
    box->setContentSize({width - 10, tab - 8});
    box->setPosition(width / 2, first - tab * static_cast<float>(i));
    // The tag carries the position counted from 1; selectTab() tells the chosen box from the
    // others by it.
    box->setTag(position);
    // The board's name over its tab picture.
    auto label = engine::Text::create(rank_list_[i].name, "", 22);
    label->setName("Text_tabName");
    label->setPosition((width - 10) / 2, (tab - 8) / 2);
    const float room = width - 30;
    // Shrinks a name that is too wide and leaves shorter ones alone: a label of 200 in a room of
    // 150 is scaled to 0.75.
    if (label->contentSize().width > room) label->setScale(room / label->contentSize().width);
    box->addChild(label);
    box->setSelected(rank_list_[i].type == rank_type_);
    if (box->isSelected()) selected_checkBox_ = position;
    box->addEventListener([this, position](engine::CheckBox& sender, engine::CheckBoxEvent event) {
      // A tap on the lit tab would switch it off; lighting it again keeps one tab selected, and no
      // new request goes out.
      if (event == engine::CheckBoxEvent::Unselected) {
        sender.setSelected(true);
        return;
      }
      selectTab(position);
    });
    // The group holds plain pointers; the boxes themselves live as children of the column.
    rankCheckBoxGroup.push_back(box.get());
    column->addChild(box);
  }
  // Worked out after the loop, which may have moved selected_checkBox_ to the tab of the board
  // asked for.
  const float offset = layer_boards::columnOffset(height, content, selected_checkBox_, tab);
  column->setInnerContainerPosition({0, offset});
}

bool RankLayer::tabLit(int position) const {
  if (position < 1 || position > static_cast<int>(rankCheckBoxGroup.size())) return false;
  return rankCheckBoxGroup[static_cast<std::size_t>(position - 1)]->isSelected();
}

// Does from code what a tap does: it ignores positions outside the column, leaves a lit tab as it
// is, and otherwise lights the box before selectTab() clears the others.
void RankLayer::touchTab(int position) {
  if (position < 1 || position > static_cast<int>(rankCheckBoxGroup.size())) return;
  engine::CheckBox& box = *rankCheckBoxGroup[static_cast<std::size_t>(position - 1)];
  if (box.isSelected()) {
    box.setSelected(true);
    return;
  }
  box.setSelected(true);
  selectTab(position);
}

// Expects a position from 1 to the number of boards, as it indexes the list unchecked; both
// callers pass such a position.
void RankLayer::selectTab(int position) {
  for (engine::CheckBox* box : rankCheckBoxGroup)
    if (box->tag() != position) box->setSelected(false);
  selected_checkBox_ = position;
  rank_type_ = rank_list_[static_cast<std::size_t>(position - 1)].type;
  kitSound("Effect_qieye");
  // A board held in the cache is drawn at once with no request. For others the previous list stays
  // on screen until onReply() brings the new one.
  if (cached(rank_type_)) return initScrollView();
  pro_rank::CGetRankList request;
  request.set_type(rank_type_);
  kitSend(game_cmd::CGetRankList, request);
}

void RankLayer::onReply(const pro_rank::SGetRankList& reply) {
  const int type = reply.type();
  // Filed under the type named in the reply, not under the selected tab. An answer that arrives
  // after the player has moved on fills its own board's store, and the drawing below still shows
  // the selected tab.
  std::vector<Card>& list = rank_data_[type];
  list.clear();
  if (type == RankTypes::TYPE_GUIDE) {
    for (const auto& entry : reply.guild_datas()) list.push_back(fromLeague(entry, type));
  } else {
    for (const auto& entry : reply.rank_data()) {
      // The servant board lists servants: a player without one has no place on it.
      if (type == RankTypes::TYPE_HERO_FIGHTING && entry.servant_data().servant_id() == 0) continue;
      list.push_back(fromPlayer(entry, type));
    }
  }
  initScrollView();
}

// Gives a pointer into rank_list_, or null for a type that has no tab, so callers must check it.
const rank_layer_boards::Board* RankLayer::boardInfo(int type) const {
  const auto found = std::find_if(rank_list_.begin(), rank_list_.end(), [type](const auto& b) { return b.type == type; });
  return found == rank_list_.end() ? nullptr : &*found;
}

void RankLayer::initScrollView() {
  if (selected_checkBox_ < 1 || selected_checkBox_ > static_cast<int>(rank_list_.size())) return;
  const int type = rank_list_[static_cast<std::size_t>(selected_checkBox_ - 1)].type;
  const auto cache = rank_data_.find(type);
  // Nothing has come for this board yet: what is on screen stays. An answer with no entries does
  // count as data and leads to the empty text further down.
  if (cache == rank_data_.end()) return;
  const bool rewards = rank_list_[static_cast<std::size_t>(selected_checkBox_ - 1)].showReward;
  // The day board swaps the single reward button for the pair of day and week buttons.
  cell::setVisible(uimap_, "Button_checkReward", rewards && type != RankTypes::TYPE_PVP_DAY);
  cell::setVisible(uimap_, "Node_checkDayWeekReward", rewards && type == RankTypes::TYPE_PVP_DAY);
  const bool servants = type == RankTypes::TYPE_HERO_FIGHTING;
  cell::setVisible(uimap_, "Text_servantTip", servants);
  auto* list = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_rankList"));
  if (list == nullptr) return;
  // The servant board has no own card: the list grows down into its place.
  if (own_.root()) own_.root()->setVisible(!servants);
  // The upper edge stays put while the lower one drops to the own card's lower edge. With a list
  // of 500 at 160, a card of 110 and ownTop_ 150, the bottom becomes 40 and the height 500 + 120 =
  // 620, so the top is still at 660.
  const float height = servants ? listHeight_ + (listBottom_ - (ownTop_ - kCardHeight)) : listHeight_;
  list->setPosition(list->position().x, servants ? ownTop_ - kCardHeight : listBottom_);
  list->setContentSize({list->contentSize().width, height});
  // Resets the own card to "no record" first; the loop fills it if the player or league turns up
  // in the list.
  setOwnRankInfo(nullptr);
  list->removeAllChildren();
  cards_.clear();
  std::vector<Card>& entries = cache->second;
  // At least the visible height, so that a short list hangs from the top instead of the bottom.
  const float inner = std::max(height, kCardHeight * static_cast<float>(entries.size()));
  list->setInnerContainerSize({list->contentSize().width, inner});
  if (entries.empty()) {
    auto none = engine::Text::create(kitText("rankui", "none_rank_data"), "", 35);
    none->setName("Text_noRankData");
    none->setPosition(list->contentSize().width / 2, height * 0.7f);
    list->addChild(none);
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    UiMap view = UiBuilder::shared().createCellNode("RankUIall/RankUIView_othersCard");
    if (!view.root()) continue;
    // Cards are placed by their middle: the first half a card below the top, each further one a
    // whole card lower.
    view.root()->setPosition(list->contentSize().width / 2, inner - kCardHeight / 2 - kCardHeight * static_cast<float>(i));
    list->addChild(view.root());
    setPlayerCardInfo(view, entries[i]);
    // Done after setPlayerCardInfo(), which may have changed the entry. The servant board leaves
    // the own card out, as it is hidden there.
    if (isOwn(entries[i]) && !servants) setOwnRankInfo(&entries[i]);
    cards_.push_back(std::move(view));
  }
  list->jumpToTop();
}

bool RankLayer::isOwn(const Card& card) const {
  // Leagues are matched by guild and all other boards by player. An id of 0 means none, so a
  // player without a guild does not match a league entry that has no id.
  if (card.rank_type == RankTypes::TYPE_GUIDE) return ownGuild().guild_id != 0 && card.guild_id == ownGuild().guild_id;
  return card.player_id != 0 && card.player_id == ownPlayerId();
}

void RankLayer::setOwnRankInfo(const Card* card) {
  if (!own_.root()) return;
  if (card != nullptr) {
    // setPlayerCardInfo() may write to the card it is given, so it works on a copy and the stored
    // entry stays as it is.
    Card copy = *card;
    setPlayerCardInfo(own_, copy);
    // The highlight and the line-up mark are for the list; on the own card they are switched off
    // again after the shared filling.
    cell::setVisible(own_, "Image_playerLight", false);
    cell::setVisible(own_, "Image_view", false);
    return;
  }
  // The own card is reused from board to board, so parts that a league card hid are shown again
  // before the defaults are written.
  for (const char* name : {"Text_rankName", "Text_rankNumber", "Text_rankNumber_N", "Image_rankIcon", "Image_headIcon", "Image_baseMap_02"})
    cell::setVisible(own_, name, true);
  cell::setImage(own_, "Image_baseMap_03", "UI/RankListUI/RankUI_word_01.png");
  cell::setVisible(own_, "Image_association_flag", false);
  DyDataManager* model = kitModel();
  if (model != nullptr) {
    const auto& info = model->roleData().player_info();
    cell::setImage(own_, "Image_headIcon", IconPath::heroHeadRoundIcon(static_cast<int>(info.icon_id)));
    cell::setText(own_, "Text_playerName", info.name);
    cell::setText(own_, "Text_level", "LV:" + std::to_string(info.level));
  }
  const std::string& guild = ownGuild().name;
  cell::setText(own_, "Text_associationName", guild.empty() ? noneText() : guild);
  // Uses rank_type_ because there is no entry to take the type from; a board with score title 0
  // has no score line.
  const int title = layer_boards::lookOf(rank_type_).scoreTitle;
  cell::setVisible(own_, "Text_rankName", title != 0);
  cell::setVisible(own_, "Text_rankNumber", title != 0);
  if (title != 0) {
    cell::setText(own_, "Text_rankName", kitItem("rankui", "rank_name", title));
    cell::setText(own_, "Text_rankNumber", noneText());
  }
  cell::setText(own_, "Text_rankNumber_N", kitText("rankui", "none_rank_record"));
  cell::setVisible(own_, "Text_rankNumber_N", true);
  cell::setVisible(own_, "Image_rankIcon", false);
  cell::setVisible(own_, "Image_playerLight", false);
  cell::setVisible(own_, "Image_view", false);
}

// Fills a card for one of three kinds: servant, league or player. The pictures of each kind are
// switched first, then its texts, and the level, medal and score below are common to all.
void RankLayer::setPlayerCardInfo(UiMap& view, Card& card) {
  const int type = card.rank_type;
  const bool servants = type == RankTypes::TYPE_HERO_FIGHTING;
  const bool guilds = type == RankTypes::TYPE_GUIDE;
  cell::setVisible(view, "Image_word_master", servants);
  cell::setVisible(view, "ProjectNode_servantIcon", servants);
  cell::setVisible(view, "ProjectNode_star", servants);
  cell::setVisible(view, "Image_association_flag", guilds);
  cell::setVisible(view, "Image_word_chairman", guilds);
  for (const char* name : {"Image_headIcon", "Image_baseMap_02", "Image_baseMap_03"}) cell::setVisible(view, name, !servants && !guilds);
  if (servants) {
    const pro_rank::RankServant& servant = card.servant_data;
    cell::setText(view, "Text_playerName", kitRow("st_hero", servant.servant_id()).text("name"));
    cell::setText(view, "Text_associationName", card.name);
    // The level line further down prints card.level, so on the servant board the servant's level
    // replaces the player's in the entry itself.
    card.level = servant.servant_level();
    if (engine::Node* head = view.find("ProjectNode_servantIcon"))
      HeadUIHelper::setHero(*head, servant.servant_id(), servant.servant_advance(), false, false);
    if (engine::Node* stars = view.find("ProjectNode_star")) setHeroStars(*stars, servant.servant_star());
  } else if (guilds) {
    cell::setImage(view, "Image_association_flag", IconPath::guildFlagIcon(card.flag_id));
    // A layout without a chairman picture gets the word through Image_baseMap_03 instead, which
    // was hidden above for leagues and must be shown again.
    if (!view.find("Image_word_chairman")) {
      cell::setVisible(view, "Image_baseMap_03", true);
      cell::setImage(view, "Image_baseMap_03", "UI/RankListUI/RankUI_word_04.png", true);
    }
    cell::setText(view, "Text_playerName", card.name);
    cell::setText(view, "Text_associationName", card.guild_name.empty() ? noneText() : card.guild_name);
  } else {
    cell::setImage(view, "Image_headIcon", IconPath::heroHeadRoundIcon(card.icon));
    cell::setText(view, "Text_playerName", card.name);
    cell::setText(view, "Text_associationName", card.guild_name.empty() ? noneText() : card.guild_name);
  }
  cell::setText(view, "Text_level", "LV:" + std::to_string(card.level));
  cell::setVisible(view, "Image_playerLight", isOwn(card));
  // The first three ranks get a medal in place of the number. The range also guards the table
  // index: rank 2 takes kMedals[1], the second picture.
  const bool medal = card.rank >= 1 && card.rank <= 3;
  static const char* const kMedals[] = {"UI/RankListUI/RankUI_icon_first.png", "UI/RankListUI/RankUI_icon_second.png",
                                        "UI/RankListUI/RankUI_icon_third.png"};
  cell::setVisible(view, "Image_rankIcon", medal);
  cell::setVisible(view, "Text_rankNumber_N", !medal);
  if (medal) cell::setImage(view, "Image_rankIcon", kMedals[card.rank - 1]);
  else cell::setText(view, "Text_rankNumber_N", std::to_string(card.rank));
  drawScore(view, card);
  cell::setVisible(view, "Image_view", false);
  // Only boards marked for line-ups offer one, and only for a team with a master; the picture is
  // hidden beforehand because the own card is filled repeatedly.
  if (layer_boards::lookOf(type).lineupCard && card.team.master_id() != 0 && view.find("Image_view")) {
    cell::setVisible(view, "Image_view", true);
    // The handler keeps its own copy of the team, since onReply() clears the stored cards when the
    // board is answered again.
    const pro_rank::RankTeam team = card.team;
    onRelease(view.find("Image_baseMap_01"), false, [this, team] { RankTeamLayer::showOver(*this, team); });
  }
}

// Writes the title and value that the board's look asks for; a title of 0 hides both lines and
// ends here.
void RankLayer::drawScore(UiMap& view, const Card& card) {
  const layer_boards::Look look = layer_boards::lookOf(card.rank_type);
  cell::setVisible(view, "Text_rankName", look.scoreTitle != 0);
  cell::setVisible(view, "Text_rankNumber", look.scoreTitle != 0);
  if (look.scoreTitle == 0) return;
  cell::setText(view, "Text_rankName", kitItem("rankui", "rank_name", look.scoreTitle));
  std::string score;
  switch (look.score) {
    case layer_boards::Score::Power: score = std::to_string(card.power); break;
    case layer_boards::Score::TowerPosition: {
      // The single number stored for the tower is split into floor and gate for the text.
      const layer_boards::TowerPosition at = layer_boards::towerPosition(card.his_layer);
      score = fillText(kitText("towerui", "mopup_position"), {at.floor, at.gate});
      break;
    }
    // Members and places, such as "25/30".
    case layer_boards::Score::Members: score = std::to_string(card.member_num) + "/" + std::to_string(card.max_member_num); break;
    case layer_boards::Score::Score:
    case layer_boards::Score::None: score = std::to_string(card.score); break;
  }
  cell::setText(view, "Text_rankNumber", score);
}

void RankLayer::openRewards(int type) {
  // The board on show decides whether rewards can be opened at all; `type` only tells the reward
  // window which ones to present.
  const layer_boards::Board* board = boardInfo(rank_type_);
  if (board == nullptr || !board->showReward) return;
  RankRewardLayer::showOver(*this, type);
}

}  // namespace app
