/*
 * Loads layouts by name and finishes them for their use: scene layouts are fitted to the screen
 * and then styled, cells are styled and then given a widget as root, and the third kind is
 * returned as loaded. All go through `load`, which turns from a refused download to the packaged
 * copy and, failing that, to an empty node.
 */
#include "app/screens/kit/UiBuilder.h"

#include "app/screens/kit/NodeTools.h"
#include "app/screens/kit/ScreenFit.h"

#include "app/base/PackagedFiles.h"

#include "engine/base/Log.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace app {

namespace {

std::string layoutFile(const std::string& name) { return "layouts/" + name + ".json"; }

PackagedFiles packagedFiles() {
  const engine::FileUtils& files = engine::FileUtils::shared();
  return PackagedFiles(files, downloadRootOf(files));
}

}  // namespace

// Both loaders use the same file names and differ in where they read: the first through the shared
// file search, the second through the package's files. The package view is made anew at each read.
UiBuilder::UiBuilder()
    : loader_(std::make_unique<engine::LayoutLoader>(
          [](const std::string& name) { return engine::FileUtils::shared().readFile(layoutFile(name)); })),
      packagedLoader_(std::make_unique<engine::LayoutLoader>(
          [](const std::string& name) { return packagedFiles().files().readFile(layoutFile(name)); })) {}

UiBuilder::~UiBuilder() = default;

UiBuilder& UiBuilder::shared() {
  static UiBuilder builder;
  return builder;
}

UiMap UiBuilder::load(const std::string& layoutName) {
  engine::LoadedLayout layout = loader_->load(layoutName);
  // A downloaded layout the client refuses gives way to the package's copy, so that a bad
  // update never leaves a screen without its controls.
  if (!layout.ok() && packagedFiles().isDownloaded(layoutFile(layoutName))) {
    engine::logError("layout " + layoutName + ": the downloaded " + layoutFile(layoutName) +
                     " is refused, the packaged copy is used: " + layout.error);
    layout = packagedLoader_->load(layoutName);
  }
  if (!layout.ok()) {
    // After a fallback this is the packaged copy's error; otherwise it is that of the first load.
    engine::logError("layout " + layoutName + ": " + layout.error);
    // Callers use `map.root()` without a check, so a failed load still has to give a node.
    auto placeholder = engine::Node::create();
    placeholder->setName(layoutName);
    return UiMap(placeholder, nullptr);
  }
  return UiMap(layout.root, layout.timeline, std::move(layout.names));
}

UiMap UiBuilder::createSceneNode(const std::string& layoutName) {
  engine::logDebug("layout " + layoutName);
  UiMap map = load(layoutName);
  fitToScreen(*map.root(), map.find("Node_center"));
  setAllTextOutLine(*map.root());
  return map;
}

UiMap UiBuilder::createCellNode(const std::string& layoutName) {
  UiMap map = load(layoutName);
  setAllTextOutLine(*map.root());
  changeRootNodeToWidget(map);
  return map;
}

UiMap UiBuilder::createNoneOutLineNode(const std::string& layoutName) { return load(layoutName); }

void UiBuilder::clearCache() {
  loader_->clearCache();
  packagedLoader_->clearCache();
}

UiMap createMap(engine::NodePtr root) {
  // The timeline is fetched before `root` is moved from. The map gets no name table, so its
  // lookups walk the tree.
  auto timeline = root ? engine::timelineOf(*root) : nullptr;
  return UiMap(std::move(root), std::move(timeline));
}

std::shared_ptr<engine::Widget> changeNodeToWidget(engine::Node& node) {
  auto widget = engine::makeDesigned<engine::Widget>();
  // The list is copied because `changeParent` takes children away from the node while the loop
  // runs.
  const std::vector<engine::NodePtr> children = node.children();
  for (const auto& child : children) changeParent(child, *widget);
  // A node without a parent only gives up its children. The node's name, position and size are not
  // copied to the widget here.
  if (engine::Node* parent = node.parent()) {
    parent->addChild(widget);
    node.removeFromParent();
  }
  return widget;
}

void changeRootNodeToWidget(UiMap& cellMap) {
  // This refers to the map's own pointer, so `setRoot` comes last, after everything needed from
  // the old root has been read.
  const auto& oldRoot = cellMap.root();
  auto timeline = engine::timelineOf(*oldRoot);
  auto widget = changeNodeToWidget(*oldRoot);
  if (timeline) {
    // The timeline was attached to the old root; it must drive the widget and be found through it,
    // or the cell's animations would stay with the emptied node.
    timeline->setDrivingNode(*widget);
    engine::setTimelineOf(*widget, timeline);
  }
  cellMap.setRoot(widget);
}

}  // namespace app
