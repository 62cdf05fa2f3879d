#pragma once

#include "engine/scene/Action.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Node;

// One running action; the live entries of a node are chained through the node.
struct ActionEntry : PoolAllocated {
  Node* target = nullptr;
  ActionPtr action;
  bool dead = false;
  std::size_t slot = 0;  // its place in the manager's list
  ActionEntry* previous = nullptr;
  ActionEntry* next = nullptr;
};

// Owns running actions and steps them in the order they were started. An action runs only while
// its node is active (in a running scene, not paused); it is dropped when the node is cleaned up
// or destroyed. Actions started during a step begin on the next frame; stopping is immediate, and
// a stopped action is destroyed at once (at the end of the step when stopped during one), so an
// Action* is valid only until its action stops.
// Each node's live actions are also chained through the node, so stopping or dropping a node's
// actions costs only those actions: tearing down a scene is linear in its nodes and actions.
class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager() { clear(); }  // nodes that outlive the manager keep no links into it
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the node and returns it (owned by the manager).
  Action* run(Node* target, ActionPtr action);

  void stop(Action* action);
  void stopAllFor(const Node* target);
  // Drops the node's actions without calling stop (the node is being destroyed).
  void dropAllFor(const Node* target);
  void stopByTag(const Node* target, int tag);
  Action* byTag(const Node* target, int tag) const;
  std::size_t countFor(const Node* target) const;
  // The node's running actions in start order, for reading (valid until one of them stops).
  std::vector<const Action*> actionsOf(const Node* target) const;
  // Every live action with its node, in start order, those of inactive nodes included (valid
  // until one of them stops).
  std::vector<std::pair<const Node*, const Action*>> liveActions() const;
  // Drops everything without calling stop (reset between tests, end of the director).
  void clear();

  void tick(float dt);
  // Whether a live action would step on the next tick (its node in a running scene).
  bool hasRunning() const;

 private:
  using Entry = ActionEntry;
  void link(Entry& entry);
  void unlink(Entry& entry);
  // Marks the entry dead and takes it off its target's chain; stop() is called when `stop`.
  void retire(Entry& entry, bool stop);
  void finish(Entry& entry) { retire(entry, true); }
  Entry* firstOf(const Node* target) const;
  void sweep();

  // Start order, the order of stepping. An entry retired outside a step is destroyed at once and
  // leaves an empty place, so the sweep after a scene switch never reads the thousands it lost.
  std::vector<std::unique_ptr<Entry>> entries_;
  bool ticking_ = false;
  bool needsSweep_ = false;
};

// The action manager the director drives.
ActionManager& actionManager();

}  // namespace engine
