#pragma once

#include "app/screens/Bag/GearListScene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class WaitingLayer;

// Every owned treasure, and the jumps into its level-up and refine screens (which return here
// with the treasure they worked on selected) and into treasure robbing. The list is built once
// the entry slide has ended; until then a waiting overlay keeps touches off. Bag pushes rebuild
// it.
class BagBaoJuScene : public GearListScene {
 public:
  BagBaoJuScene(MyApp& app, std::string name);

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  const std::vector<std::int64_t>& baojus() const { return baojus_; }
  std::optional<std::int64_t> selected() const { return target_item_; }
  void setSelectedData(std::optional<std::size_t> index);
  // Level-up or refine of the selected treasure; an exp treasure gets a toast.
  void jump(int navigationId);

 protected:
  void build() override;
  std::vector<Slide> slides() const override;
  void onEntered() override;

 private:
  void refresh(std::optional<std::size_t> select);
  void showNothing();

  std::vector<std::int64_t> baojus_;
  std::optional<std::int64_t> target_item_;
  UiMap big_;
  std::shared_ptr<WaitingLayer> waiting_;
  std::vector<std::function<void()>> stops_;
};

}  // namespace app
