#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"

#include "app/records/DataCenter/Define.h"

namespace app {

// Hit tests for hand-made touch handling. Points on an edge count as inside.
bool checkAABB(engine::Vec2 point, const engine::Rect& box);
// The touch (a world point) inside the node's bounding box, tested in its parent's space.
bool checkBtnHit(engine::Vec2 touch, const engine::Node& button);
// Inside the w x h rectangle centred on the box's origin.
bool checkAABBWH(engine::Vec2 point, const engine::Rect& box, float w, float h);
bool checkBtnHitWH(engine::Vec2 touch, const engine::Node& button, float w, float h);

// Pause or resume the timers and actions of a node and of every node below it.
void pauseAll(engine::Node& node);
void resumeAll(engine::Node& node);

// Tints a tree; the scrolling notice ("FileNode_gundong") and everything below it keep their
// colour.
void changeColor(engine::Node& node, engine::Color3B color);

// Moves a node under a new parent, keeping it alive across the move.
void changeParent(const engine::NodePtr& child, engine::Node& newParent);

// The grey of unavailable things.
inline engine::Color3B getgrayColor() { return engine::Color3B{77, 77, 77}; }

// Draws a cell's picture by luminance (unavailable) or as it is: image views and sprites switch
// their renderer's state, buttons their bright state. Other nodes are left alone.
void setGray(engine::Node& cell, bool isSetGray);
// The renderer state setGray left on a cell (NORMAL for nodes without a picture).
Define::scale9sprite_state grayState(const engine::Node& cell);

// A grey copy of the picture the check box shows now (its background, the cross over it when
// selected), the size of the box, centred on its anchor point.
std::shared_ptr<engine::Sprite> createCheckBoxGraySprite(const engine::CheckBox& checkbox);

}  // namespace app
