#pragma once

#include <optional>
#include <string>

namespace engine {

// One face of a font file: collections (.ttc) hold several, told apart by their index.
struct FontFace {
  std::string file;
  int index = 0;

  bool operator==(const FontFace&) const = default;
};

// The face the system's font configuration gives for sans-serif text in `language` (a tag such
// as "zh-tw"), when that face covers the language. The configuration always answers with some
// face, a Latin one where nothing better is installed: such an answer is no answer.
std::optional<FontFace> configuredSansFace(const std::string& language);

// The face unknown font names are drawn with: the configured one for `language`, else the first
// CJK collection of the usual folders (its Traditional Chinese face), else any CJK or sans file
// under /usr/share/fonts. An empty file where none is found.
FontFace findSystemFont(const std::string& language);

}  // namespace engine
