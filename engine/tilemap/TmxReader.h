#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/tilemap/TmxData.h"

namespace engine {

using TmxFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// Reads an orthogonal TMX map: tilesets (inline or external .tsx through `readFile`) and tile
// layers in CSV, XML or base64 (plain, zlib or gzip) form. Other layer kinds are skipped. Returns
// nothing and sets `error` on bad input; a layer whose data does not fill it is bad input.
std::optional<TmxMap> readTmx(const std::string& content, const std::string& path, const TmxFileReader& readFile,
                              std::string& error);

}  // namespace engine
