/*
 * Reads table rows and writes to nodes for the servant-and-master screens, so that callers need no
 * checks of their own for absent tables or nodes.
 */
#include "app/hero/ServantUi.h"

#include "app/DataCenter/ConfigData.h"
#include "app/hero/ServantServices.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app::ServantUi {

Row configRow(std::string_view table, std::int64_t id) {
  // Looked up on each call, since a later install can replace the pointers.
  const ConfigData* c = ServantServices::current().config;
  return c ? c->row(table, id) : Row();
}

void setLabel(engine::Node* node, const std::string& value) {
  // dynamic_cast gives null both for a null node and for another kind, so one test covers both.
  if (auto* text = dynamic_cast<engine::Text*>(node)) text->setString(value);
}

void setImage(engine::Node* node, const std::string& image) {
  if (auto* view = dynamic_cast<engine::ImageView*>(node)) view->setImage(image);
}

void setShown(engine::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

std::string withNumber(std::string_view prefix, long long value) {
  std::string text(prefix);
  text += std::to_string(value);
  return text;
}

}  // namespace app::ServantUi
