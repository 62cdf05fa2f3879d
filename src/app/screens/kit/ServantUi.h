#pragma once

#include "app/records/DataCenter/Table.h"

#include "engine/base/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace app {

// Small writes the servant-and-master screens make on their nodes, each doing nothing for a
// missing node or one of another kind, and the table rows they read (empty before the tables).
namespace ServantUi {

Row configRow(std::string_view table, std::int64_t id);
// A text or a figures label.
void setLabel(engine::Node* node, const std::string& value);
void setImage(engine::Node* node, const std::string& image);
void setShown(engine::Node* node, bool shown);
void setTextColour(engine::Node* node, engine::Color3B colour);
// A text followed by a number ("x" and 4000 make "x4000"), the names of numbered nodes among them.
std::string withNumber(std::string_view prefix, long long value);
// A numbered node name with the number zero-padded to `width` digits ("Image_progress_", 3, 2
// make "Image_progress_03"), followed by `suffix`.
std::string padded(std::string_view prefix, long long value, int width, std::string_view suffix);
// Shows the first `star` of the star marks Image_star_1 to Image_star_5 below a star row.
void setStars(engine::Node* row, int star);
// The servant card pictures show through their mask's pixels more opaque than a tenth.
constexpr float kCardMaskAlpha = 0.1f;

}  // namespace ServantUi

}  // namespace app
