/*
 * Parses TMX text into a TmxMap or gives back one error message. The map's attributes come first,
 * then the tilesets, embedded or from their own files, then the layers, whose cells are decoded
 * from XML elements, CSV or base64 and checked against the tilesets. Helpers report trouble by
 * throwing through fail(), and readTmx turns that into its error string, so a BadMap never reaches
 * the caller.
 */
#include "engine/tilemap/TmxReader.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

// Keeps a hostile file from asking for gigabytes of cells.
constexpr long long kMaxCells = 1 << 24;

// A type of its own, so that readTmx catches only faults of the map; other exceptions, such as a
// failed allocation, pass through.
struct BadMap : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& what) { throw BadMap(what); }

// Keeps the trailing slash, so a name can be appended directly: "maps/a.tmx" gives "maps/". A path
// without a slash gives an empty folder, which leaves names unchanged.
std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An empty name stays empty instead of turning into the bare folder path.
std::string relativeTo(const std::string& folder, const std::string& name) {
  return name.empty() || name.front() == '/' ? name : folder + name;
}

int positiveAttribute(const pugi::xml_node& node, const char* name) {
  // A missing or non-numeric attribute reads as 0 and so fails like a zero or negative one.
  const int value = node.attribute(name).as_int(0);
  if (value <= 0) fail(std::string("<") + node.name() + "> needs a positive \"" + name + "\"");
  return value;
}

// The value comes from the "value" attribute, or from the element's text when there is none. A
// repeated name keeps its last value.
std::map<std::string, std::string> readProperties(const pugi::xml_node& node) {
  std::map<std::string, std::string> out;
  for (const pugi::xml_node& p : node.child("properties").children("property"))
    out[p.attribute("name").as_string()] = p.attribute("value").as_string(p.text().as_string());
  return out;
}

std::string decodeBase64(const char* text) {
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (const char* c = text; *c; ++c) {
    int value;
    if (*c >= 'A' && *c <= 'Z') value = *c - 'A';
    else if (*c >= 'a' && *c <= 'z') value = *c - 'a' + 26;
    else if (*c >= '0' && *c <= '9') value = *c - '0' + 52;
    else if (*c == '+') value = 62;
    else if (*c == '/') value = 63;
    else if (*c == '=' || std::strchr(" \t\r\n", *c)) continue;
    else fail("layer data is not base64");
    // Each character brings 6 bits, and a byte leaves as soon as 8 are waiting. "AQ==" gives 0 and
    // 16, twelve bits in all: the top eight make byte 1 and the last four are dropped, so the
    // padding needs no handling.
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return out;
}

// The output buffer has its final size from the start. Data that would unpack to more can't reach
// the end of its stream and fails, so a small file can't claim more memory than its layer's cells
// need.
std::string inflate(const std::string& packed, bool gzip, size_t expected) {
  std::string out(expected, '\0');
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header instead of its own.
  if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) fail("cannot start decompression");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // The global qualifier is needed: a plain call would find this function, not zlib's. One call is
  // enough, as all the input and all the room for output are there.
  const int result = ::inflate(&stream, Z_FINISH);
  const size_t produced = out.size() - stream.avail_out;
  // Released before the check below, because fail() throws and would skip it.
  inflateEnd(&stream);
  if (result != Z_STREAM_END || produced != expected) fail("compressed layer data does not fill the layer");
  return out;
}

std::vector<std::uint32_t> gidsFromBytes(const std::string& bytes) {
  std::vector<std::uint32_t> gids(bytes.size() / 4);
  for (size_t i = 0; i < gids.size(); ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
    // Little-endian whatever the host's byte order. The top byte is widened to unsigned before its
    // shift because flip flags reach the sign bit: 05 00 00 80 becomes 0x80000005, tile 5 flipped
    // horizontally.
    gids[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  }
  return gids;
}

std::vector<std::uint32_t> gidsFromCsv(const char* text) {
  std::vector<std::uint32_t> gids;
  const char* c = text;
  // Separators are skipped in runs, so line ends and a trailing comma add no cells: "1,2,\n3,"
  // gives three numbers.
  while (*c) {
    while (*c && std::strchr(" \t\r\n,", *c)) ++c;
    if (!*c) break;
    char* end = nullptr;
    const unsigned long value = std::strtoul(c, &end, 10);
    // No digits read means the scan would never move on, so it must stop here. Flip flags make
    // large values normal: 2147483649 is tile 1 flipped horizontally.
    if (end == c || value > 0xFFFFFFFFul) fail("layer data holds a bad tile number");
    gids.push_back(static_cast<std::uint32_t>(value));
    c = end;
  }
  return gids;
}

// Whatever the encoding, the result holds exactly `cells` numbers. A layer without a data element
// reads as no tiles and fails on that count.
std::vector<std::uint32_t> readLayerData(const pugi::xml_node& data, size_t cells) {
  const std::string encoding = data.attribute("encoding").as_string();
  const std::string compression = data.attribute("compression").as_string();
  std::vector<std::uint32_t> gids;
  if (encoding.empty()) {
    for (const pugi::xml_node& tile : data.children("tile")) gids.push_back(tile.attribute("gid").as_uint(0));
  } else if (encoding == "csv") {
    gids = gidsFromCsv(data.text().as_string());
  } else if (encoding == "base64") {
    std::string bytes = decodeBase64(data.text().as_string());
    if (compression == "zlib" || compression == "gzip") bytes = inflate(bytes, compression == "gzip", cells * 4);
    else if (!compression.empty()) fail("layer compression \"" + compression + "\" is not supported");
    gids = gidsFromBytes(bytes);
  } else {
    fail("layer encoding \"" + encoding + "\" is not supported");
  }
  // gidAt and TileMapLayer index by row and column without looking at the array's size, so they
  // depend on this check.
  if (gids.size() != cells)
    fail("layer data has " + std::to_string(gids.size()) + " tiles for " + std::to_string(cells) + " cells");
  return gids;
}

// `folder` must be that of the file holding this element, since the image path is relative to it.
// firstGid is left alone: the caller has set it.
void readTilesetBody(const pugi::xml_node& node, const std::string& folder, TmxTileset& set) {
  set.name = node.attribute("name").as_string();
  set.tileWidth = positiveAttribute(node, "tilewidth");
  set.tileHeight = positiveAttribute(node, "tileheight");
  set.spacing = node.attribute("spacing").as_int(0);
  set.margin = node.attribute("margin").as_int(0);
  set.tileCount = node.attribute("tilecount").as_int(0);
  const pugi::xml_node image = node.child("image");
  if (!image) fail("tileset \"" + set.name + "\" has no image");
  set.image = relativeTo(folder, image.attribute("source").as_string());
  set.imageWidth = image.attribute("width").as_int(0);
  set.imageHeight = image.attribute("height").as_int(0);
  set.columns = node.attribute("columns").as_int(0);
  // The last column has no spacing after it, so one spacing is added before dividing: a 136-pixel
  // sheet with margin 1, spacing 2 and 32-pixel tiles gives 136 / 34 = 4 columns. Without an image
  // width the count stays as read.
  if (set.columns <= 0 && set.imageWidth > 0)
    set.columns = std::max(1, (set.imageWidth - 2 * set.margin + set.spacing) / (set.tileWidth + set.spacing));
}

TmxTileset readTileset(const pugi::xml_node& node, const std::string& folder, const TmxFileReader& readFile) {
  TmxTileset set;
  // Taken from the map's own element even when the rest is in another file, because the numbering
  // belongs to the map.
  set.firstGid = node.attribute("firstgid").as_uint(0);
  if (set.firstGid == 0) fail("a tileset needs a positive \"firstgid\"");
  const std::string source = node.attribute("source").as_string();
  if (source.empty()) {
    readTilesetBody(node, folder, set);
    return set;
  }
  const std::string path = relativeTo(folder, source);
  // Without a reader function an external tileset counts as not found.
  const auto content = readFile ? readFile(path) : std::nullopt;
  if (!content) fail("tileset file \"" + path + "\" not found");
  pugi::xml_document document;
  if (!document.load_string(content->c_str())) fail("tileset file \"" + path + "\" is not XML");
  // Paths now start from the tileset file: for "maps/a.tmx" using "sets/b.tsx", the image "b.png"
  // becomes "maps/sets/b.png". A file without a <tileset> root fails on its missing tile width.
  readTilesetBody(document.child("tileset"), folderOf(path), set);
  return set;
}

}  // namespace

// On failure returns nullopt with `error` set to the path and the reason; on success `error` is
// left untouched.
std::optional<TmxMap> readTmx(const std::string& content, const std::string& path, const TmxFileReader& readFile,
                              std::string& error) {
  try {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(content.c_str());
    if (!parsed) fail(std::string("not XML (") + parsed.description() + ")");
    const pugi::xml_node root = document.child("map");
    if (!root) fail("no <map> element");
    TmxMap map;
    map.orientation = root.attribute("orientation").as_string("orthogonal");
    if (map.orientation != "orthogonal") fail("orientation \"" + map.orientation + "\" is not supported");
    map.width = positiveAttribute(root, "width");
    map.height = positiveAttribute(root, "height");
    map.tileWidth = positiveAttribute(root, "tilewidth");
    map.tileHeight = positiveAttribute(root, "tileheight");
    map.properties = readProperties(root);
    const std::string folder = folderOf(path);
    for (const pugi::xml_node& node : root.children("tileset")) map.tilesets.push_back(readTileset(node, folder, readFile));
    // tilesetFor needs this order, and the layer check below already calls it, so the sort must
    // come before the layers are read.
    std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                     [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
    for (const pugi::xml_node& node : root.children("layer")) {
      TmxLayer layer;
      layer.name = node.attribute("name").as_string();
      layer.width = positiveAttribute(node, "width");
      layer.height = positiveAttribute(node, "height");
      // Multiplied as long long, since 65536 * 65536 overflows an int. Checked before the data is
      // read, because the cell count sets the size of the decompression buffer.
      if (static_cast<long long>(layer.width) * layer.height > kMaxCells) fail("layer \"" + layer.name + "\" is too large");
      layer.visible = node.attribute("visible").as_int(1) != 0;
      layer.opacity = node.attribute("opacity").as_float(1.0f);
      layer.properties = readProperties(node);
      try {
        layer.gids = readLayerData(node.child("data"), static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height));
      } catch (const BadMap& e) {
        // Thrown again with the layer's name in front; the outer handler then adds the path.
        fail("layer \"" + layer.name + "\": " + e.what());
      }
      // From here on each non-empty cell has a tileset. Flags without a tile number count as
      // empty.
      for (std::uint32_t gid : layer.gids)
        if ((gid & kTileGidMask) != 0 && !map.tilesetFor(gid))
          fail("layer \"" + layer.name + "\" uses tile " + std::to_string(gid & kTileGidMask) + " of no tileset");
      map.layers.push_back(std::move(layer));
    }
    return map;
  } catch (const BadMap& e) {
    error = path + ": " + e.what();
  }
  return std::nullopt;
}

}  // namespace engine
