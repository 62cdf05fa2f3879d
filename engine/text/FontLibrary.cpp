/*
 * Holds the one installed font library, starting with the built-in one, made on first use.
 */
#include "engine/text/BuiltinFont.h"
#include "engine/text/FontMetrics.h"

namespace engine {
namespace {

std::shared_ptr<FontLibrary>& current() {
  static std::shared_ptr<FontLibrary> library = std::make_shared<BuiltinFontLibrary>();
  return library;
}

}  // namespace

// The reference is valid only while this library stays installed or a holder from
// sharedFontLibrary() keeps it.
FontLibrary& fontLibrary() { return *current(); }
std::shared_ptr<FontLibrary> sharedFontLibrary() { return current(); }

void setFontLibrary(std::shared_ptr<FontLibrary> library) {
  current() = library ? std::move(library) : std::make_shared<BuiltinFontLibrary>();
}

}  // namespace engine
