#pragma once

#include "app/records/Tollgate/A_star.h"
#include "app/screens/kit/UILayer.h"

#include "engine/base/Vec2.h"
#include "engine/scene/TimerHandle.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Node;
class Sprite;
class TileMap;
class TileMapLayer;
}  // namespace engine

namespace app {

// The free-walking campaign map: a tile map of 192 by 33 cells on which a tap sends the avatar
// along the shortest path, one cell per step. An event cell on the way stops the walk on the cell
// before it and asks whether to trigger the event, which opens the stage information popup.
//
// Map pixels have their origin at the map's bottom-left corner, y upwards; cells count columns
// from the left and rows from the top, as the tile map does. One point is one pixel here.
class TollgateRunMapLayer : public UILayer {
 public:
  static constexpr int m_nCellWidth = 101;
  static constexpr int m_nCellHeight = 81;
  static constexpr int m_nCellX = 192;
  static constexpr int m_nCellY = 33;
  static constexpr int m_MapMaxW = m_nCellWidth * m_nCellX;   // 19392
  static constexpr int m_MapMaxH = m_nCellHeight * m_nCellY;  // 2673
  static constexpr GridCell kStartCell{8, 12};
  static constexpr int kEventTile = 7;
  static constexpr int kEventStage = 10001;

  TollgateRunMapLayer();

  // Cell conversions (pixels).
  static engine::Vec2 ArrayPointChangeScreenPoint(GridCell cell);  // bottom-left corner: where the avatar stands
  static engine::Vec2 ArrayPointChangeMapPoint(GridCell cell);     // top-left corner: where a marker sits
  static GridCell mapPointChangeArrayPoint(engine::Vec2 point);
  // The map's offset that keeps a point in view without showing beyond the map's edges.
  float getMapX(float x) const;
  float getMapY(float y) const;

  // Where a walk along `path` must stop for an event: the position (from 1) of the cell before
  // the first event cell, or -1 when the path crosses none.
  int getEventTriggerIndex(const std::vector<GridCell>& path) const;
  // Flashes the destination marker: the reachable one or the refusing one.
  void playEndPoint(GridCell cell, bool reachable);

  // A released touch at a screen location, as the touch listener hands it over.
  void tapAt(engine::Vec2 location);

  GridCell avatarCell() const;
  bool isMoving() const { return isMoving_; }
  const std::vector<GridCell>& path() const { return varPath_; }
  GridCell destination() const { return endItem_; }
  bool isEventCell(GridCell cell) const;
  engine::Node* mapNode() const;
  engine::Node* avatar() const;
  float vipStepSeconds() const;

  void onEnter() override;
  void onExit() override;

 private:
  void buildGrid();
  void placeAvatar();
  bool startFind();
  void Noderun();
  void takeStep(GridCell to, GridCell from);
  void finishWalk();
  void askForEvent();
  void startDepthTimer();
  void stopDepthTimer();
  void repositionSprite();

  std::shared_ptr<engine::TileMap> map_;
  engine::TileMapLayer* layer2_ = nullptr;
  std::shared_ptr<engine::Node> avatar_;
  WalkGrid layerMapIndex_;
  std::vector<std::vector<int>> layerMapEvent_;
  GridCell startItem_ = kStartCell;
  GridCell endItem_{0, 0};
  std::vector<GridCell> varPath_;
  int cellNodemoveIndex_ = 1;
  int cellNodemoveEventIndex_ = -1;
  bool isMoving_ = false;
  bool isRepeatClick_ = false;
  engine::TimerHandle schedulerEntry_;
};

}  // namespace app
