#pragma once

// What a screen has still to do on its own before it shows what a player then sees: the one-shot
// timers of its nodes that have not fired and the actions of its nodes that end by themselves and
// have not ended (a screen that builds its rows on timers a frame apart, a panel that slides in, a
// reveal that waits a moment before its call).
//
// Not counted: what loops (repeating timers and actions go on for as long as the screen shows),
// what cannot move on (nodes outside the running scene or paused, scaled work while the time scale
// is 0), and waits longer than the caller's horizon: a delay of minutes or hours is the game's own
// calendar (the war's start, the next midnight, a title put away a minute later), which a test that
// needs it waits for itself.
#include "engine/action/Composites.h"
#include "engine/action/FiniteTimeAction.h"
#include "engine/director/Director.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace screenwork {

// The node's place in its scene, as "Scene/Layer/…/Node" ("?" for a node without a name).
inline std::string pathOf(const engine::Node& node) {
  std::string path = node.name().empty() ? "?" : node.name();
  for (const engine::Node* up = node.parent(); up != nullptr; up = up->parent())
    path = (up->name().empty() ? "?" : up->name()) + "/" + path;
  return path;
}

inline std::string kindOf(const engine::Action& action) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(action).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(action).name();
}

// An action repeated a number of times ends by itself: its whole length is its duration, held to
// the horizon as any other.
inline bool loops(const engine::Action& action) { return dynamic_cast<const engine::RepeatForever*>(&action) != nullptr; }

// The layer of the running scene (a child of the scene) the node lies in; null outside it.
inline const engine::Node* layerOf(const engine::Node& node, const engine::Scene& scene) {
  const engine::Node* layer = &node;
  while (layer->parent() != nullptr && layer->parent() != &scene) layer = layer->parent();
  return layer->parent() == &scene ? layer : nullptr;
}

struct Filter {
  // Waits longer than this (seconds of game time) are not counted.
  double horizon = 0;
  // Nodes whose work is not counted: what a picture is taken to show while it moves (a toast), or
  // work that never ends while the screen shows (a walk that chains on itself). Called with each
  // node of the running scene that has work left.
  std::function<bool(const engine::Node& node)> skippedNode = [](const engine::Node&) { return false; };
};

// The first piece of work the running scene still has to run, named with its node; empty when
// none is left.
inline std::string stillToRun(const Filter& filter) {
  const engine::Scene* scene = engine::Director::instance().runningScene();
  if (scene == nullptr) return {};
  const bool frozen = engine::scheduler().timeScale() <= 0;
  const auto counts = [&](const engine::Node* node) {
    if (node == nullptr || !node->isActive()) return false;
    return layerOf(*node, *scene) != nullptr && !filter.skippedNode(*node);
  };
  for (const engine::Scheduler::TimerState& timer : engine::scheduler().liveTimers()) {
    if (timer.callsLeft == engine::Scheduler::kForever || timer.wait > filter.horizon || (timer.scaled && frozen) ||
        !counts(timer.target))
      continue;
    char due[40];
    std::snprintf(due, sizeof due, " due in %.3f s", timer.secondsToNext);
    return "a timer of " + pathOf(*timer.target) + due;
  }
  // Actions step on the scaled time.
  if (frozen) return {};
  for (const auto& [node, action] : engine::Director::instance().actions().liveActions()) {
    const auto* finite = dynamic_cast<const engine::FiniteTimeAction*>(action);
    if (loops(*action) || action->isDone() || (finite != nullptr && finite->duration() > filter.horizon) || !counts(node))
      continue;
    return kindOf(*action) + " on " + pathOf(*node);
  }
  return {};
}

}  // namespace screenwork
