#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace app {

// Where the kit's cells, bars and notice popups lead: scenes, navigation and the popups of other
// features. The client start fills it; an empty hook does nothing, so a missing feature never
// stops a popup from closing.
struct KitRoutes {
  std::function<void(std::string_view scene)> enterScene;
  std::function<void(int navigationId)> directlyGoto;  // after the feature's open check
  std::function<void()> showProfile;                   // the player profile popup
  std::function<void(int activeType)> sendDailyActivityMsg;
  std::function<void()> showRecharge;                  // a new recharge popup
  std::function<void()> addEnergy;                     // the energy "+" road of the bag
  std::function<void()> addVigor;                      // the vigor "+" road of the bag
  std::function<void()> useNewDan;                     // the bag scene uses the new-player gift
  std::function<bool()> isIos;                         // the downloaded switch of iOS builds
  std::function<std::string()> platformName;           // "windows" on Windows builds
  std::function<bool()> developerBuild;                // debug level above the shipped one
  // The item information popup a cell opens when tapped (kind as the cell was built with).
  std::function<void(std::int64_t itemId, int kind)> showItemInfo;
};

KitRoutes& kitRoutes();

// Shortcuts over the routes; each is safe when its hook is empty.
void kitEnterScene(std::string_view scene);
void kitDirectlyGoto(int navigationId);
void kitShowItemInfo(std::int64_t itemId, int kind);
bool kitIsIos();
// The fight-power gain toast for what the lineup gained since it was last recorded.
void kitShowPowerGain();

}  // namespace app
