#pragma once

#include "app/roads/SDKCenter.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace app {

// What the client's places need from the running client: the channel bridge's callbacks and
// the re-login of the connection overlay. Both are read when a run builds its services.
struct ClientPlaceHooks {
  std::function<SdkContext()> sdkContext;
  std::function<void()> relogin;
};

// A place whose module is a class the code reaches by its own name (a popup class, a table of
// names, functions over the tables): the run holds a mark of it, and tears down the state the
// module keeps between calls when a later run replaces it.
class StaticModule {
 public:
  explicit StaticModule(std::string_view name, std::function<void()> teardown = {})
      : name_(name), teardown_(std::move(teardown)) {}
  ~StaticModule() {
    if (teardown_) teardown_();
  }
  StaticModule(const StaticModule&) = delete;
  StaticModule& operator=(const StaticModule&) = delete;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::function<void()> teardown_;
};

// Provides every place of the service order that the framework does not build itself, so each
// run of the client's services fills all of them. Replaces what an earlier call provided.
void provideClientPlaces(ClientPlaceHooks hooks);

}  // namespace app
