#include "engine/render_sdl/TtfFontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render_sdl/SharedFontFile.h"
#include "engine/render_sdl/SystemFont.h"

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

// One open font of a file and face index, shared by every size and outline drawn from it: an
// open face of a large collection holds several megabytes (its tables, its charset, its shaper's
// copy of the layout tables), so one per size and outline came to hundreds over a long play.
// The size and outline are set before each use; SDL_ttf drops its own glyph cache when they
// change, which costs little as the faces keep every glyph and advance they were asked for.
class TtfOpenFont {
 public:
  TtfOpenFont(std::shared_ptr<TtfSession> session, std::shared_ptr<SharedFontFile> file, int index)
      : session_(std::move(session)), file_(std::move(file)) {
    SDL_RWops* stream = file_ ? file_->stream() : nullptr;
    font_ = stream ? TTF_OpenFontIndexRW(stream, 1, kOpeningSize, index) : nullptr;
    size_ = kOpeningSize;
  }
  ~TtfOpenFont() {
    if (font_) TTF_CloseFont(font_);
  }
  TtfOpenFont(const TtfOpenFont&) = delete;
  TtfOpenFont& operator=(const TtfOpenFont&) = delete;

  bool valid() const { return font_ != nullptr; }

  // The font at `size` points with `outline` pixels of outline; none when it cannot be set.
  TTF_Font* at(int size, int outline) {
    if (!font_) return nullptr;
    if (size != size_) {
      if (TTF_SetFontSize(font_, size) != 0) return nullptr;
      size_ = size;
    }
    if (outline != outline_) {
      TTF_SetFontOutline(font_, outline);
      outline_ = outline;
    }
    return font_;
  }

 private:
  static constexpr int kOpeningSize = 12;
  std::shared_ptr<TtfSession> session_;   // first member: released after the font is closed
  std::shared_ptr<SharedFontFile> file_;  // outlives the font, which reads through it
  TTF_Font* font_ = nullptr;
  int size_ = 0;
  int outline_ = 0;
};

namespace {

// One size of an open font. Its glyphs (per outline width) and advances are kept: the open
// font is shared with every other size, so asking it again would mean setting its size again.
class TtfGlyphFace : public GlyphFace {
 public:
  TtfGlyphFace(std::shared_ptr<TtfOpenFont> font, int size) : font_(std::move(font)), size_(size) {
    if (TTF_Font* plain = font_->at(size_, 0)) {
      valid_ = true;
      lineHeight_ = static_cast<float>(TTF_FontHeight(plain));
      ascent_ = static_cast<float>(TTF_FontAscent(plain));
    }
  }

  bool valid() const { return valid_; }

  float advance(char32_t c) const override {
    if (c < 0x20) return 0.0f;
    if (auto it = advances_.find(c); it != advances_.end()) return it->second;
    float& kept = advances_[c];
    int minX, maxX, minY, maxY, advance = 0;
    TTF_Font* plain = font_->at(size_, 0);
    if (plain && TTF_GlyphMetrics32(plain, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &advance) == 0)
      kept = static_cast<float>(advance);
    return kept;
  }
  float lineHeight() const override { return lineHeight_; }
  float ascent() const override { return ascent_; }

  const GlyphImage* glyph(char32_t c, int outline) override {
    const auto key = std::make_pair(c, outline);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    GlyphImage& image = glyphs_[key];
    TTF_Font* face = c < 0x20 ? nullptr : font_->at(size_, outline);
    if (!face) return &image;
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
  std::shared_ptr<TtfOpenFont> font_;
  int size_;
  bool valid_ = false;
  float lineHeight_ = 0;
  float ascent_ = 0;
  mutable std::unordered_map<char32_t, float> advances_;
  std::map<std::pair<char32_t, int>, GlyphImage> glyphs_;
};

}  // namespace

TtfFontLibrary::TtfFontLibrary(const std::string& textLanguage) {
  session_ = std::make_shared<TtfSession>();
  if (!session_->ready) {
    logOnce(LogLevel::Warning, "ttf-init", std::string("no font support (") + TTF_GetError() + "); built-in glyphs are drawn");
    return;
  }
  const FontFace system = findSystemFont(textLanguage);
  systemFont_ = system.file;
  systemFontIndex_ = system.index;
  if (systemFont_.empty()) logOnce(LogLevel::Warning, "ttf-system-font", "no system font found; built-in glyphs are drawn");
}

TtfFontLibrary::~TtfFontLibrary() = default;

std::shared_ptr<GlyphFace> TtfFontLibrary::face(const std::string& font, float size) {
  const int points = std::max(1, static_cast<int>(std::lround(size)));
  const auto& [path, index] = resolve(font);
  if (!session_->ready || path.empty()) return builtin_.face(font, size);
  auto& face = faces_[{path, points}];
  if (!face) {
    auto& open = fonts_[{path, index}];
    if (!open) {
      auto& file = files_[path];
      if (!file) file = SharedFontFile::open(path);
      open = std::make_shared<TtfOpenFont>(session_, file, index);
    }
    auto opened = std::make_shared<TtfGlyphFace>(open, points);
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
