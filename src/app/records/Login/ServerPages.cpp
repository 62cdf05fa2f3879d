/*
 * Splits the server list into numbered pages and computes where the picker draws its buttons and
 * cells. The constructor copies and sorts the servers once, and everything else derives from that
 * sorted copy. Pages, positions and cells all count from 1, so each vector access subtracts one.
 * Pointers from find and initialChoice refer to the copy and last as long as this object keeps it.
 */
#include "app/records/Login/ServerPages.h"

#include "app/base/TextFormat.h"

#include <algorithm>

namespace app {

ServerPages::ServerPages(const ServerList& list) {
  for (const auto& [id, server] : list.server) sorted_.push_back(server);
  std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a.server_id > b.server_id; });
}

// Rounds up: 23 servers give (23 + 9) / 10 = 3 pages, and an empty list gives 0.
int ServerPages::pageCount() const { return (static_cast<int>(sorted_.size()) + kPageSize - 1) / kPageSize; }

std::pair<int, int> ServerPages::pageRange(int page) const {
  // With 23 servers, page 3 covers positions 21 to 23. The page number is not checked here, unlike
  // in page().
  return {(page - 1) * kPageSize + 1, std::min(page * kPageSize, static_cast<int>(sorted_.size()))};
}

std::string ServerPages::pageLabel(int page) const {
  const auto [first, last] = pageRange(page);
  return std::to_string(first) + "-" + std::to_string(last);
}

std::vector<ServerRecord> ServerPages::page(int page) const {
  std::vector<ServerRecord> out;
  if (page < 1 || page > pageCount()) return out;
  const auto [first, last] = pageRange(page);
  for (int i = first; i <= last; ++i) out.push_back(sorted_[static_cast<std::size_t>(i - 1)]);
  return out;
}

const ServerRecord* ServerPages::find(std::int64_t serverId) const {
  // An id of 0 counts as no server, even if the list held one.
  if (serverId == 0) return nullptr;
  for (const auto& server : sorted_)
    if (server.server_id == serverId) return &server;
  return nullptr;
}

const ServerRecord* ServerPages::initialChoice(std::int64_t lastServer) const {
  if (const auto* last = find(lastServer)) return last;
  return sorted_.empty() ? nullptr : &sorted_.front();
}

float ServerPages::columnHeight() const {
  // Leaves room for one button more than there are pages: 7 pages need 440 and get the minimum
  // 452, 8 pages need 495.
  return std::max(static_cast<float>(pageCount() + 1) * kButtonHeight, kColumnHeight);
}

float ServerPages::pageButtonY(int page) const {
  // The last page sits half a button below the top and lower numbers follow downwards: with 3
  // pages, page 3 is at 424.5 and page 1 at 314.5.
  return columnHeight() - kButtonHeight / 2 - static_cast<float>(pageCount() - page) * kButtonHeight;
}

engine::Vec2 ServerPages::cellPosition(int i) {
  // Cells fill row by row: cell 1 lies at (172, 357) and cell 4, second column and second row, at
  // (497, 277).
  return {kFirstColumnX + static_cast<float>((i - 1) % 2) * kColumnStep,
          kPageHeight - 40 - static_cast<float>((i - 1) / 2) * kRowHeight};
}

ServerStateImages stateImages(int state) {
  switch (state) {
    case 1: return {"UI/LoginUI/LoginUI_word_free.png", "UI/LoginUI/LoginUI_baseMap_green.png"};
    case 2: return {"UI/LoginUI/LoginUI_word_crowd.png", "UI/LoginUI/LoginUI_baseMap_orange.png"};
    case 3: return {"UI/LoginUI/LoginUI_word_full.png", "UI/LoginUI/LoginUI_baseMap_red.png"};
    case 4: return {"UI/LoginUI/LoginUI_word_maintain.png", "UI/LoginUI/LoginUI_baseMap_gray.png"};
    default: return {};
  }
}

}  // namespace app
