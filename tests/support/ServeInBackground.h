#pragma once

#include <httplib.h>

#include <chrono>
#include <thread>

namespace testsupport {

// Runs a bound server's accept loop on its own thread and returns once it runs. A stop() that
// came before the loop started would be lost and join() would wait for ever.
inline std::thread serveInBackground(httplib::Server& server) {
  std::thread thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return thread;
}

}  // namespace testsupport
