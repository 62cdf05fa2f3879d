#pragma once
// The client a screen's frame benchmark measures: started against the local server and logged
// in once per program, with the tutorial finished and the log silenced (a frame's log lines
// would be measured otherwise). The first call's setup and account hold for the program. The
// client is shut down at exit before the program's other statics go, which it still uses then
// (it is made after them).
#include "login/ClientDriver.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace benchclient {

inline logintest::ClientDriver& loggedIn(const logintest::ServerSetup& setup = {},
                                         const std::string& account = "bench") {
  static const std::unique_ptr<logintest::ClientDriver> driver = [&] {
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    auto d = std::make_unique<logintest::ClientDriver>(setup);
    d->game().player().info.set_guide(0);
    d->startClient();
    if (!d->logInTo(account)) std::abort();
    d->settle();
    return d;
  }();
  return *driver;
}

}  // namespace benchclient
