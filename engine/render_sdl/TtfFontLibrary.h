#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render_sdl/BuiltinGlyphs.h"
#include "engine/render_sdl/GlyphFace.h"

namespace engine {

struct TtfSession;

// Fonts through SDL_ttf. A font name that the file search paths resolve is opened as given;
// any other name (the layouts ask for fonts we do not ship) gets the system's CJK font, so
// Chinese texts always show. Without any usable font file it falls back to the built-in glyphs.
class TtfFontLibrary : public GlyphFaceLibrary {
 public:
  TtfFontLibrary();
  ~TtfFontLibrary() override;
  TtfFontLibrary(const TtfFontLibrary&) = delete;
  TtfFontLibrary& operator=(const TtfFontLibrary&) = delete;

  std::shared_ptr<GlyphFace> face(const std::string& font, float size) override;

  // The system font used for unknown names; empty when none was found.
  const std::string& systemFont() const { return systemFont_; }

  // A file holding CJK glyphs in the usual font folders, else any sans font; empty if none.
  static std::pair<std::string, int> findSystemFont();

 private:
  std::string systemFont_;
  int systemFontIndex_ = 0;
  std::shared_ptr<TtfSession> session_;
  std::map<std::tuple<std::string, int>, std::shared_ptr<GlyphFace>> faces_;
  BuiltinGlyphLibrary builtin_;
};

}  // namespace engine
