#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render_sdl/BuiltinGlyphs.h"
#include "engine/render_sdl/GlyphFace.h"

namespace engine {

struct TtfSession;
class SharedFontFile;
class TtfOpenFont;

// Fonts through SDL_ttf. A font name that the file search paths resolve is opened as given;
// any other name (the layouts ask for fonts we do not ship) gets the system's font for the
// language of the texts (findSystemFont), so that they show, drawn as their readers write them.
// Without any usable font file it falls back to the built-in glyphs.
// What a name resolved to is remembered: every text layout asks for its face, and searching the
// folders for a name costs a file lookup per folder. The memory goes when the search list or
// the resource root changes, and on forgetResolvedNames (the director's purge, after an update
// may have brought new files).
class TtfFontLibrary : public GlyphFaceLibrary {
 public:
  // `textLanguage`: the texts' language as a font configuration tag ("zh-tw"); empty: none named.
  explicit TtfFontLibrary(const std::string& textLanguage = {});
  ~TtfFontLibrary() override;
  TtfFontLibrary(const TtfFontLibrary&) = delete;
  TtfFontLibrary& operator=(const TtfFontLibrary&) = delete;

  std::shared_ptr<GlyphFace> face(const std::string& font, float size) override;
  void forgetResolvedNames();

  // The system font used for unknown names; empty when none was found.
  const std::string& systemFont() const { return systemFont_; }

 private:
  std::string systemFont_;
  int systemFontIndex_ = 0;
  std::shared_ptr<TtfSession> session_;
  // The font file and face index of a name; an empty path where the search finds nothing.
  const std::pair<std::string, int>& resolve(const std::string& font);

  std::map<std::tuple<std::string, int>, std::shared_ptr<GlyphFace>> faces_;
  // Each face of a font file opened once, for every size and outline (by path and face index).
  std::map<std::pair<std::string, int>, std::shared_ptr<TtfOpenFont>> fonts_;
  // Each font file read once, for every face of every size and outline.
  std::map<std::string, std::shared_ptr<SharedFontFile>> files_;
  std::map<std::string, std::pair<std::string, int>> resolved_;
  std::vector<std::string> resolvedPaths_;
  std::string resolvedRoot_;
  BuiltinGlyphLibrary builtin_;
};

}  // namespace engine
