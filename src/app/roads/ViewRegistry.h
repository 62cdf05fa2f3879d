/*
 * Maps a view's name to the function that builds it; both `add` forms fill the map, `has` and
 * `create` only read it.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace app {

class MyApp;
class SceneView;

// Views by name, as `enterScene` looks them up. Each view registers a factory once.
class ViewRegistry {
 public:
  using Factory = std::function<std::shared_ptr<SceneView>(MyApp&, const std::string& name)>;

  static ViewRegistry& shared();

  // Adding a name again replaces its earlier factory.
  void add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
  bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  std::shared_ptr<SceneView> create(MyApp& app, const std::string& name) const;

  template <typename View>
  void add(std::string name) {
    add(std::move(name), [](MyApp& app, const std::string& viewName) {
      return std::static_pointer_cast<SceneView>(std::make_shared<View>(app, viewName));
    });
  }

 private:
  // The transparent comparator lets `has` search with a string_view without building a
  // std::string.
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace app
