#pragma once

#include "app/screens/kit/UILayer.h"

#include <array>
#include <cstdint>

namespace pro_tollgate {
class SMazeData;
}

namespace app {

class DyMaze;

// The maze selection over the strategy hub: three maze cards (picture, name, difficulty and,
// for the maze of the walk under way, its time left and a continue button) and the player's
// maze points, diamonds and pointer dice with their buy buttons. It asks the server for the
// walk under way each time it opens and each time the walk screen closes.
class LabyrinthSelectLayer : public UILayer {
 public:
  LabyrinthSelectLayer();
  void onEnter() override;
  void onExit() override;

  void onMazeData(const pro_tollgate::SMazeData& reply);
  void tapSelect(int mazeId);
  void enterMaze(int mazeId);
  bool built() const { return built_; }
  // The live seconds shown on the walk's card (0 when none counts).
  std::int64_t liveSeconds() const { return live_; }

 private:
  void buildCards();
  void updateTop();
  DyMaze* maze() const;

  bool built_ = false;
  std::int64_t live_ = 0;
  int liveMaze_ = 0;
  engine::TimerHandle timer_{};
};

}  // namespace app
