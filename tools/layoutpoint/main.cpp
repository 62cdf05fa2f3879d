// Where nodes of a layout lie in the client's window, for whoever drives the window from outside
// (the window play-through taps there):
//
//   layout-point [--resources DIR] [--window WxH] [--cell] [--popup | --at X,Y] [--box] LAYOUT NODE...
//
// The layout is built as the client builds a screen's layout: its pieces drawn over the whole
// design area made to span the screen's width, its root sized to the visible screen, the layout
// pass run, a "Node_center" moved to the middle of the screen, and the home's side columns put at
// the screen's edges as the home screen puts them (with --cell
// as a part is built: as the file has it, neither sized nor laid out); the root
// stands at the visible area's corner, with --popup at its middle (as a popup layer puts it),
// or with --at at that point of the visible area (design points from its bottom-left corner, as
// a screen that places a part itself puts it).
// For each node (a name, or "Parent/Child" for a name that is not unique) one line "x y": the
// middle of its box in window pixels, y down from the top; with --box one line "x y w h": the
// box's top-left corner and its size in window pixels.

#include "datafolders/DataFolders.h"
#include "engine/base/Log.h"
#include "engine/director/ScreenLayout.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutRule.h"
#include "engine/layout/WideBackgrounds.h"
#include "engine/platform/FileUtils.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/scene/Node.h"

#include "app/screens/Home/HomeColumns.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string resources;  // empty: the package found from the program's place
  int width = 1024;
  int height = 640;
  bool popup = false;
  bool cell = false;
  bool box = false;  // the box rather than its middle
  std::optional<engine::Vec2> at;
  std::string layout;
  std::vector<std::string> nodes;
};

// The home screen's layout: its screen moves its side columns to the screen's edges.
constexpr const char* kHomeLayout = "MainUIView";

constexpr const char* kUsage =
    "usage: layout-point [--resources DIR] [--window WxH] [--cell] [--popup | --at X,Y] [--box] LAYOUT NODE...\n"
    "       layout-point --help | --version\n";

// False with what was wrong in `bad`.
bool parse(int argc, char** argv, Options& options, std::string& bad) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    bad = "bad value for " + arg + ": " + (i + 1 < argc ? argv[i + 1] : "");
    if ((arg == "--resources" || arg == "--window" || arg == "--at") && i + 1 == argc) {
      bad = arg + " needs a value";
      return false;
    }
    if (arg == "--resources" && i + 1 < argc) {
      options.resources = argv[++i];
    } else if (arg == "--window" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width < 1 ||
          options.height < 1)
        return false;
    } else if (arg == "--box") {
      options.box = true;
    } else if (arg == "--cell") {
      options.cell = true;
    } else if (arg == "--popup") {
      options.popup = true;
    } else if (arg == "--at" && i + 1 < argc) {
      float x = 0, y = 0;
      if (std::sscanf(argv[++i], "%f,%f", &x, &y) != 2) return false;
      options.at = engine::Vec2{x, y};
    } else if (arg.rfind("--", 0) == 0) {
      bad = "unknown option " + arg;
      return false;
    } else if (options.layout.empty()) {
      options.layout = arg;
    } else {
      options.nodes.push_back(arg);
    }
  }
  bad = "a layout and at least one node are needed";
  return !options.layout.empty() && !options.nodes.empty();
}

// "A/B/C": C below B below A, each found depth first.
engine::Node* findPath(engine::Node& root, const std::string& path) {
  engine::Node* node = &root;
  std::size_t start = 0;
  while (node != nullptr && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    node = node->name() == name && node == &root ? node : node->findByName(name);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return node;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage
                << "\nPrints where the nodes of a packaged layout stand in the window (x y of the middle, or of the\n"
                   "box with --box), as the client lays the layout out; the play-through taps there.\n";
      return 0;
    }
    if (arg == "--version") {
      std::cout << "layout-point " << PET_VERSION << '\n';
      return 0;
    }
  }
  std::string bad;
  if (!parse(argc, argv, options, bad)) {
    std::cerr << "layout-point: " << bad << '\n' << kUsage;
    return 2;
  }
  // The package beside the program (the checkout of its build tree), and the pictures its build drew.
  const auto folders = datafolders::DataFolders::ofThisProgram();
  if (options.resources.empty()) {
    if (!folders.found()) {
      std::cerr << "layout-point: no packaged files beside the program (looked in " << folders.whereLooked()
                << "); name the folder with --resources\n";
      return 1;
    }
    options.resources = folders.roots().front().string();
  }
  if (std::error_code error; !std::filesystem::is_directory(options.resources, error)) {
    std::cerr << "layout-point: cannot read the resources folder " << options.resources << ": "
              << (error ? error.message() : std::string("no such folder")) << '\n';
    return 1;
  }
  // Only errors: the output is read by scripts.
  engine::setLogLevel(engine::LogLevel::Error);
  auto& files = engine::FileUtils::shared();
  files.setResourceRoot(options.resources);
  std::vector<std::string> searched = {"", "res/", "res/designer", "res/data"};
  for (std::size_t i = 1; i < folders.roots().size(); ++i) searched.push_back(folders.roots()[i].string() + "/res/");
  files.setSearchPaths(searched);
  // The fonts and the picture sizes the client measures its widgets with.
  auto backend = engine::SdlBackend::start({true, options.width, options.height, "layout-point"});
  const engine::ScreenLayout screen =
      engine::ScreenLayout::forFrame({static_cast<float>(options.width), static_cast<float>(options.height)});

  engine::LayoutLoader loader([&files](const std::string& name) { return files.readFile("layouts/" + name + ".json"); });
  engine::LoadedLayout layout = loader.load(options.layout);
  if (!layout.ok()) {
    std::cerr << "layout " << options.layout << ": " << layout.error << "\n";
    return 1;
  }
  engine::Node& root = *layout.root;
  const engine::Vec2 middle =
      screen.visibleOrigin + engine::Vec2{screen.visibleSize.width / 2, screen.visibleSize.height / 2};
  if (!options.cell) {
    engine::spanWideBackgrounds(root);
    root.setContentSize(screen.visibleSize);
    engine::applyLayout(root);
    if (auto* center = root.findByName("Node_center")) center->setPosition(center->parent()->convertToNodeSpace(middle));
    if (options.layout == kHomeLayout) app::home::placeHomeColumns(root, screen.visibleSize.width);
  }
  root.setPosition(options.at ? screen.visibleOrigin + *options.at : options.popup ? middle : screen.visibleOrigin);

  int status = 0;
  for (const auto& path : options.nodes) {
    engine::Node* node = findPath(root, path);
    if (node == nullptr) {
      std::cerr << "layout " << options.layout << " has no node " << path << "\n";
      status = 1;
      continue;
    }
    const engine::Size size = node->contentSize();
    if (options.box) {
      const engine::Vec2 topLeft = screen.designToFrame(node->convertToWorldSpace({0, size.height}));
      const engine::Vec2 bottomRight = screen.designToFrame(node->convertToWorldSpace({size.width, 0}));
      std::cout << std::lround(topLeft.x) << " " << std::lround(topLeft.y) << " "
                << std::lround(bottomRight.x - topLeft.x) << " " << std::lround(bottomRight.y - topLeft.y) << "\n";
      continue;
    }
    const engine::Vec2 pixel = screen.designToFrame(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    std::cout << std::lround(pixel.x) << " " << std::lround(pixel.y) << "\n";
  }
  if (backend) backend->stop();
  return status;
}
