#pragma once

#include <memory>

namespace engine {

class Widget;

// Connects a widget to the touch dispatch: the returned registration lasts as long as it is
// held. The widget's touchBegan/Moved/Ended/Cancelled receive the touch in world points.
std::shared_ptr<void> registerWidgetListener(Widget& widget, bool swallow);
void setWidgetListenerSwallow(const std::shared_ptr<void>& registration, bool swallow);

}  // namespace engine
