#include "engine/render_sdl/TtfFontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render_sdl/SharedFontFile.h"

namespace engine {
// SDL_ttf counts its starts; each session is one start, ended when the last font opened under it
// is closed, so no font outlives the library it was read with.
struct TtfSession {
  TtfSession() : ready(TTF_Init() == 0) {}
  ~TtfSession() {
    if (ready) TTF_Quit();
  }
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;
  bool ready;
};

namespace {

// One TTF_Font per outline width: changing the outline of an open font drops its glyph cache.
// Every one of them reads the font file through the same shared file.
class TtfGlyphFace : public GlyphFace {
 public:
  TtfGlyphFace(std::shared_ptr<TtfSession> session, std::shared_ptr<SharedFontFile> file, int index, int size)
      : session_(std::move(session)), file_(std::move(file)), index_(index), size_(size) {
    plain_ = font(0);
  }
  ~TtfGlyphFace() override {
    for (auto& [outline, font] : fonts_) TTF_CloseFont(font);
  }
  TtfGlyphFace(const TtfGlyphFace&) = delete;
  TtfGlyphFace& operator=(const TtfGlyphFace&) = delete;

  bool valid() const { return plain_ != nullptr; }

  float advance(char32_t c) const override {
    if (c < 0x20) return 0.0f;
    int minX, maxX, minY, maxY, advance = 0;
    if (TTF_GlyphMetrics32(plain_, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance) != 0) return 0.0f;
    return static_cast<float>(advance);
  }
  float lineHeight() const override { return static_cast<float>(TTF_FontHeight(plain_)); }
  float ascent() const override { return static_cast<float>(TTF_FontAscent(plain_)); }

  const GlyphImage* glyph(char32_t c, int outline) override {
    const auto key = std::make_pair(c, outline);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    GlyphImage& image = glyphs_[key];
    TTF_Font* face = font(outline);
    if (!face || c < 0x20) return &image;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (!rendered) return &image;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return &image;
    image.bitmap = Bitmap(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const Pixel*>(static_cast<const char*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
      std::copy(row, row + argb->w, &image.bitmap.at(0, y));
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    image.left = -outline;
    image.top = -outline;
    return &image;
  }

 private:
  TTF_Font* font(int outline) {
    if (auto it = fonts_.find(outline); it != fonts_.end()) return it->second;
    SDL_RWops* stream = file_ ? file_->stream() : nullptr;
    TTF_Font* opened = stream ? TTF_OpenFontIndexRW(stream, 1, size_, index_) : nullptr;
    if (opened && outline > 0) TTF_SetFontOutline(opened, outline);
    fonts_[outline] = opened;
    return opened;
  }

  std::shared_ptr<TtfSession> session_;  // first member: released after the fonts are closed
  std::shared_ptr<SharedFontFile> file_;  // after the session, before the fonts: outlives them
  int index_;
  int size_;
  TTF_Font* plain_ = nullptr;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::pair<char32_t, int>, GlyphImage> glyphs_;
};

bool isFontFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".ttf" || extension == ".ttc" || extension == ".otf";
}

}  // namespace

std::pair<std::string, int> TtfFontLibrary::findSystemFont() {
  // Index 2 of the Noto CJK collection is its Simplified Chinese face.
  const std::pair<const char*, int> preferred[] = {
      {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
      {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 2},
      {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
  };
  std::error_code error;
  for (const auto& [path, index] : preferred)
    if (std::filesystem::is_regular_file(path, error)) return {path, index};
  std::string anyCjk, anySans;
  for (std::filesystem::recursive_directory_iterator it("/usr/share/fonts", error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error) || !isFontFile(it->path())) continue;
    const std::string name = it->path().filename().string();
    if (anyCjk.empty() && name.find("CJK") != std::string::npos) anyCjk = it->path().string();
    if (anySans.empty() && name.find("Sans") != std::string::npos) anySans = it->path().string();
  }
  if (!anyCjk.empty()) return {anyCjk, 0};
  return {anySans, 0};
}

TtfFontLibrary::TtfFontLibrary() {
  session_ = std::make_shared<TtfSession>();
  if (!session_->ready) {
    logOnce(LogLevel::Warning, "ttf-init", std::string("no font support (") + TTF_GetError() + "); built-in glyphs are drawn");
    return;
  }
  std::tie(systemFont_, systemFontIndex_) = findSystemFont();
  if (systemFont_.empty()) logOnce(LogLevel::Warning, "ttf-system-font", "no system font found; built-in glyphs are drawn");
}

TtfFontLibrary::~TtfFontLibrary() = default;

std::shared_ptr<GlyphFace> TtfFontLibrary::face(const std::string& font, float size) {
  const int points = std::max(1, static_cast<int>(std::lround(size)));
  const auto& [path, index] = resolve(font);
  if (!session_->ready || path.empty()) return builtin_.face(font, size);
  auto& face = faces_[{path, points}];
  if (!face) {
    auto& file = files_[path];
    if (!file) file = SharedFontFile::open(path);
    auto opened = std::make_shared<TtfGlyphFace>(session_, file, index, points);
    if (opened->valid()) {
      face = opened;
    } else {
      logOnce(LogLevel::Warning, "font:" + path, "font \"" + path + "\" cannot be opened; built-in glyphs are drawn");
      face = builtin_.face(font, size);
    }
  }
  return face;
}

const std::pair<std::string, int>& TtfFontLibrary::resolve(const std::string& font) {
  const FileUtils& files = FileUtils::shared();
  if (files.searchPaths() != resolvedPaths_ || files.resourceRoot() != resolvedRoot_) {
    forgetResolvedNames();
    resolvedPaths_ = files.searchPaths();
    resolvedRoot_ = files.resourceRoot();
  }
  auto found = resolved_.find(font);
  if (found != resolved_.end()) return found->second;
  std::pair<std::string, int> file{font.empty() ? std::string() : files.fullPath(font), 0};
  if (file.first.empty()) file = {systemFont_, systemFontIndex_};
  return resolved_.emplace(font, std::move(file)).first->second;
}

void TtfFontLibrary::forgetResolvedNames() {
  resolved_.clear();
  // The file lookup remembers names too: a font that came into a folder already searched (an
  // update's file) is found from now on.
  FileUtils::shared().forgetFoundNames();
}

}  // namespace engine
