#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace app {

class MyApp;

// Base of the full-screen views: made with the application object and the view's name, shown
// in a new scene named after it. Subclasses build themselves in onCreate.
class SceneView : public engine::Node {
 public:
  SceneView(MyApp& app, std::string viewName) : app_(app), viewName_(std::move(viewName)) { setName(viewName_); }

  virtual void onCreate() {}

  MyApp& app() const { return app_; }
  const std::string& viewName() const { return viewName_; }

 private:
  MyApp& app_;
  std::string viewName_;
};

}  // namespace app
