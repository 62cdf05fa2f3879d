#pragma once

#include "app/DataCenter/Table.h"

#include <cstdint>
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
void setLabel(engine::Node* node, const std::string& value);
void setImage(engine::Node* node, const std::string& image);
void setShown(engine::Node* node, bool shown);
// A text followed by a number ("x" and 4000 make "x4000"), the names of numbered nodes among them.
std::string withNumber(std::string_view prefix, long long value);

}  // namespace ServantUi

}  // namespace app
