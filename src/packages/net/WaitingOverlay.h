#pragma once

#include <functional>

namespace packages::net {

// The kinds of the connection overlay. Every kind but TYPE_CONNECT_ING offers the return to
// login, which restarts the client; TYPE_RECONNECT_RELOGIN also offers a reconnect button.
enum class OverlayType { TYPE_CONNECT_ING, TYPE_RECONNECT_RELOGIN, TYPE_RELOGIN };

// The connection overlay of one connection, drawn by the UI kit. Each connection has its own.
class WaitingOverlay {
 public:
  virtual ~WaitingOverlay() = default;
  // Shows the overlay as `type`, replacing what it showed; `reconnect` is the action of the
  // reconnect button (TYPE_RECONNECT_RELOGIN only).
  virtual void show(OverlayType type, std::function<void()> reconnect) = 0;
  virtual void hide() = 0;
};

// Shows nothing: connections that run without a screen (tools, benchmarks).
class NoOverlay : public WaitingOverlay {
 public:
  void show(OverlayType, std::function<void()>) override {}
  void hide() override {}
};

}  // namespace packages::net
