#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace app {

class ConfigData;
class DyTollgate;

// What the earlier stage screens share: the stage records and tables of the running client,
// the picture clipped by a mask sprite of the layout, a pet model standing in a node and the
// red point of a button. Every helper does nothing when its node or service is missing.
namespace older_stage_kit {

DyTollgate* tollgate();
const ConfigData* config();
std::int64_t playerEnergy();
// The texts of the stage screens ("tollgate") and of the daily stages ("daily_tollgate").
const std::string& tollgateText(std::string_view key);
const std::string& dailyTollgateText(std::string_view key);

// Puts `pictureName` inside a clipping node shaped by `maskName` (which leaves the layout;
// mask pixels with alpha above 0.1 show the picture) and shows `image` in it.
void clipPicture(UiMap& map, std::string_view pictureName, std::string_view maskName, const std::string& image);
// Empties `holder` and, for a model id other than 0, stands that model in it playing "stand".
void standModel(engine::Node* holder, int modelId);
// A red point at the top right corner of `target`, made once; returns it.
engine::Node* redPoint(engine::Node& target);
// Cells lose their layout root's size when they are made; this gives it back and centres the
// cell on `centre`.
void centreCell(UiMap& cell, engine::Vec2 centre, engine::Size size);
// Starts an ordinary battle on `stage` with the saved lineup (no story: these stages have none).
void startBattle(int stage);
// The earlier design's battle entry: the lineup editor opens on `opener` with the lineup the
// device cache remembers; its confirmation stores the lineup in the cache and runs `fight`.
// Without the editor in the client the battle starts at once. A confirmation that `mayFight`
// turns down (it says why itself) neither stores the lineup nor fights.
void throughLineupEditor(engine::Node& opener, std::function<void()> fight, std::function<bool()> mayFight = {});
void setShown(UiMap& map, std::string_view name, bool visible);
void setLabel(UiMap& map, std::string_view name, const std::string& value);
// The static pet's name, "" without a row.
std::string petName(std::int64_t staticId);

}  // namespace older_stage_kit
}  // namespace app
