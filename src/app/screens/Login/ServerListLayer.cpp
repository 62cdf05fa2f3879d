/*
 * Drives the choice of a game server, from the stored last server id to the connect call. The
 * constructor picks a first choice, fills the enter panel and builds the list layer hidden; the
 * change controls show it, and choosing a server copies its record into chosen_ and hides it
 * again. The enter button stores the chosen id before enterGame checks the state and connects.
 * Both panels read the same pages_, while the last server id is read from storage whenever it is
 * needed.
 */
#include "app/screens/Login/ServerListLayer.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/LoginServices.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/net/NetEngine.h"

namespace app {
namespace {

constexpr float kEntryBelowCentre = 250;
// The state value that enterGame refuses and fillCell draws in the other text colour.
constexpr int kMaintenance = 4;
const engine::Color3B kMaintenanceText{0x45, 0x3A, 0x37};
const engine::Color3B kOpenText{0xDF, 0xC2, 0x99};

std::int64_t lastServer() { return LoginServices::current().storage->getInt(ServerListLayer::kLastServerKey); }

// A node that is not a widget is passed over silently, so its click does nothing. Touch is
// switched on here because the handler is also put on pictures and texts, not just on buttons.
void onRelease(engine::Node& node, std::function<void()> fn) {
  if (auto* widget = dynamic_cast<engine::Widget*>(&node)) {
    widget->setTouchEnabled(true);
    widget->addClickEventListener([fn = std::move(fn)](engine::Widget&) { fn(); });
  }
}

}  // namespace

std::string serverNumberText(int serverId) {
  return fillText(global::Language().text("updater", "str_server"), {static_cast<long long>(serverId)});
}

ServerListLayer::ServerListLayer(const ServerList& list) : UILayer(false), pages_(list) {
  setName("ServerListLayer");
  enter_ = UiBuilder::shared().createCellNode("LoginUIall/LoginUIView_enter");
  if (enter_.root()) {
    const auto size = engine::Director::instance().visibleSize();
    enter_.root()->setPosition(size.width / 2, size.height / 2 - kEntryBelowCentre);
    addChild(enter_.root());
  }
  // Without a first choice chosen_ stays empty: the enter panel shows blank texts and the enter
  // button returns early. The record is copied, so chosen_ does not depend on the pointer.
  if (const auto* first = pages_.initialChoice(lastServer())) chosen_ = *first;
  updateEnterInfo();
  // listLayer_ is still null at this point. The handler reads the member when it is clicked, after
  // initListTable has filled it.
  onRelease(enter_.at("Button_change"), [this] { listLayer_->setVisible(true); });
  onRelease(enter_.at("Image_baseMap_01"), [this] { listLayer_->setVisible(true); });
  onRelease(enter_.at("Button_enter"), [this] {
    if (!chosen_) return;
    // Stored before the state is looked at: a server in maintenance still becomes the last one.
    LoginServices::current().storage->setInt(kLastServerKey, chosen_->server_id);
    enterGame();
  });
  initListTable();
  listLayer_->setVisible(false);
}

void ServerListLayer::updateEnterInfo() {
  enter_.at<engine::Text>("Text_serverNumber_N").setString(chosen_ ? serverNumberText(chosen_->server_id) : "");
  enter_.at<engine::Text>("Text_serverName_N").setString(chosen_ ? chosen_->name : "");
}

// Choosing does not write the last server id; that happens when the enter button is pressed. A
// server picked and then replaced by another leaves the stored id alone.
void ServerListLayer::choose(const ServerRecord& server) {
  chosen_ = server;
  updateEnterInfo();
  listLayer_->setVisible(false);
}

// The layer and its panel must exist before the last server line and the page column are filled,
// since both look up their widgets in list_. The constructor hides the layer afterwards.
void ServerListLayer::initListTable() {
  // The list covers the entry panel: dimmed under it, so the enter button around its edge reads as behind.
  listLayer_ = createUILayer();
  addChild(listLayer_);
  list_ = UiBuilder::shared().createSceneNode("LoginUIall/LoginUIView_selectServer");
  if (list_.root()) listLayer_->addChild(list_.root());
  initLastServerLine();

  auto& column = list_.at<engine::ScrollView>("ScrollView_select_area");
  column.removeAllChildren();
  // The inner height is set before the buttons are placed, as pages_ supplies both the column
  // height and the button positions and the two belong together.
  column.setInnerContainerSize({column.contentSize().width, pages_.columnHeight()});
  pageButtons_.clear();
  for (int g = 1; g <= pages_.pageCount(); ++g) {
    UiMap button = UiBuilder::shared().createCellNode("LoginUIall/LoginUIView_area");
    if (!button.root()) continue;
    button.root()->setPosition(column.contentSize().width / 2, pages_.pageButtonY(g));
    button.at<engine::Text>("Text_area_N").setString(pages_.pageLabel(g));
    // The page number is captured by value: g changes with the loop, while the handler runs long
    // after it.
    onRelease(button.at("Text_area_N"), [this, g] { showPage(g); });
    column.addChild(button.root());
    pageButtons_.push_back(std::move(button));
  }
  // The list opens on the page with the highest number. This comes after the loop because showPage
  // sets the selection mark on the buttons gathered there.
  showPage(pages_.pageCount());
}

// Of the three status pictures in the layout two are hidden for good, and the third shows the word
// for whatever state the server has, by swapping its image. If the stored id is not in the list,
// the texts are blank and the picture is hidden.
void ServerListLayer::initLastServerLine() {
  list_.at("Image_serverStatus_free").setVisible(false);
  list_.at("Image_serverStatus_crowd").setVisible(false);
  const ServerRecord* last = pages_.find(lastServer());
  list_.at<engine::Text>("Text_server_number_N").setString(last ? serverNumberText(last->server_id) : "");
  list_.at<engine::Text>("Text_server_name_N").setString(last ? last->name : "");
  auto& word = list_.at<engine::ImageView>("Image_serverStatus_full");
  word.setVisible(last != nullptr);
  if (last) word.setImage(stateImages(last->state).word);

  auto& button = list_.at<engine::Button>("Button_selectLastTimeServer");
  button.setZoomScale(0);
  // The press effect is done by hand, with the button's own zoom set to 0. Both Ended and Canceled
  // restore the scale, or the button would stay at 0.98 after a finger slid off it.
  button.addTouchEventListener([this](engine::Widget& sender, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Began) sender.setScale(0.98f);
    if (type == engine::TouchEventType::Canceled) sender.setScale(1);
    if (type != engine::TouchEventType::Ended) return;
    sender.setScale(1);
    // The id is looked up again at the touch, so the button follows the storage and not the server
    // that was last when the line was drawn. An id that is not in the list does nothing.
    if (const ServerRecord* server = pages_.find(lastServer())) choose(*server);
  });
}

// Rebuilds the cells from scratch on each call. The inner size equals the view's size, so one page
// fits without scrolling.
void ServerListLayer::showPage(int page) {
  auto& view = list_.at<engine::ScrollView>("ScrollView_select_server");
  view.removeAllChildren();
  view.setContentSize({ServerPages::kPageWidth, ServerPages::kPageHeight});
  view.setInnerContainerSize({ServerPages::kPageWidth, ServerPages::kPageHeight});
  // Pages count from 1 and the vector from 0: for page 3 the mark shows on index 2 and is hidden
  // on the others.
  for (std::size_t i = 0; i < pageButtons_.size(); ++i)
    pageButtons_[i].at("Image_baseMap_select").setVisible(static_cast<int>(i) + 1 == page);
  int i = 0;
  for (const auto& server : pages_.page(page)) {
    UiMap cell = UiBuilder::shared().createCellNode("LoginUIall/LoginUIView_server");
    if (!cell.root()) continue;
    // Slots count from 1, and the counter moves on after the root check, so a cell that could not
    // be built leaves no gap.
    cell.root()->setPosition(ServerPages::cellPosition(++i));
    fillCell(cell, server);
    view.addChild(cell.root());
  }
}

void ServerListLayer::fillCell(UiMap& cell, const ServerRecord& server) {
  const engine::Color3B colour = server.state == kMaintenance ? kMaintenanceText : kOpenText;
  auto& number = cell.at<engine::Text>("Text_serverNumber_N");
  number.setString(serverNumberText(server.server_id));
  number.setTextColor(colour);
  auto& name = cell.at<engine::Text>("Text_serverName_N");
  name.setString(server.name);
  name.setTextColor(colour);
  cell.at("Image_new").setVisible(server.tj);
  const auto images = stateImages(server.state);
  auto& word = cell.at<engine::ImageView>("Image_serverStatusWord");
  word.setVisible(!images.word.empty());
  word.setImage(images.word);
  auto& picture = cell.at<engine::ImageView>("Image_serverStatusPicture");
  picture.setImage(images.background);
  // The handler holds its own copy of the record, because the reference belongs to the loop in
  // showPage that has ended by the time of the click.
  onRelease(picture, [this, server] { choose(server); });
}

// Callable from outside as well as from the enter button, so it checks for an empty choice itself.
// For a server in maintenance it shows the alert and leaves both the role data and the connection
// untouched.
void ServerListLayer::enterGame() {
  if (!chosen_) return;
  if (chosen_->state == kMaintenance) {
    const auto& texts = global::Language();
    Alert::show(texts.text("updater", "title_server_stop"), texts.text("updater", "msg_server_stop"));
    return;
  }
  auto& services = LoginServices::current();
  auto& role = services.data->roleData().state();
  // The role state gets the server's id and name before connect is called, so whatever runs on the
  // connection already finds them there.
  role.server_id = chosen_->server_id;
  role.server_name = chosen_->name;
  services.net->connect(chosen_->ip, chosen_->port);
}

}  // namespace app
