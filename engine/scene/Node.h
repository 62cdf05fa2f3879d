#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/PoolAllocator.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Action.h"
#include "engine/scene/Scheduler.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Renderer;
class ActionManager;
struct ActionEntry;
using NodePtr = std::shared_ptr<Node>;

// Lifecycle notices, in the order a node meets them.
enum class NodeEvent { Enter, EnterTransitionFinished, ExitTransitionStarted, Exit, Cleanup };

// What a parent hands down while drawing.
struct DrawContext {
  AffineTransform world;     // local points -> design points
  Color3B color;             // displayed colour (own colour times cascaded parents)
  std::uint8_t opacity = 255;  // displayed opacity
  bool grey = false;         // drawn by luminance: the node or an ancestor draws its subtree grey
};

// A node of the scene graph.
//
// Ownership: a parent owns its children through shared pointers; a child knows its parent by a
// plain pointer that the parent clears when it lets go. Nodes are made with std::make_shared or
// makePooled (as the create functions do, so that a large tree comes and goes cheaply), so that
// whoever needs to keep one alive while it changes parents can hold a pointer to it; a node
// without any owner is destroyed with its subtree, and its timers, actions and listeners go with
// it.
//
// Geometry: position is where the anchor point (a fraction of the content size) sits in the
// parent; scale and rotation (degrees, clockwise) turn around the anchor. y points up.
//
// Children draw in ascending z-order; equal z keep the order they were added (or reordered) in.
// Children with negative z draw before their parent's own content.
//
// Subclassing: override draw() for own content, and onEnter()/onExit()/... for lifecycle work,
// calling the base version first (it passes the notice down to the children before the node's
// own handler runs, so children see each notice before their parent's handler).
class Node : public std::enable_shared_from_this<Node> {
 public:
  static constexpr int kNoTag = -1;

  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static NodePtr create() { return makePooled<Node>(); }

  // --- tree
  // Adds a child; a child that already has a parent is moved (kept alive, keeps its timers).
  void addChild(NodePtr child);
  void addChild(NodePtr child, int z);
  void addChild(NodePtr child, int z, int tag);
  void addChild(NodePtr child, int z, std::string_view name);
  // cleanup = true stops the child's subtree actions and timers; false keeps them (re-parenting).
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(std::string_view name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  // Moves this node under another parent without cleanup; it stays alive throughout.
  void changeParent(Node& newParent, int z);
  void changeParent(Node& newParent) { changeParent(newParent, localZ_); }

  // Makes room for `count` more children, so that adding a known number of them allocates once.
  void reserveChildren(std::size_t count) { children_.reserve(children_.size() + count); }

  Node* parent() const { return parent_; }
  // Children in drawing order.
  const std::vector<NodePtr>& children() const;
  std::size_t childCount() const { return children_.size() - emptyPlaces_; }
  NodePtr sharedPtr() { return shared_from_this(); }

  Node* childByTag(int tag) const;
  Node* childByName(std::string_view name) const;
  // Depth-first, in drawing order, this node excluded.
  Node* findByName(std::string_view name) const;
  Node* findByTag(int tag) const;
  template <class T> T* childAs(std::string_view name) const { return dynamic_cast<T*>(childByName(name)); }
  template <class T> T* findAs(std::string_view name) const { return dynamic_cast<T*>(findByName(name)); }

  int localZOrder() const { return localZ_; }
  void setLocalZOrder(int z);

  // --- identity
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  std::any& userData() { return userData_; }
  const std::any& userData() const { return userData_; }

  // --- geometry
  Vec2 position() const { return position_; }
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  Vec2 anchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Size contentSize() const { return contentSize_; }
  virtual void setContentSize(Size s) { contentSize_ = s; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  // The common scale; meaningful when x and y agree.
  float scale() const { return scaleX_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float rotation() const { return rotation_; }
  void setRotation(float degrees) { rotation_ = degrees; }
  bool isVisible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }

  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  // Points relative to the bottom-left corner of the content rectangle...
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  // ...and relative to the anchor point.
  Vec2 convertToNodeSpaceAR(Vec2 world) const;
  Vec2 convertToWorldSpaceAR(Vec2 local) const;
  // The content rectangle in the parent's space.
  Rect boundingBox() const;
  // Whether a design point falls on the content rectangle (turned and scaled with the node).
  bool hitTest(Vec2 world) const;

  // --- colour and opacity
  Color3B color() const { return color_; }
  virtual void setColor(Color3B c) { color_ = c; }
  std::uint8_t opacity() const { return opacity_; }
  virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
  // A cascading parent multiplies what its children show (opacity cascades by default, colour
  // does not: tinting a subtree is an explicit walk).
  bool cascadeOpacity() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool cascadeColor() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  Color3B displayedColor() const;
  std::uint8_t displayedOpacity() const;

  // --- lifecycle
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops actions and timers of the subtree (removal with cleanup).
  virtual void cleanup();
  bool isRunning() const { return running_; }
  // One handler for the lifecycle notices, run after the subtree got the notice.
  void setNodeEventHandler(std::function<void(NodeEvent)> handler) {
    eventHandler_ = std::move(handler);
    hasEventHandler_ = static_cast<bool>(eventHandler_);
  }

  // --- timers and actions bound to this node
  // Pausing holds this node's own timers, actions and listeners until resume; the subtree forms
  // pause or resume every node below as well (so a subtree can be frozen with one node of it
  // resumed again, like a caster that keeps moving while the battle stands still).
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  void pauseSubtree();
  void resumeSubtree();
  bool isPaused() const { return paused_; }
  // Running and not paused: its timers and actions advance, its listeners hear events.
  bool isActive() const { return running_ && !paused_; }

  TimerHandle schedule(Scheduler::Callback callback, const Scheduler::Options& options);
  TimerHandle scheduleOnce(Scheduler::Callback callback, float delay);
  TimerHandle scheduleUpdate(Scheduler::Callback callback);
  void unschedule(TimerHandle handle);
  void unscheduleAll();

  Action* runAction(ActionPtr action);
  void stopAction(Action* action);
  void stopAllActions();
  void stopActionByTag(int tag);
  Action* actionByTag(int tag) const;
  std::size_t runningActionCount() const;

  // --- drawing
  // Draws this node and its subtree through the renderer; `parent` is what the parent hands
  // down. Nodes that clip their children override it around the base version.
  virtual void visit(Renderer& renderer, const DrawContext& parent);
  // Own content, in local points; the default node draws nothing.
  virtual void draw(Renderer& renderer, const DrawContext& context);
  // True when the node and everything below it draw by luminance (a widget that is not bright).
  virtual bool drawsSubtreeGrey() const { return false; }
  // The context this node's own content is drawn with, given its parent's.
  DrawContext contextFor(const DrawContext& parent) const;

 private:
  void insertChild(NodePtr child, int z);
  void detachChild(std::size_t index, bool cleanup);
  // Children in drawing order, with no empty places.
  void sortChildren() const;
  // Drops the places removed children left (see removeChild), keeping the order of the rest.
  void closeEmptyPlaces() const;
  void notify(NodeEvent event);
  // `reach` says how far ahead and how much of each child the walk asks memory for.
  template <class F, class Reach> void forEachChildSnapshot(F f, Reach reach);
  // A walk over the children in progress: it goes over the list in place until the list changes,
  // then over a copy of the list as it stood (so the children it still has to visit stay alive).
  struct ChildWalk {
    const std::vector<NodePtr>* list;
    std::vector<NodePtr> copy;
    ChildWalk* outer;  // an earlier walk over the same node still under way
  };
  // Called before every change of `children_`: walks under way move onto their own copy.
  void beforeChildrenChange() const;
  template <class Pred> Node* findChild(Pred pred) const;
  template <class Pred> Node* findDeep(Pred pred) const;

  // What the lifecycle walks read of every node comes first, close together and right behind
  // the vtable pointer: leaving a large scene visits each node several times, and a notice to a
  // leaf without a handler then reads one or two cache lines of it. Clean-up and destruction
  // read the chains after them.
  Node* parent_ = nullptr;
  // A removed child leaves an empty place (null) until the list is next read through
  // sortChildren; every child knows its place.
  mutable std::vector<NodePtr> children_;
  mutable std::size_t emptyPlaces_ = 0;
  mutable std::size_t place_ = 0;  // this node's index in its parent's list
  mutable bool childrenDirty_ = false;
  bool running_ = false;
  bool entryFinished_ = false;
  bool paused_ = false;
  bool hasEventHandler_ = false;  // so a notice need not reach the handler to see it is empty
  mutable ChildWalk* walk_ = nullptr;
  // The node's running actions, chained in start order by the action manager, so stopping
  // them never searches the other nodes' actions.
  friend class ActionManager;
  mutable ActionEntry* firstAction_ = nullptr;
  mutable ActionEntry* lastAction_ = nullptr;
  // The node's live timers, chained by the schedulers that run them.
  friend class Scheduler;
  mutable TimerEntry* firstTimer_ = nullptr;
  std::function<void(NodeEvent)> eventHandler_;

  std::uint64_t arrival_ = 0;
  int localZ_ = 0;
  std::string name_;
  int tag_ = kNoTag;
  std::any userData_;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;

  Color3B color_ = Color3B::white();
  std::uint8_t opacity_ = 255;
  bool cascadeOpacity_ = true;
  bool cascadeColor_ = false;
};

}  // namespace engine
