#pragma once

#include "engine/scene/TimerHandle.h"

#include <functional>
#include <vector>

namespace packages::net {
class NetEngine;
}

namespace app {

// At the server's midnight the client asks the server again for the day's records it does not
// reset itself, with the requests that first fetched them, and tells once every answer is in.
// The link pairs replies with requests by count, so the answers are in when it awaits none and
// holds nothing queued for a link that is down. A new day while the last one's answers are
// still out asks again and tells once.
class ServerDayRefresh {
 public:
  using Ask = std::function<void()>;

  explicit ServerDayRefresh(packages::net::NetEngine& net) : net_(net) {}
  ~ServerDayRefresh();
  ServerDayRefresh(const ServerDayRefresh&) = delete;
  ServerDayRefresh& operator=(const ServerDayRefresh&) = delete;

  void run(const std::vector<Ask>& asks, std::function<void()> answered);
  void stop();
  bool waiting() const { return static_cast<bool>(watch_); }

 private:
  bool answersIn() const;

  packages::net::NetEngine& net_;
  std::function<void()> answered_;
  engine::TimerHandle watch_{};
};

}  // namespace app
