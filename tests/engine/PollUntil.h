#pragma once

#include <chrono>
#include <thread>

// Calls `source.poll()` until `done()` holds or five seconds have passed, for tests that wait on
// real sockets. Returns whether `done()` held.
template <typename Source, typename Done>
bool pollUntil(Source& source, Done done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    source.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}
