#pragma once

#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pro_treasure {
class STreasureRobList;
class STreasureRob;
class RobOpponent;
}  // namespace pro_treasure

namespace app {

// Whom to rob one fragment from: the server's opponents (players and robots, each with a chance
// grade and lineup), a single rob fought by the server and replayed at once on the battle
// screen, and for robots (with the five-times right) the five-times sweep. The popup asks for
// the list when shown and on `Button_genghuan`; a rob needs 2 vigor, which is tested before
// anything is sent. The single rob button ends the player's own truce, on the server's success.
class RobLayer : public UILayer {
 public:
  static constexpr float kRowHeight = 125;
  static constexpr int kHeads = 6;

  explicit RobLayer(std::int64_t chipId);
  static std::shared_ptr<RobLayer> show(std::int64_t chipId);

  void onEnter() override;
  int defaultZOrder() const override { return 20; }

  // The row buttons, by the row's 1-based place.
  void rob(int index, bool single);
  void robFiveTimes(int index);

  std::int64_t chipId() const { return chipId_; }
  const std::vector<UiMap>& rows() const { return rows_; }

 private:
  void askList();
  void drawVigor();
  void onList(const pro_treasure::STreasureRobList& reply);
  void onRob(const pro_treasure::STreasureRob& reply);
  void fillRow(UiMap& row, const pro_treasure::RobOpponent& entry, int index);
  void sendRob(int index);
  void guide();

  std::int64_t chipId_;
  std::vector<UiMap> rows_;
  std::vector<std::string> names_;
  bool single_ = false;  // the request in flight came from a single rob button
};

}  // namespace app
