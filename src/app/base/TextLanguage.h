#pragma once

namespace app {

// The language the player texts are written in (Traditional Chinese, as in Taiwan), as a font
// configuration tag: the font drawing the texts where the resources hold none is the system's
// for it, whose glyphs are the ones these readers write (體, 這, 說 and 黃 differ from the
// Simplified forms a shared CJK collection also holds).
inline constexpr const char* kTextLanguage = "zh-tw";

}  // namespace app
