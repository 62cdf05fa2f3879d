/*
 * Checks, pixel for pixel, which system face stands in for a font file the search paths do not
 * hold, depending on the text language. fontconfigAnswer asks fontconfig for the expected file and
 * face index, drawnFrom renders a glyph from that face directly through SDL_ttf, and same compares
 * it with the glyph from the running backend's font library. The test skips unless the Traditional
 * and Simplified faces exist and draw differently. It swaps the shared search paths for its cases
 * and puts them back afterwards.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render_sdl/Bitmap.h"
#include "engine/render_sdl/GlyphFace.h"
#include "engine/render_sdl/SdlBackend.h"
#include "engine/render_sdl/SystemFont.h"

namespace {

using engine::Bitmap;
using engine::FontFace;

// The collection the fallback list names first, whose face 3 is the Traditional Chinese one.
constexpr const char* kDebianCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// What fc-match answers for "sans-serif:lang=<language>".
std::optional<FontFace> fontconfigAnswer(const std::string& language) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(("sans-serif:lang=" + language).c_str()));
  if (!pattern) return std::nullopt;
  // Both substitutions have to be applied before FcFontMatch, which expects a pattern already
  // completed with the configuration's rules and the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FontFace> face;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // The file string belongs to the match pattern, so it is copied into the face before the
    // pattern is destroyed. The index stays 0 when the pattern carries none.
    face = FontFace{reinterpret_cast<const char*>(file), index};
  }
  FcPatternDestroy(match);
  return face;
}

// The glyph as SDL_ttf draws it from that face of the file, at 48 px, white on clear.
Bitmap drawnFrom(const FontFace& face, char32_t c) {
  Bitmap bitmap;
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), 48, face.index);
  // A face that cannot be opened gives an empty bitmap, and two empty bitmaps count as the same.
  if (!font) return bitmap;
  if (SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255})) {
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)) {
      bitmap = Bitmap(argb->w, argb->h);
      // The pitch is in bytes and may include padding, so it sets the row step rather than the
      // width: a pitch of 192 steps 48 pixels even if the glyph is 45 wide.
      for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
          bitmap.at(x, y) = static_cast<const engine::Pixel*>(argb->pixels)[y * argb->pitch / 4 + x];
      SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(rendered);
  }
  TTF_CloseFont(font);
  return bitmap;
}

bool same(const Bitmap& a, const Bitmap& b) { return a.width == b.width && a.height == b.height && a.pixels == b.pixels; }

// A font the resources do not hold (the client's SIMHEI.TTF where it is not shipped) is drawn
// with the system's face for the texts' language: 體 and 這 as the Traditional face of the
// configuration draws them, not as the Simplified face of the same collection does.
TEST(TextLanguageFont, TraditionalChineseTextsAreDrawnWithTheTraditionalFace) {
  const auto traditional = fontconfigAnswer("zh-tw");
  const auto simplified = fontconfigAnswer("zh-cn");
  // Fontconfig answers with its nearest match even when no font covers the language, so both
  // queries can name the same face, leaving nothing to tell apart.
  if (!traditional || !simplified || *traditional == *simplified)
    GTEST_SKIP() << "the font configuration gives no Traditional Chinese face apart from a Simplified one";
  ASSERT_EQ(TTF_Init(), 0);
  const char32_t glyphs[] = {U'體', U'這'};
  for (char32_t c : glyphs)
    if (same(drawnFrom(*traditional, c), drawnFrom(*simplified, c))) {
      // GTEST_SKIP returns from the test, so TTF_Init is balanced first.
      TTF_Quit();
      GTEST_SKIP() << "the two faces draw U+" << std::hex << static_cast<unsigned>(c) << " alike";
    }

  struct Case {
    const char* language;
    const char* why;
    bool fromFallbackList;
  };
  const Case cases[] = {
      {"zh-tw", "the configuration's face for the language", false},
      {"", "no language named: the first CJK collection installed", true},
      {"qaa", "no installed face covers the language: the configuration's Latin answer is passed over", true},
  };
  auto& files = engine::FileUtils::shared();
  const auto keptPaths = files.searchPaths();
  TempFolder empty;
  // With an empty folder as the only search path, SIMHEI.TTF cannot come from the resources.
  files.setSearchPaths({empty.path.string() + "/"});
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string("language \"") + test.language + "\": " + test.why);
    // The fallback cases can be compared with the configuration's Traditional face only when it
    // lies in the collection the list tries first.
    if (test.fromFallbackList && traditional->file != kDebianCollection) continue;
    engine::SdlBackend::Desktop desktop;
    desktop.textLanguage = test.language;
    auto backend = engine::SdlBackend::start({true, 64, 64, "fonts"}, desktop);
    // The size has to equal the one in drawnFrom, as the bitmaps are compared exactly.
    auto face = dynamic_cast<engine::GlyphFaceLibrary&>(engine::fontLibrary()).face("SIMHEI.TTF", 48);
    for (char32_t c : glyphs) {
      const Bitmap drawn = face->glyph(c, 0)->bitmap;
      EXPECT_TRUE(same(drawn, drawnFrom(*traditional, c))) << "U+" << std::hex << static_cast<unsigned>(c);
      EXPECT_FALSE(same(drawn, drawnFrom(*simplified, c))) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    face.reset();
    backend->stop();
  }
  files.setSearchPaths(keptPaths);
  TTF_Quit();
  engine::Director::instance().reset();
}

}  // namespace
