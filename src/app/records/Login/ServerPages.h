#pragma once

#include "app/records/Launch/ServerList.h"

#include "engine/base/Vec2.h"

#include <string>
#include <vector>

namespace app {

// The server list as the picker shows it: every server by id, highest first, in pages of ten.
class ServerPages {
 public:
  static constexpr int kPageSize = 10;
  static constexpr float kButtonHeight = 55;
  static constexpr float kColumnHeight = 452;
  static constexpr float kPageWidth = 681;
  static constexpr float kPageHeight = 397;
  static constexpr float kRowHeight = 80;
  static constexpr float kFirstColumnX = 172;
  static constexpr float kColumnStep = 325;

  explicit ServerPages(const ServerList& list);

  const std::vector<ServerRecord>& sorted() const { return sorted_; }
  int pageCount() const;
  // The first and last list positions of page g (1-based, both inclusive).
  std::pair<int, int> pageRange(int page) const;
  std::string pageLabel(int page) const;
  // The servers of page g, in list order.
  std::vector<ServerRecord> page(int page) const;
  // The stored last server when it is still listed; else nothing.
  const ServerRecord* find(std::int64_t serverId) const;
  // What the entry panel starts with: the last server when listed, else the highest id.
  const ServerRecord* initialChoice(std::int64_t lastServer) const;

  // The inner height of the page column and the centre of page g's button in it (page 1 lowest).
  float columnHeight() const;
  float pageButtonY(int page) const;
  // The place of the i-th cell (1-based) of a page: two columns, five rows from the top.
  static engine::Vec2 cellPosition(int i);

 private:
  std::vector<ServerRecord> sorted_;
};

// The state pictures of a server: its word and its background.
struct ServerStateImages {
  std::string word;
  std::string background;
};
ServerStateImages stateImages(int state);

}  // namespace app
