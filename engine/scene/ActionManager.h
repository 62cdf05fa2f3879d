#pragma once

#include "engine/scene/Action.h"

#include <cstddef>
#include <vector>

namespace engine {

class Node;

// Owns running actions and steps them in the order they were started. An action runs only while
// its node is active (in a running scene, not paused); it is dropped when the node is cleaned up
// or destroyed. Actions started during a step begin on the next frame; stopping is immediate.
class ActionManager {
 public:
  ActionManager() = default;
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
  // Drops everything without calling stop (reset between tests, end of the director).
  void clear();

  void tick(float dt);

 private:
  struct Entry {
    Node* target = nullptr;
    ActionPtr action;
    bool dead = false;
  };
  void finish(Entry& entry);
  void sweep();

  std::vector<Entry> entries_;
  bool ticking_ = false;
  bool needsSweep_ = false;
};

// The action manager the director drives.
ActionManager& actionManager();

}  // namespace engine
