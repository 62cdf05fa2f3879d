/*
 * Climbs to the outermost place, which alone holds ready text, then appends one step per level on
 * the way back down.
 */
#include "engine/layout/LayoutPlace.h"

namespace engine {

std::string LayoutPlace::text() const {
  if (!parent_) return text_;
  if (member_) return parent_->text() + "." + member_;
  std::string out = parent_->text() + "/";
  std::string_view name;
  simdjson::dom::element value;
  if (child_.is_object() && !child_["name"].get(value) && !value.get_string().get(name)) {
    out += name;
  } else {
    out += "children[" + std::to_string(index_) + "]";
  }
  return out;
}

}  // namespace engine
