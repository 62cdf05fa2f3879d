/*
 * Guards the small node writes of the servant screens with casts and null checks, so callers can
 * pass the result of a lookup straight in. The name builders produce the numbered node names that
 * those lookups need, and the star row uses both together.
 */
#include "app/screens/kit/ServantUi.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/roads/ServantServices.h"
#include "app/screens/kit/KitData.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app::ServantUi {

namespace {

constexpr int kStarMarks = 5;

}  // namespace

Row configRow(std::string_view table, std::int64_t id) {
  // An empty row stands in while no config is set, so callers can test the result instead of the
  // services.
  const ConfigData* c = ServantServices::current().config;
  return c ? c->row(table, id) : Row();
}

void setLabel(engine::Node* node, const std::string& value) {
  // The cast of a null node gives null, so a missing node falls through both branches.
  if (auto* text = dynamic_cast<engine::Text*>(node)) text->setString(value);
  else if (auto* figures = dynamic_cast<engine::AtlasLabel*>(node)) figures->setString(value);
}

void setImage(engine::Node* node, const std::string& image) {
  if (auto* view = dynamic_cast<engine::ImageView*>(node)) view->setImage(image);
}

void setTextColour(engine::Node* node, engine::Color3B colour) {
  if (auto* text = dynamic_cast<engine::Text*>(node)) text->setTextColor(colour);
}

void setShown(engine::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

std::string withNumber(std::string_view prefix, long long value) {
  std::string text(prefix);
  text += std::to_string(value);
  return text;
}

std::string padded(std::string_view prefix, long long value, int width, std::string_view suffix) {
  std::string digits = std::to_string(value);
  // Only short numbers are filled up: with width 2, 3 becomes "03" while 123 stays "123".
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return std::string(prefix) + digits + std::string(suffix);
}

void setStars(engine::Node* row, int star) {
  if (row == nullptr) return;
  // Marks past `star` are hidden as well, so a reused row is right: 3 shows marks 1 to 3 and hides
  // 4 and 5.
  for (int i = 1; i <= kStarMarks; ++i) setShown(findBelow(*row, withNumber("Image_star_", i)), i <= star);
}

}  // namespace app::ServantUi
