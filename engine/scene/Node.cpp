#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"

#include <algorithm>

namespace engine {
namespace {

// Walks over many children ask for the nodes some steps ahead, so that fetching them from
// memory overlaps the work on the current one. How far ahead and how much of each: a notice
// reads only the head of a node and does little with it, so it asks far ahead for little;
// clean-up and destruction also reach the actions and timers made right after the node, which
// the pool places just behind it, and do more with each.
struct Reach {
  std::size_t ahead;
  int lines;
};
constexpr Reach kNoticeReach{16, 2};
constexpr Reach kTeardownReach{4, 10};

void prefetchNode(const std::vector<NodePtr>& list, std::size_t index, Reach reach) {
  index += reach.ahead;
  if (index >= list.size()) return;
  const char* node = reinterpret_cast<const char*>(list[index].get());
  if (!node) return;  // the place of a removed child
  for (int line = 0; line < reach.lines; ++line) __builtin_prefetch(node + 64 * line);
}

std::uint64_t nextArrival() {
  static std::uint64_t counter = 0;
  return ++counter;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
  const std::size_t count = children_.size();
  for (std::size_t i = 0; i < count; ++i) {
    prefetchNode(children_, i, kNoticeReach);
    if (children_[i]) children_[i]->parent_ = nullptr;
  }
  // Released in the order the vector would release them, fetching ahead: a large tree is mostly
  // out of the cache by the time it goes.
  for (std::size_t i = 0; i < count; ++i) {
    prefetchNode(children_, i, kTeardownReach);
    children_[i].reset();
  }
  // Most nodes never had a timer or an action: they skip the managers altogether.
  if (firstTimer_) Scheduler::cancelAllFor(this);
  if (firstAction_) actionManager().dropAllFor(this);
}

// --- tree

void Node::addChild(NodePtr child) {
  int z = child ? child->localZ_ : 0;
  addChild(std::move(child), z);
}

void Node::addChild(NodePtr child, int z) {
  if (!child) return;
  for (const Node* n = this; n; n = n->parent_) {
    if (n == child.get()) {
      logError("a node cannot become a child of itself or of its own subtree: '" + child->name_ + "'");
      return;
    }
  }
  if (child->parent_) child->removeFromParent(false);
  insertChild(std::move(child), z);
}

void Node::addChild(NodePtr child, int z, int tag) {
  if (child) child->tag_ = tag;
  addChild(std::move(child), z);
}

void Node::addChild(NodePtr child, int z, std::string_view name) {
  if (child) child->name_ = std::string(name);
  addChild(std::move(child), z);
}

void Node::insertChild(NodePtr child, int z) {
  Node* raw = child.get();
  raw->parent_ = this;
  raw->localZ_ = z;
  raw->arrival_ = nextArrival();
  beforeChildrenChange();
  raw->place_ = children_.size();
  children_.push_back(std::move(child));
  childrenDirty_ = true;
  if (running_) {
    raw->onEnter();
    if (entryFinished_) raw->onEnterTransitionDidFinish();
  }
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  NodePtr keep = child->shared_from_this();
  if (running_ && child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // Exit handlers may have changed the children (or taken this one away already): the child
  // goes only if it is still here, from the place it holds now. Its place is left empty until
  // the list is next read, so removing many children one by one costs each the same.
  if (child->parent_ != this || child->place_ >= children_.size() || children_[child->place_] != keep) return;
  beforeChildrenChange();
  children_[child->place_].reset();
  ++emptyPlaces_;
  child->parent_ = nullptr;
}

void Node::closeEmptyPlaces() const {
  if (emptyPlaces_ == 0) return;
  beforeChildrenChange();
  std::erase(children_, nullptr);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->place_ = i;
  emptyPlaces_ = 0;
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(childByTag(tag), cleanup); }

void Node::removeChildByName(std::string_view name, bool cleanup) {
  removeChild(childByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<NodePtr> leaving;
  beforeChildrenChange();
  leaving.swap(children_);
  emptyPlaces_ = 0;
  for (auto& child : leaving) {
    if (!child) continue;
    if (running_ && child->running_) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
  }
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::changeParent(Node& newParent, int z) {
  NodePtr keep = shared_from_this();
  removeFromParent(false);
  newParent.addChild(keep, z);
}

void Node::sortChildren() const {
  closeEmptyPlaces();
  if (!childrenDirty_) return;
  beforeChildrenChange();
  std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
    return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
  });
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->place_ = i;
  childrenDirty_ = false;
}

const std::vector<NodePtr>& Node::children() const {
  sortChildren();
  return children_;
}

void Node::setLocalZOrder(int z) {
  localZ_ = z;
  arrival_ = nextArrival();
  if (parent_) parent_->childrenDirty_ = true;
}

template <class Pred>
Node* Node::findChild(Pred pred) const {
  for (const auto& child : children()) {
    if (pred(*child)) return child.get();
  }
  return nullptr;
}

template <class Pred>
Node* Node::findDeep(Pred pred) const {
  for (const auto& child : children()) {
    if (pred(*child)) return child.get();
    if (Node* found = child->findDeep(pred)) return found;
  }
  return nullptr;
}

Node* Node::childByTag(int tag) const {
  return findChild([tag](const Node& n) { return n.tag_ == tag; });
}

Node* Node::childByName(std::string_view name) const {
  return findChild([name](const Node& n) { return n.name_ == name; });
}

Node* Node::findByName(std::string_view name) const {
  return findDeep([name](const Node& n) { return n.name_ == name; });
}

Node* Node::findByTag(int tag) const {
  return findDeep([tag](const Node& n) { return n.tag_ == tag; });
}

// --- geometry

AffineTransform Node::nodeToParentTransform() const {
  Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  return AffineTransform::translation(position_.x, position_.y) *
         AffineTransform::rotationClockwise(rotation_) *
         AffineTransform::scaling(scaleX_, scaleY_) *
         AffineTransform::translation(-anchorPoints.x, -anchorPoints.y);
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
  Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  return convertToNodeSpace(world) - anchorPoints;
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
  Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  return convertToWorldSpace(local + anchorPoints);
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

bool Node::hitTest(Vec2 world) const {
  return Rect{0, 0, contentSize_.width, contentSize_.height}.contains(convertToNodeSpace(world));
}

// --- colour and opacity

Color3B Node::displayedColor() const {
  if (parent_ && parent_->cascadeColor_) return multiply(color_, parent_->displayedColor());
  return color_;
}

std::uint8_t Node::displayedOpacity() const {
  if (parent_ && parent_->cascadeOpacity_) return multiplyChannel(opacity_, parent_->displayedOpacity());
  return opacity_;
}

// --- lifecycle

void Node::notify(NodeEvent event) {
  if (hasEventHandler_) eventHandler_(event);
}

// Handlers may add or remove children while a notice goes down: the walk visits the children
// as they stood when it began, skipping those that left meanwhile. It reads the list in place
// (no copy, no reference counting for each child) until something changes it.
template <class F, class Reach>
void Node::forEachChildSnapshot(F f, Reach reach) {
  if (children_.empty()) return;  // leaves, most of a tree, need no walk
  sortChildren();
  ChildWalk walk{&children_, {}, walk_};
  walk_ = &walk;
  struct End {
    Node& node;
    ChildWalk& walk;
    ~End() { node.walk_ = walk.outer; }
  } end{*this, walk};
  for (std::size_t i = 0; i < walk.list->size(); ++i) {
    prefetchNode(*walk.list, i, reach);
    Node* child = (*walk.list)[i].get();
    if (child && child->parent_ == this) f(*child);
  }
}

void Node::beforeChildrenChange() const {
  for (ChildWalk* walk = walk_; walk; walk = walk->outer) {
    if (walk->list != &children_) continue;
    walk->copy = children_;
    walk->list = &walk->copy;
  }
}

void Node::onEnter() {
  running_ = true;
  entryFinished_ = false;
  forEachChildSnapshot([](Node& c) { c.onEnter(); }, kNoticeReach);
  notify(NodeEvent::Enter);
}

void Node::onEnterTransitionDidFinish() {
  entryFinished_ = true;
  forEachChildSnapshot([](Node& c) { c.onEnterTransitionDidFinish(); }, kNoticeReach);
  notify(NodeEvent::EnterTransitionFinished);
}

void Node::onExitTransitionDidStart() {
  forEachChildSnapshot([](Node& c) { c.onExitTransitionDidStart(); }, kNoticeReach);
  notify(NodeEvent::ExitTransitionStarted);
}

void Node::onExit() {
  running_ = false;
  entryFinished_ = false;
  forEachChildSnapshot([](Node& c) { c.onExit(); }, kNoticeReach);
  notify(NodeEvent::Exit);
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  forEachChildSnapshot([](Node& c) { c.cleanup(); }, kTeardownReach);
  notify(NodeEvent::Cleanup);
}

// --- timers and actions

void Node::pauseSubtree() {
  paused_ = true;
  for (auto& child : children_)
    if (child) child->pauseSubtree();
}

void Node::resumeSubtree() {
  paused_ = false;
  for (auto& child : children_)
    if (child) child->resumeSubtree();
}

TimerHandle Node::schedule(Scheduler::Callback callback, const Scheduler::Options& options) {
  return scheduler().schedule(std::move(callback), options, this);
}

TimerHandle Node::scheduleOnce(Scheduler::Callback callback, float delay) {
  return scheduler().once(delay, std::move(callback), this);
}

TimerHandle Node::scheduleUpdate(Scheduler::Callback callback) {
  return scheduler().everyFrame(std::move(callback), this);
}

void Node::unschedule(TimerHandle handle) { scheduler().cancel(handle); }
void Node::unscheduleAll() {
  if (firstTimer_) Scheduler::cancelAllFor(this);
}

Action* Node::runAction(ActionPtr action) { return actionManager().run(this, std::move(action)); }
void Node::stopAction(Action* action) { actionManager().stop(action); }
void Node::stopAllActions() {
  if (firstAction_) actionManager().stopAllFor(this);
}
void Node::stopActionByTag(int tag) { actionManager().stopByTag(this, tag); }
Action* Node::actionByTag(int tag) const { return actionManager().byTag(this, tag); }
std::size_t Node::runningActionCount() const { return actionManager().countFor(this); }

// --- drawing

DrawContext Node::contextFor(const DrawContext& parent) const {
  return DrawContext{parent.world * nodeToParentTransform(), multiply(color_, parent.color),
                     multiplyChannel(opacity_, parent.opacity), parent.grey || drawsSubtreeGrey()};
}

void Node::visit(Renderer& renderer, const DrawContext& parent) {
  if (!visible_) return;
  DrawContext own = contextFor(parent);
  DrawContext forChildren{own.world, cascadeColor_ ? own.color : Color3B::white(),
                          cascadeOpacity_ ? own.opacity : std::uint8_t(255), own.grey};
  const auto& kids = children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(renderer, forChildren);
  draw(renderer, own);
  for (; i < kids.size(); ++i) kids[i]->visit(renderer, forChildren);
}

void Node::draw(Renderer&, const DrawContext&) {}

}  // namespace engine
