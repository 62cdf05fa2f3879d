// The client: starts the platform, runs the start-up sequence and the frame loop.
//
//   petclient [--resources DIR] [--writable DIR] [--settings FILE] [--headless]
//             [--frames N] [--screenshot PATH] [--autoplay ACCOUNT]

#include "app/application/Startup/ClientRuntime.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

bool parse(int argc, char** argv, app::ClientOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--resources" && hasValue) {
      options.resourceRoot = argv[++i];
    } else if (arg == "--writable" && hasValue) {
      options.writablePath = argv[++i];
    } else if (arg == "--settings" && hasValue) {
      options.settingsFile = argv[++i];
    } else if (arg == "--autoplay" && hasValue) {
      options.autoplayAccount = argv[++i];
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshot = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      char* end = nullptr;
      const long frames = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || frames < 1 || frames > 100000000) return false;
      options.frames = static_cast<int>(frames);
    } else if (arg == "--headless") {
      options.headless = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  app::ClientOptions options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: petclient [--resources DIR] [--writable DIR] [--settings FILE] [--headless] [--frames N]"
                 " [--screenshot PATH] [--autoplay ACCOUNT]\n";
    return 2;
  }
  app::ClientRuntime client(options);
  return client.run();
}
