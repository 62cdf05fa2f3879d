#include "engine/render_sdl/SystemFont.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace engine {
namespace {

struct PatternRelease {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

bool isFontFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".ttf" || extension == ".ttc" || extension == ".otf";
}

// Where fontconfig is missing or says nothing useful: the collections Debian's CJK font packages
// install, with the face of each that draws Traditional Chinese, then whatever lies in the font
// folders.
FontFace installedFont() {
  const FontFace preferred[] = {
      {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3},
      {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 3},
      {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
  };
  std::error_code error;
  for (const FontFace& face : preferred)
    if (std::filesystem::is_regular_file(face.file, error)) return face;
  std::string anyCjk, anySans;
  for (std::filesystem::recursive_directory_iterator it("/usr/share/fonts", error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error) || !isFontFile(it->path())) continue;
    const std::string name = it->path().filename().string();
    if (anyCjk.empty() && name.find("CJK") != std::string::npos) anyCjk = it->path().string();
    if (anySans.empty() && name.find("Sans") != std::string::npos) anySans = it->path().string();
  }
  return {anyCjk.empty() ? anySans : anyCjk, 0};
}

}  // namespace

std::optional<FontFace> configuredSansFace(const std::string& language) {
  if (language.empty() || !FcInit()) return std::nullopt;
  const auto* tag = reinterpret_cast<const FcChar8*>(language.c_str());
  Pattern wanted(FcPatternCreate());
  if (!wanted) return std::nullopt;
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddString(wanted.get(), FC_LANG, tag);
  // Glyphs are drawn at any size: bitmap fonts do not serve.
  FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
  if (!found || result != FcResultMatch) return std::nullopt;
  FcLangSet* languages = nullptr;
  FcChar8* file = nullptr;
  FcBool outline = FcFalse;
  int index = 0;
  if (FcPatternGetLangSet(found.get(), FC_LANG, 0, &languages) != FcResultMatch ||
      FcLangSetHasLang(languages, tag) == FcLangDifferentLang)
    return std::nullopt;
  if (FcPatternGetBool(found.get(), FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) return std::nullopt;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file || !*file) return std::nullopt;
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
  // The upper half of the index names an instance of a variable font; the face is the lower half.
  return FontFace{reinterpret_cast<const char*>(file), index & 0xFFFF};
}

FontFace findSystemFont(const std::string& language) {
  if (auto configured = configuredSansFace(language)) return *configured;
  return installedFont();
}

}  // namespace engine
