#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One walk of the chapter map's avatar: a polyline on the background (pixels, origin at its
// bottom-left corner, y upwards), the seconds of each segment and the facing codes: the first
// while standing on the first point, one per segment, the last while standing on the last point.
struct MapPathPoint {
  int x = 0;
  int y = 0;
  bool operator==(const MapPathPoint&) const = default;
};

enum class MapFacing { Side = 1, Up = 2, Down = 3 };

struct MapPathEntry {
  std::vector<MapPathPoint> arr;
  std::vector<double> times;
  std::vector<int> direction;

  const MapPathPoint& first() const { return arr.front(); }
  const MapPathPoint& last() const { return arr.back(); }
};

// The walking paths drawn for one chapter background ("TollgateMapMovePoint<N>"). Keys are
// stage numbers (the walk to stage x), x.1 (stage x to its chest) and x.2 (the chest on to
// stage x + 1); they are kept in tenths so that a key formed as 3 - 0.8 finds 2.2.
class MapPathTable {
 public:
  // The table from its data file text. Nothing, with the reason in `error`, when the text is not
  // a table: a key that is not a number with at most one decimal, an entry without its three
  // lists, fewer than two points, or lists whose lengths do not fit together.
  static std::optional<MapPathTable> parse(std::string_view text, std::string* error);

  // The file of a background's table below the data folders.
  static std::string fileName(int tableNumber);

  // Rounds a key to one decimal, as the walker compares them.
  static int tenthsOf(double key);

  // The entry of a key; null when the table has none.
  const MapPathEntry* find(double key) const;
  const MapPathEntry* findTenths(int tenths) const;

  const std::map<int, MapPathEntry>& entries() const { return entries_; }
  // Whole keys 1..N; N is the highest whole key.
  int stageCount() const;

 private:
  std::map<int, MapPathEntry> entries_;
};

// Where the avatar stands on the current chapter and which way it faces.
struct MapAvatarPlacement {
  MapPathPoint point;
  int facing = 0;
};

// The avatar on a chapter with `won` stages won: on the entry point of key 1 facing its first
// code when none is won, else on the last point of key `won` facing the first code of the next
// key (the stage still to play). Nothing when the table lacks those keys, which is also the case
// of a finished chapter: it shows no avatar.
std::optional<MapAvatarPlacement> avatarPlacement(const MapPathTable& table, int won);

// The background's horizontal offset that keeps a point in view: the 1800-pixel background in a
// 1200-pixel view scrolls only between 0 and -600.
int mapScrollOffsetFor(int x);

}  // namespace app
