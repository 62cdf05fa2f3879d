#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace app {

// Named game events without payload: whoever stored new data dispatches, every listener reads
// the data singletons again. A listener is identified by its target (the screen or popup that
// listens); a target has at most one handler per event.
class QelEventCenter {
 public:
  using Handler = std::function<void()>;

  QelEventCenter();
  QelEventCenter(const QelEventCenter&) = delete;
  QelEventCenter& operator=(const QelEventCenter&) = delete;

  // Registers `handler` for `target`; a second registration of the same target replaces the first.
  void RegisterEvent(std::string_view event, const void* target, Handler handler);

  // Drops the target's registration; unknown events or targets change nothing.
  void RemoveEvent(std::string_view event, const void* target);

  // Calls the handlers registered at this moment, each once. A target removed before its turn is
  // skipped, and a registration made during the dispatch is not called by it. Handlers may
  // dispatch further events; those run at once, inside this call. A handler's exception ends the
  // dispatch and reaches the caller.
  void DispichEvent(std::string_view event);

  bool hasEvent(std::string_view event) const;
  std::size_t listenerCount(std::string_view event) const;

  // A registration that removes itself when it goes out of scope, so a screen that forgets its
  // removal cannot leave a dangling handler behind.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(std::weak_ptr<QelEventCenter*> center, std::string event, const void* target);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();
    void release();

   private:
    // Weak, because a restart replaces the centre while old screens may still be alive.
    std::weak_ptr<QelEventCenter*> center_;
    std::string event_;
    const void* target_ = nullptr;
  };

  [[nodiscard]] Subscription listen(std::string_view event, const void* target, Handler handler);

 private:
  struct Registration {
    std::uint64_t serial;
    Handler handler;
  };
  using Targets = std::map<const void*, std::shared_ptr<Registration>>;

  std::map<std::string, Targets, std::less<>> eventPool_;
  std::uint64_t nextSerial_ = 1;
  std::shared_ptr<QelEventCenter*> self_;
};

}  // namespace app
