#include "engine/render_sdl/TransformedCopy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255 rounded to the nearest, for x up to 255 * 255.
constexpr std::uint32_t divideBy255(std::uint32_t x) {
  const std::uint32_t t = x + 128;
  return (t + (t >> 8)) >> 8;
}

Pixel blendPixel(Pixel s, Pixel d, Color4B m) {
  const std::uint32_t a = divideBy255(alphaOf(s) * m.a);
  const std::uint32_t keep = 255 - a;
  const auto channel = [&](std::uint32_t source, std::uint32_t mod, std::uint32_t under) {
    return divideBy255(divideBy255(source * mod) * a + under * keep);
  };
  return divideBy255(a * 255 + alphaOf(d) * keep) << 24 | channel(redOf(s), m.r, redOf(d)) << 16 |
         channel(greenOf(s), m.g, greenOf(d)) << 8 | channel(blueOf(s), m.b, blueOf(d));
}

#if defined(__SSE2__)
// Lanes of 16 bits divided by 255, rounded: (x + 128) * 257 / 65536 is exact up to 255 * 255.
inline __m128i divideLanesBy255(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Two pixels widened to 16 bits a channel (b, g, r, a, b, g, r, a), blended as blendPixel does;
// without modulation when `modulated` is false (a white, opaque tint changes nothing).
template <bool modulated>
inline __m128i blendWide(__m128i s, __m128i d, __m128i modulation) {
  const __m128i rgbLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  if constexpr (modulated) s = divideLanesBy255(_mm_mullo_epi16(s, modulation));
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  // Colour times its alpha and the alpha times 255, plus the target times what shows through;
  // the sum stays within 255 * 255.
  const __m128i weight = _mm_or_si128(_mm_and_si128(a, rgbLanes), alphaLanes);
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return divideLanesBy255(_mm_add_epi16(_mm_mullo_epi16(s, weight), _mm_mullo_epi16(d, keep)));
}

template <bool modulated>
inline __m128i blendFour(__m128i s, __m128i d, __m128i modulation) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = blendWide<modulated>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), modulation);
  const __m128i high = blendWide<modulated>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), modulation);
  return _mm_packus_epi16(low, high);
}

// Blends four pixels at a time, leaving the rest to the caller; returns how many it did.
template <bool modulated>
int blendFours(Pixel* target, const Pixel* source, int count, Color4B m) {
  const __m128i wide = _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
  const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i alpha = _mm_and_si128(s, alphas);
    // Wholly transparent pixels (around a turned picture, or in its own holes) leave the target;
    // unmodulated opaque ones replace it.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) continue;
    __m128i* at = reinterpret_cast<__m128i*>(target + i);
    if (!modulated && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphas)) == 0xFFFF) {
      _mm_storeu_si128(at, s);
      continue;
    }
    _mm_storeu_si128(at, blendFour<modulated>(s, _mm_loadu_si128(at), wide));
  }
  return i;
}
#endif

// The range of pixel columns [first, last) of a row whose centres may map inside [0, limit)
// along one source axis, where the source coordinate is slope * (x + 0.5) + offset. One column
// more on either side, as rounding may place the edge there; each pixel is checked on its own.
void narrow(float slope, float offset, float limit, int& first, int& last) {
  if (std::fabs(slope) < 1e-9f) {
    if (offset < 0 || offset >= limit) last = first;
    return;
  }
  float from = (0 - offset) / slope, to = (limit - offset) / slope;
  if (!std::isfinite(from) || !std::isfinite(to)) {
    last = first;
    return;
  }
  if (from > to) std::swap(from, to);
  // Bounded first, so that a far edge still fits an int.
  first = std::max(first, static_cast<int>(std::floor(std::clamp(from - 0.5f, -1e6f, 1e6f))) - 1);
  last = std::min(last, static_cast<int>(std::ceil(std::clamp(to - 0.5f, -1e6f, 1e6f))) + 1);
}

}  // namespace

void TransformedCopy::blendRow(Pixel* target, const Pixel* source, int count, Color4B modulation) {
  int i = 0;
#if defined(__SSE2__)
  i = modulation == Color4B{255, 255, 255, 255} ? blendFours<false>(target, source, count, modulation)
                                                : blendFours<true>(target, source, count, modulation);
#endif
  for (; i < count; ++i)
    if (alphaOf(source[i]) != 0) target[i] = blendPixel(source[i], target[i], modulation);
}

void TransformedCopy::draw(Bitmap& target, const PixelBox& clip, const Source& source, const PixelTransform& toTarget,
                           Color4B modulation) {
  if (!source.pixels || source.width <= 0 || source.height <= 0 || modulation.a == 0) return;
  PixelTransform back;
  if (!toTarget.inverse(back)) return;
  // The target pixels the mapped rectangle can touch.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  const float w = static_cast<float>(source.width), h = static_cast<float>(source.height);
  for (const auto& [u, v] : {std::array<float, 2>{0, 0}, {w, 0}, {0, h}, {w, h}}) {
    float x = 0, y = 0;
    toTarget.apply(u, v, x, y);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  const PixelBox reach{static_cast<int>(std::floor(std::max(minX, -1.0f))), static_cast<int>(std::floor(std::max(minY, -1.0f))),
                       static_cast<int>(std::ceil(std::min(maxX, static_cast<float>(target.width) + 1))),
                       static_cast<int>(std::ceil(std::min(maxY, static_cast<float>(target.height) + 1)))};
  const PixelBox area = reach.intersected(clip).intersected({0, 0, target.width, target.height});
  if (area.empty()) return;

  // At its own size, whole pixels off: rows are blended straight from the source.
  if (toTarget.a == 1 && toTarget.d == 1 && toTarget.b == 0 && toTarget.c == 0 && std::floor(toTarget.tx) == toTarget.tx &&
      std::floor(toTarget.ty) == toTarget.ty) {
    const int left = static_cast<int>(toTarget.tx), top = static_cast<int>(toTarget.ty);
    const PixelBox covered = area.intersected({left, top, left + source.width, top + source.height});
    for (int y = covered.y0; y < covered.y1; ++y)
      blendRow(target.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) + covered.x0,
               source.pixels + static_cast<std::size_t>(y - top) * static_cast<std::size_t>(source.stride) + (covered.x0 - left),
               covered.x1 - covered.x0, modulation);
    return;
  }
  thread_local std::vector<Pixel> row;
  const auto rowOf = [&target](int y) { return target.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width); };
  const auto sourceRow = [&source](int v) { return source.pixels + static_cast<std::size_t>(v) * static_cast<std::size_t>(source.stride); };

  if (toTarget.b == 0 && toTarget.c == 0) {
    // Scaled or flipped: every row takes the same source columns, and rows that show the same
    // source row show the same pixels.
    thread_local std::vector<int> columns;
    columns.clear();
    int first = area.x1;
    for (int x = area.x0; x < area.x1; ++x) {
      const double u = static_cast<double>(back.a) * (x + 0.5) + static_cast<double>(back.tx);
      if (!(u >= 0 && u < source.width)) continue;
      if (columns.empty()) first = x;
      columns.push_back(static_cast<int>(u));
    }
    if (columns.empty()) return;
    const int count = static_cast<int>(columns.size());
    row.resize(columns.size());
    int sampled = -1;
    for (int y = area.y0; y < area.y1; ++y) {
      const double v = static_cast<double>(back.d) * (y + 0.5) + static_cast<double>(back.ty);
      if (!(v >= 0 && v < source.height)) continue;
      if (static_cast<int>(v) != sampled) {
        sampled = static_cast<int>(v);
        const Pixel* from = sourceRow(sampled);
        for (int i = 0; i < count; ++i) row[static_cast<std::size_t>(i)] = from[columns[static_cast<std::size_t>(i)]];
      }
      blendRow(rowOf(y) + first, row.data(), count, modulation);
    }
    return;
  }

  // Turned or skewed: the source position steps along each row in fixed point (16 bits of
  // fraction), and each pixel checks its own.
  constexpr double kOne = 65536.0;
  const auto stepU = static_cast<std::int64_t>(std::llround(back.a * kOne));
  const auto stepV = static_cast<std::int64_t>(std::llround(back.b * kOne));
  const auto width = static_cast<std::uint64_t>(source.width), height = static_cast<std::uint64_t>(source.height);
  row.resize(static_cast<std::size_t>(area.x1 - area.x0));
  for (int y = area.y0; y < area.y1; ++y) {
    const double centreY = y + 0.5;
    // u = back.a * x + back.c * y + back.tx, v = back.b * x + back.d * y + back.ty at the centre.
    const double uOffset = back.c * centreY + back.tx, vOffset = back.d * centreY + back.ty;
    int first = area.x0, last = area.x1;
    narrow(back.a, static_cast<float>(uOffset), w, first, last);
    narrow(back.b, static_cast<float>(vOffset), h, first, last);
    first = std::max(first, area.x0);
    last = std::min(last, area.x1);
    if (first >= last) continue;
    const double startU = back.a * (first + 0.5) + uOffset, startV = back.b * (first + 0.5) + vOffset;
    if (!(std::fabs(startU) < 1e9 && std::fabs(startV) < 1e9)) continue;  // a map gone wild: nothing inside
    std::int64_t u = std::llround(startU * kOne);
    std::int64_t v = std::llround(startV * kOne);
    const int count = last - first;
    for (int i = 0; i < count; ++i, u += stepU, v += stepV) {
      const auto column = static_cast<std::uint64_t>(u >> 16), line = static_cast<std::uint64_t>(v >> 16);
      // Outside the rectangle (a negative position wraps to a large one): transparent, which
      // leaves the target as it is.
      row[static_cast<std::size_t>(i)] = column < width && line < height ? sourceRow(static_cast<int>(line))[column] : 0;
    }
    blendRow(rowOf(y) + first, row.data(), count, modulation);
  }
}

}  // namespace engine
