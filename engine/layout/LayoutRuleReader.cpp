/*
 * Turns a node's "layout" object into a LayoutRule; keys that are absent leave the rule's
 * defaults. Both axes share readPin, which gets each axis's own words for its low and high edge
 * and lists them in the error for an unknown word.
 */
#include "engine/layout/LayoutRuleReader.h"

#include "engine/layout/JsonFields.h"

namespace engine {
namespace {

EdgePin readPin(const JsonFields& f, LayoutKey key, std::string_view start, std::string_view end) {
  const auto value = f.text(key);
  if (!value) return EdgePin::None;
  if (*value == start) return EdgePin::Start;
  if (*value == end) return EdgePin::End;
  if (*value == "center") return EdgePin::Center;
  if (*value == "none") return EdgePin::None;
  f.fail(key, "\"" + std::string(start) + "\", \"" + std::string(end) + "\", \"center\" or \"none\"");
}

}  // namespace

LayoutRule readLayoutRule(JsonValue json, const std::string& where) {
  const LayoutPlace place(where);
  return readLayoutRule(json, place);
}

LayoutRule readLayoutRule(JsonValue json, const LayoutPlace& place) {
  const JsonFields f(json, place);
  LayoutRule rule;
  if (auto size = f.optionalPair("percentSize")) {
    rule.percentWidth = size->first;
    rule.percentHeight = size->second;
  }
  if (auto position = f.optionalPair("percentPosition")) {
    rule.percentX = position->first;
    rule.percentY = position->second;
  }
  if (auto stretch = f.text("stretch")) {
    if (*stretch != "width" && *stretch != "height" && *stretch != "both") f.fail("stretch", "\"width\", \"height\" or \"both\"");
    // Each flag is tested against the other axis's word, so "both" sets the two of them. This
    // relies on the check above having turned away other words.
    rule.stretchWidth = *stretch != "height";
    rule.stretchHeight = *stretch != "width";
  }
  rule.horizontal = readPin(f, "horizontal", "left", "right");
  rule.vertical = readPin(f, "vertical", "bottom", "top");
  if (const auto margin = f.object("margin")) {
    const LayoutPlace marginPlace(place, "margin");
    const JsonFields m(*margin, marginPlace);
    // Margins count only along an axis that is pinned or stretched; a percent or plain position
    // ignores them.
    rule.marginLeft = m.number("left").value_or(0.0f);
    rule.marginRight = m.number("right").value_or(0.0f);
    rule.marginTop = m.number("top").value_or(0.0f);
    rule.marginBottom = m.number("bottom").value_or(0.0f);
  }
  return rule;
}

}  // namespace engine
