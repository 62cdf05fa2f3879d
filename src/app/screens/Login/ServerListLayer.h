#pragma once

#include "app/records/Login/ServerPages.h"
#include "app/screens/kit/UILayer.h"

#include <optional>

namespace app {

// The server picker: the chosen server with an enter button, and on demand a list of every
// server in pages of ten with the last server on top. Entering a server hands over to the game
// connection; a server in maintenance is refused.
class ServerListLayer : public UILayer {
 public:
  static constexpr const char* kLastServerKey = "last_server";

  explicit ServerListLayer(const ServerList& list);

  void enterGame();
  void showPage(int page);
  void choose(const ServerRecord& server);
  const std::optional<ServerRecord>& chosen() const { return chosen_; }
  UiMap& listPanel() { return list_; }
  engine::Node& listLayer() { return *listLayer_; }

 private:
  void updateEnterInfo();
  void initListTable();
  void initLastServerLine();
  void fillCell(UiMap& cell, const ServerRecord& server);

  ServerPages pages_;
  std::optional<ServerRecord> chosen_;
  UiMap enter_;
  std::shared_ptr<UILayer> listLayer_;
  UiMap list_;
  std::vector<UiMap> pageButtons_;
};

// "%d服" with the server's number.
std::string serverNumberText(int serverId);

}  // namespace app
