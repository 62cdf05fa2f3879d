/*
 * Runs a walk over the tile map as a chain of one-cell moves. A tap becomes a cell, startFind
 * turns it into a path and the index of the first event on it, and Noderun takes one step whose
 * closing action calls Noderun again until the path ends or an event cell is next. The steps share
 * varPath_ and two indices into it, and a tap during a walk is only recorded for the next cell
 * boundary. A separate timer keeps the avatar's depth in line with its height on the map.
 */
#include "app/screens/Tollgate/TollgateRunMapLayer.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/Roads.h"
#include "app/roads/StageRoads.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"

#include "engine/action/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TileMapLayer.h"

#include <cmath>

namespace app {

namespace {

constexpr const char* kMapFile = "maps/map2.tmx";
constexpr const char* kAvatarSkeleton = "battle/heroes/HERO_60001/HERO_60001.json";
constexpr const char* kAvatarAtlas = "battle/heroes/HERO_60001/HERO_60001.atlas";
constexpr const char* kReachableMarker = "maps/2.png";
constexpr const char* kRefusedMarker = "maps/3.png";
constexpr float kMarkerFade = 0.2f;

engine::Size visible() { return engine::Director::instance().visibleSize(); }

std::string eventQuestion() {
  return QelInit::isRunning() ? global::Language().text("tollgate_run_map", "trigger_event") : std::string("是否触发事件");
}

}  // namespace

TollgateRunMapLayer::TollgateRunMapLayer() {
  map_ = engine::TileMap::create(kMapFile);
  if (map_ == nullptr) engine::logOnce(engine::LogLevel::Error, kMapFile, "the free-walking map is missing; every cell is free");
  buildGrid();
  placeAvatar();
  if (map_ != nullptr) {
    addChild(map_);
    const engine::Vec2 stand = ArrayPointChangeScreenPoint(startItem_);
    map_->setPosition(getMapX(stand.x), getMapY(stand.y));
  }
  addTouchEventListener([this](engine::Widget& sender, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) tapAt(sender.touchEndPosition());
  });
}

void TollgateRunMapLayer::buildGrid() {
  // Both grids are indexed column first, [x][y], and stay all zero, free and without events, when
  // the map or its layer2 is absent.
  layerMapIndex_.assign(m_nCellX, std::vector<int>(m_nCellY, 0));
  layerMapEvent_.assign(m_nCellX, std::vector<int>(m_nCellY, 0));
  layer2_ = map_ != nullptr ? map_->layer("layer2") : nullptr;
  if (layer2_ != nullptr) {
    for (int x = 0; x < m_nCellX; ++x) {
      for (int y = 0; y < m_nCellY; ++y) {
        const std::uint32_t tile = layer2_->tileGidAt(x, y);
        // In the walk grid 0 is free and 1 blocked. An event tile counts as free so that a path
        // may lead through it; the second grid is what stops the walk there.
        layerMapIndex_[x][y] = tile == 0 || tile == kEventTile ? 0 : 1;
        layerMapEvent_[x][y] = tile == kEventTile ? kEventTile : 0;
      }
    }
  }
  // The avatar is itself the tile on the start cell, so the loop above marks that cell as blocked.
  // It has to be freed again, as the avatar walks off it and may return.
  layerMapIndex_[kStartCell.x][kStartCell.y] = 0;
}

void TollgateRunMapLayer::placeAvatar() {
  engine::Node* tile = layer2_ != nullptr ? layer2_->tileAt(kStartCell.x, kStartCell.y) : nullptr;
  if (tile != nullptr) {
    avatar_ = tile->shared_from_this();
  } else {
    // Without the map's own tile the figure stands on a bare node at the start cell.
    avatar_ = std::make_shared<engine::Node>();
    avatar_->setPosition(ArrayPointChangeScreenPoint(kStartCell));
    if (layer2_ != nullptr) layer2_->addChild(avatar_);
  }
  auto figure = engine::SkeletonNode::create(kAvatarSkeleton, kAvatarAtlas, 0.5f);
  figure->setAnimation(0, "attack01", true);
  figure->pause();
  avatar_->addChild(figure);
}

engine::Vec2 TollgateRunMapLayer::ArrayPointChangeScreenPoint(GridCell cell) {
  // Rows count downwards and pixels upwards, hence the subtraction from the map's height: cell (8,
  // 12) gives x = 808 and y = 2673 - 972 - 81 = 1620.
  return {static_cast<float>(cell.x * m_nCellWidth), static_cast<float>(m_MapMaxH - cell.y * m_nCellHeight - m_nCellHeight)};
}

engine::Vec2 TollgateRunMapLayer::ArrayPointChangeMapPoint(GridCell cell) {
  return {static_cast<float>(cell.x * m_nCellWidth), static_cast<float>((m_nCellY - cell.y) * m_nCellHeight)};
}

GridCell TollgateRunMapLayer::mapPointChangeArrayPoint(engine::Vec2 point) {
  // The added pixel moves a point on a cell's bottom-left corner inside that cell. The avatar at
  // (808, 1620) gives row (2673 - 1621) / 81 = 12; without it the division would be exactly 13,
  // the row below.
  const int column = static_cast<int>((point.x + 1) / m_nCellWidth);
  const int row = static_cast<int>((m_MapMaxH - (point.y + 1)) / m_nCellHeight);
  return {column, row};
}

float TollgateRunMapLayer::getMapX(float x) const {
  const float half = visible().width / 2;
  if (x <= half) return 0;
  // The offset moves in whole cells, rounded up. In a view 960 wide, x = 808 lies 328 past the
  // middle, which makes 4 cells or -404. Near the right edge the last line pins the map's end to
  // the view's end instead.
  if (m_MapMaxW - x - half > m_nCellWidth) return -std::ceil((x - half) / m_nCellWidth) * m_nCellWidth;
  return visible().width - m_MapMaxW;
}

float TollgateRunMapLayer::getMapY(float y) const {
  const float half = visible().height / 2;
  if (y <= half) return 0;
  if (m_MapMaxH - y - half > m_nCellHeight) return -std::ceil((y - half) / m_nCellHeight) * m_nCellHeight;
  return visible().height - m_MapMaxH;
}

bool TollgateRunMapLayer::isEventCell(GridCell cell) const {
  if (cell.x < 0 || cell.y < 0 || cell.x >= m_nCellX || cell.y >= m_nCellY) return false;
  return layerMapEvent_[cell.x][cell.y] == kEventTile;
}

int TollgateRunMapLayer::getEventTriggerIndex(const std::vector<GridCell>& path) const {
  // The two offsets cancel out: the event cell's index from 0 equals the position from 1 of the
  // cell before it. An event at path[3] returns 3, the third cell.
  for (std::size_t i = 0; i < path.size(); ++i)
    if (isEventCell(path[i])) return static_cast<int>(i + 1) - 1;
  return -1;
}

void TollgateRunMapLayer::playEndPoint(GridCell cell, bool reachable) {
  if (map_ == nullptr) return;
  auto marker = engine::Sprite::create(reachable ? kReachableMarker : kRefusedMarker);
  marker->setAnchorPoint({0, 1});
  marker->setPosition(ArrayPointChangeMapPoint(cell));
  map_->addChild(marker, 1);
  marker->runAction(engine::Sequence::create(engine::FadeOut::create(kMarkerFade), engine::RemoveSelf::create()));
}

GridCell TollgateRunMapLayer::avatarCell() const { return mapPointChangeArrayPoint(avatar_->position()); }
engine::Node* TollgateRunMapLayer::mapNode() const { return map_.get(); }
engine::Node* TollgateRunMapLayer::avatar() const { return avatar_.get(); }

float TollgateRunMapLayer::vipStepSeconds() const {
  const DyDataManager* model = kitModel();
  return A_star::getMoveSpeed(model != nullptr ? model->roleData().vip_info().vip_level : 0);
}

void TollgateRunMapLayer::tapAt(engine::Vec2 location) {
  const engine::Vec2 origin = map_ != nullptr ? map_->position() : engine::Vec2{};
  // The map scrolls under a fixed view, so its offset is taken off to turn the screen point into
  // map pixels.
  const GridCell cell = mapPointChangeArrayPoint({location.x - origin.x, location.y - origin.y});
  // A walk is not cut off between two cells: the new destination waits until the running step ends
  // and Noderun sees the flag.
  if (isMoving_) {
    endItem_ = cell;
    isRepeatClick_ = true;
    return;
  }
  if (cell == endItem_) return;
  avatar_->stopAllActions();
  cellNodemoveIndex_ = 1;
  startItem_ = avatarCell();
  endItem_ = cell;
  if (startFind()) Noderun();
}

bool TollgateRunMapLayer::startFind() {
  const auto found = A_star::findPath(startItem_, endItem_, layerMapIndex_);
  varPath_.clear();
  if (!found) {
    playEndPoint(endItem_, false);
    return false;
  }
  // The event index is computed only for a found path, which is why Noderun clears it before it
  // searches again.
  varPath_ = *found;
  cellNodemoveEventIndex_ = getEventTriggerIndex(varPath_);
  playEndPoint(endItem_, true);
  return true;
}

void TollgateRunMapLayer::Noderun() {
  // The avatar now stands exactly on a cell, so the search can start from there. The event index
  // goes to -1 first, or a failed search would end in finishWalk asking about an event on the
  // dropped path.
  if (isRepeatClick_) {
    avatar_->stopAllActions();
    cellNodemoveIndex_ = 1;
    cellNodemoveEventIndex_ = -1;
    startItem_ = avatarCell();
    isRepeatClick_ = false;
    if (!startFind()) return finishWalk();
  }
  const int last = static_cast<int>(varPath_.size());
  // The index counts from 1 and names the cell the avatar is on. With 5 cells and event index 3
  // the walk steps to cells 2 and 3, then 3 > 3 fails and it ends on the third cell, one short of
  // the event.
  if (cellNodemoveIndex_ < last && (cellNodemoveEventIndex_ == -1 || cellNodemoveEventIndex_ > cellNodemoveIndex_)) {
    isMoving_ = true;
    const GridCell from = varPath_[static_cast<std::size_t>(cellNodemoveIndex_ - 1)];
    ++cellNodemoveIndex_;
    takeStep(varPath_[static_cast<std::size_t>(cellNodemoveIndex_ - 1)], from);
    return;
  }
  finishWalk();
}

void TollgateRunMapLayer::takeStep(GridCell to, GridCell from) {
  const float seconds = vipStepSeconds();
  const engine::Vec2 point = ArrayPointChangeScreenPoint(to);
  avatar_->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, point),
                                              engine::CallFunc::create([this] { Noderun(); })));
  if (map_ == nullptr) return;
  const bool horizontal = to.x != from.x;
  const engine::Vec2 at = map_->position();
  // The map stays still until the avatar passes the middle of the view, but once shifted it also
  // follows on the way back. Only the axis of this step is tested.
  const bool follow = horizontal ? (point.x > visible().width / 2 || at.x < 0) : (point.y > visible().height / 2 || at.y < 0);
  if (follow) map_->runAction(engine::MoveTo::create(seconds, {getMapX(point.x), getMapY(point.y)}));
}

void TollgateRunMapLayer::finishWalk() {
  startItem_ = avatarCell();
  // Must run before the state is reset for the next walk, since it looks up the event cell through
  // the event index and the current path.
  if (cellNodemoveEventIndex_ != -1) askForEvent();
  cellNodemoveIndex_ = 1;
  isMoving_ = false;
}

void TollgateRunMapLayer::askForEvent() {
  const std::size_t eventAt = static_cast<std::size_t>(cellNodemoveEventIndex_);  // the next cell, from 0
  const GridCell eventCell = eventAt < varPath_.size() ? varPath_[eventAt] : GridCell{-1, -1};
  // The answer can come after this layer is gone, so the callback checks a weak reference before
  // it touches any member.
  std::weak_ptr<engine::Node> self = shared_from_this();
  Alert::show("", eventQuestion(), Alert::TYPE_YES_NO, [this, self, eventCell](std::optional<bool> yes) {
    if (self.expired()) return;
    cellNodemoveEventIndex_ = -1;
    // Closing the question without an answer counts as no, and the event stays on the map. The
    // cell (-1, -1), used when the index lies past the path, is refused here too.
    if (!yes.value_or(false) || !isEventCell(eventCell)) return;
    layerMapEvent_[eventCell.x][eventCell.y] = 0;
    if (layer2_ != nullptr) layer2_->removeTileAt(eventCell.x, eventCell.y);
    // The depth timer rests while the stage information is open. The popup receives restart to set
    // it going again, and the fallback below calls it directly when the popup can't be opened.
    stopDepthTimer();
    auto restart = [this, self] {
      if (!self.expired()) startDepthTimer();
    };
    // The event's stage information; without it (the road logs its absence) the walk goes on.
    if (!Roads::shared().takeOr(stage_road::StageInfo, stage_road::StageInfoOpening{kEventStage, restart}, false)) restart();
  });
}

void TollgateRunMapLayer::startDepthTimer() {
  // Dropping the old entry first keeps a second start from leaving two timers running.
  stopDepthTimer();
  schedulerEntry_ = scheduleUpdate([this](float) { repositionSprite(); });
}

void TollgateRunMapLayer::stopDepthTimer() {
  unschedule(schedulerEntry_);
  schedulerEntry_ = {};
}

void TollgateRunMapLayer::repositionSprite() {
  const float py = avatar_->position().y;
  // The lower the avatar stands on the map, the greater its depth: y = 1620 gives -21 and y = 810
  // gives -11.
  engine::TileMapLayer::setDepth(*avatar_, -(py + m_nCellHeight) / m_nCellHeight);
}

void TollgateRunMapLayer::onEnter() {
  UILayer::onEnter();
  startDepthTimer();
}

void TollgateRunMapLayer::onExit() {
  stopDepthTimer();
  UILayer::onExit();
}

}  // namespace app
