// Layout files: any text builds a node tree or is refused with a message; a nested layout
// resolves to the same text, so self-inclusion and deep nesting are tried as well.
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/TimelinePlayer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogLevel(engine::LogLevel::None);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::LayoutLoader loader([&text](const std::string&) -> std::optional<std::string> { return text; });
  loader.setCacheEnabled(false);
  engine::LoadedLayout layout = loader.loadFromText(text, "fuzz");
  if (!layout.ok()) return 0;
  for (const auto& [name, node] : layout.names) (void)layout.node(name);
  if (layout.timeline) {
    // Plays the whole timeline once, with its frame events.
    layout.timeline->gotoFrameAndPlay(0, false);
    for (int step = 0; step < 8 && layout.timeline->isPlaying(); ++step) layout.timeline->update(0.25f);
  }
  return 0;
}
