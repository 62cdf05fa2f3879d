#include "engine/ui/WidgetTouch.h"

namespace engine {

// Until the touch dispatch exists, widgets take touches only through their entry points.
std::shared_ptr<void> registerWidgetListener(Widget&, bool) { return nullptr; }
void setWidgetListenerSwallow(const std::shared_ptr<void>&, bool) {}

}  // namespace engine
