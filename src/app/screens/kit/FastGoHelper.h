#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace app {

class DyDataManager;
class ConfigData;

// What a navigation id opens in one of the dispatchers.
struct NavTarget {
  enum class Kind { None, Scene, Popup, Request, Shop };
  Kind kind = Kind::None;
  std::string_view name;  // scene or popup name; empty for requests and shops
  int arg = 0;            // the shop group, the popup's first argument, the request's page
  bool hasArg = false;
};

// One row of the dispatch table: the target of each dispatcher (`directlyGotoEx` uses `go`, the column of `Goto`).
struct NavRow {
  int id = 0;
  NavTarget go;
  NavTarget direct;
  NavTarget open;
};

// The dispatch table by navigation id; null for an id without any entry.
const NavRow* navRow(int id);

// Turns navigation ids into the scene, popup, shop or request that opens the feature, and keeps
// the one jump record the opened screen reads while it is being created (the scene switch
// creates the target inside the call). One object for the client's whole run; the client start
// installs its services and effects. A target that is not registered yet is reported once and
// nothing opens, as for an id without an entry.
class FastGoHelper {
 public:
  struct Effects {
    // Enters the named scene; false when no such view is registered.
    std::function<bool(std::string_view scene)> enterScene;
    // Adds a new popup of that name to the running scene; false when none is registered.
    std::function<bool(std::string_view popup, std::optional<int> arg)> showPopup;
    // The server request that opens a feature (friends, activities, leagues, sparring).
    std::function<void(int navigationId, std::optional<int> data)> request;
    std::function<void(int shopGroup)> openShop;
    std::function<void(const std::string& text)> toast;
    // The locked-feature text for an open level, before the feature's own text.
    std::function<std::string(int level)> lockedText;
    // A player text by its group and key.
    std::function<std::string(std::string_view group, std::string_view key)> text;
    // The player's association (0: none).
    std::function<std::int64_t()> guildId;
  };

  static FastGoHelper& shared();

  void install(DyDataManager* data, Effects effects);
  // Back to the state at start: the record is forgotten (the client restarts).
  void reset();

  // The four dispatchers; see the contract table of each in the navigation notes of the header.
  void Goto(int type, std::optional<int> startType = std::nullopt, std::optional<int> data = std::nullopt);
  void directlyGotoEx(int type, std::optional<int> data = std::nullopt);
  void directlyGoto(int type, std::optional<int> data = std::nullopt);
  void OpenScene(int type, std::optional<int> data = std::nullopt);

  void goBackTo();
  void clearRecord();
  void clearRecordEx();
  bool isGoto() const { return nCurGotoType != 0; }
  bool isDirectlyGotoType() const { return isDirectlyGoto; }

  // Resumes the tutorial after login or naming: steps 1 to 9 become 127, then the `jump` of the
  // step's row opens, or the home screen when the step has no row. When the step's screen does
  // not open (locked or not built), the home screen opens with the local step set to 0; the saved
  // step on the server stays.
  // True when a screen opened.
  bool guideGotoScene();

  // The association's gate: below its open level a toast, outside an association the join
  // window on the running scene; true for a member, who may enter the association's home.
  bool checkGuild();

  // The jump record.
  int nCurGotoType = 0;
  std::optional<int> nCurData;
  std::optional<int> nCurstartpoint = 0;  // 0: no return path; empty: recorded without a source
  int nDirectlyGotoType = 0;
  bool isDirectlyGoto = false;
  int nShopid = 0;  // kept by clearRecord

 private:
  // False (after the toast) when the player is below the feature's open level.
  bool levelAllows(int type) const;
  void open(const NavTarget& target, int type, std::optional<int> data);
  void enter(std::string_view scene);
  void reportMissing(std::string_view what);

  DyDataManager* data_ = nullptr;
  Effects effects_;
  std::set<std::string, std::less<>> reported_;
  bool opened_ = false;  // whether the last target opened
};

}  // namespace app
