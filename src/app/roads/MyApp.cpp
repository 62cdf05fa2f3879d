/*
 * Switches full-screen views by name and passes background, foreground, restart and quit on to the
 * hooks the client supplies. A restart ends in enterScene, so the launch view is built like any
 * other view. The current view is held only weakly, so keeping it alive is left to the scene it
 * was added to.
 */
#include "app/roads/MyApp.h"

#include "app/roads/SceneView.h"
#include "app/roads/ViewRegistry.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {

void runIfSet(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

MyApp::MyApp(AppHooks hooks, ViewRegistry* views)
    : hooks_(std::move(hooks)), views_(views != nullptr ? *views : ViewRegistry::shared()) {}

std::shared_ptr<SceneView> MyApp::enterScene(const std::string& sceneName, engine::Transition transition) {
  auto view = views_.create(*this, sceneName);
  if (!view) {
    engine::logError("enterScene: no view named " + sceneName);
    return nullptr;
  }
  // The view builds itself before it has a parent, while the previous scene, if there is one, is
  // still the running scene.
  view->onCreate();
  view->setVisible(true);
  auto scene = engine::Scene::create();
  scene->setName(sceneName);
  scene->addChild(view);
  auto& director = engine::Director::instance();
  // The very first scene has nothing to replace, so it starts the director and the transition goes
  // unused.
  if (director.runningScene() == nullptr) {
    director.runWithScene(scene);
  } else {
    director.replaceScene(scene, transition);
  }
  currentView_ = view;
  return view;
}

void MyApp::onEnterBackground() {
  // A repeated notification is dropped, so the hooks run once per change.
  if (isBackground_) return;
  isBackground_ = true;
  runIfSet(hooks_.netEnterBackground);
  if (hooks_.dispatchBackgroundEvent) hooks_.dispatchBackgroundEvent(true);
  runIfSet(hooks_.stopAllSound);
}

void MyApp::onBackToForeground() {
  if (!isBackground_) return;
  isBackground_ = false;
  runIfSet(hooks_.netBackToForeground);
  if (hooks_.dispatchBackgroundEvent) hooks_.dispatchBackgroundEvent(false);
}

void MyApp::restart() {
  // A host's own restart replaces all the steps below, including the return to the launch scene.
  if (hooks_.fixRestartScripts) {
    engine::logInfo("restart: handed to the host");
    hooks_.fixRestartScripts();
    return;
  }
  // A start over in the middle of a run is otherwise seen only as the launch scene coming back.
  engine::logInfo("restart: the client starts over from the launch scene");
  // The resets come before enterScene, so the launch view is created after them.
  runIfSet(hooks_.clearCache);
  runIfSet(hooks_.resetNet);
  runIfSet(hooks_.cleanModels);
  runIfSet(hooks_.resetData);
  runIfSet(hooks_.clearTimers);
  runIfSet(hooks_.resetSdk);
  enterScene("LaunchScene");
}

void MyApp::exit() {
  engine::logInfo("exit: the client ends at the player's asking");
  if (hooks_.endDirector) {
    hooks_.endDirector();
  } else {
    engine::Director::instance().end();
  }
}

}  // namespace app
