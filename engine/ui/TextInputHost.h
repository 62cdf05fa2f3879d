#pragma once

#include <memory>

#include "engine/base/Rect.h"

namespace engine {

// The platform's text input, as the text fields see it: a phone's on-screen keyboard, or a
// desktop window's keyboard and input method. The field that attaches asks for it to start,
// with the rectangle it covers (design points, so an input method can put its candidates beside
// it), and asks for it to stop when it detaches. A backend installs one while it runs; without
// one the fields still take text handed to them directly.
class TextInputHost {
 public:
  virtual ~TextInputHost() = default;
  virtual void startTextInput(const Rect& fieldInDesignPoints) = 0;
  virtual void stopTextInput() = 0;
};

// The installed host, or null.
TextInputHost* textInputHost();
// Installs a host (null removes it).
void setTextInputHost(std::shared_ptr<TextInputHost> host);

}  // namespace engine
