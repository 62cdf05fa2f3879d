// The engine's demo: shows a small scene for a fixed number of frames, in a window when a
// display is there, else headless, and writes the last frame as a PNG when asked.
//
//   engine-demo [--screenshot PATH] [--frames N] [--headless]

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/demo/DemoScene.h"
#include "engine/director/Director.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/render_sdl/WindowInput.h"

namespace {

// The defaults hold for options not given; an empty path means no screenshot.
struct Arguments {
  std::string screenshot;
  int frames = 120;
  bool headless = false;
};

// False with what was wrong in `bad`.
bool parse(int argc, char** argv, Arguments& out, std::string& bad) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The message is prepared before the argument is judged, so it means something only when parse
    // returns false. The missing-value case must come first: it keeps argv[i + 1] from being read
    // when --frames is the last argument.
    bad = (arg == "--screenshot" || arg == "--frames") && i + 1 == argc ? arg + " needs a value"
          : arg == "--frames" ? "bad number for --frames: " + std::string(argv[i + 1]) + " (1 to 1000000)"
                              : "unknown option " + arg;
    if (arg == "--screenshot" && i + 1 < argc) {
      out.screenshot = argv[++i];
    } else if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      const long frames = std::strtol(argv[++i], &end, 10);
      // The end check rejects "12x"; an empty value parses as 0 and fails the lower bound, and a
      // number too large for long is capped by strtol and fails the upper one.
      if (*end != '\0' || frames < 1 || frames > 1000000) return false;
      out.frames = static_cast<int>(frames);
    } else if (arg == "--headless") {
      out.headless = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  constexpr const char* kUsage = "usage: engine-demo [--screenshot PATH] [--frames N] [--headless] [--help] [--version]\n";
  // Help and version are looked for before parsing, so they win even beside arguments that parse
  // would reject.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kUsage << "\nShows the engine's demo scene for N frames (120 by default), in a window when a display\n"
                             "is there, and writes the last frame as a PNG with --screenshot.\n";
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "engine-demo " << PET_VERSION << '\n';
      return 0;
    }
  }
  std::string bad;
  if (!parse(argc, argv, args, bad)) {
    std::cerr << "engine-demo: " << bad << '\n' << kUsage;
    return 2;
  }
  auto backend = engine::SdlBackend::start({args.headless, 1024, 640, "engine demo"});
  engine::Director& director = engine::Director::instance();
  auto scene = demo::makeDemoScene();
  if (!scene) return 1;
  director.runWithScene(scene);

  // A fixed step ties the animation to the frame count, not the clock: 120 frames are two seconds
  // of scene time.
  constexpr float kFrame = 1.0f / 60.0f;
  for (int frame = 0; frame < args.frames; ++frame) {
    // Stopping early leaves the loop only, so a requested screenshot is still written.
    if (!backend->pollEvents(engine::forwardToEngine)) break;
    director.tick(kFrame);
    // Only a window needs pacing; headless frames run as fast as they can.
    if (backend->hasWindow()) SDL_Delay(16);
  }

  int status = 0;
  if (!args.screenshot.empty()) {
    if (backend->saveScreenshot(args.screenshot)) std::cout << "screenshot written to " << args.screenshot << "\n";
    else status = 1;
  }
  // The director lets go of its scenes and its renderer while the backend is still up, so this
  // must come before stop.
  director.reset();
  backend->stop();
  return status;
}
