/*
 * Keeps handlers by event name and target and calls them when the event is dispatched. Each
 * registration carries its own serial, which lets a dispatch cope with handlers that add or remove
 * registrations while it runs. A Subscription removes its registration when it is destroyed, and
 * does nothing once the center is gone.
 */
#include "app/base/QelEventCenter/QelEventCenter.h"

#include <utility>
#include <vector>

namespace app {

// Subscriptions hold this pointer weakly, so their lock fails after the center has died.
QelEventCenter::QelEventCenter() : self_(std::make_shared<QelEventCenter*>(this)) {}

void QelEventCenter::RegisterEvent(std::string_view event, const void* target, Handler handler) {
  auto it = eventPool_.find(event);
  if (it == eventPool_.end()) it = eventPool_.emplace(std::string(event), Targets{}).first;
  // A second registration for the same event and target replaces the first and gets a new serial.
  it->second[target] = std::make_shared<Registration>(Registration{nextSerial_++, std::move(handler)});
}

void QelEventCenter::RemoveEvent(std::string_view event, const void* target) {
  auto it = eventPool_.find(event);
  if (it == eventPool_.end()) return;
  it->second.erase(target);
  // Dropping the empty entry keeps hasEvent true just while someone listens.
  if (it->second.empty()) eventPool_.erase(it);
}

void QelEventCenter::DispichEvent(std::string_view event) {
  auto it = eventPool_.find(event);
  if (it == eventPool_.end()) return;

  // Snapshot who is registered now; each call then checks that the very same registration is
  // still in place, which skips removed targets and ignores registrations made meanwhile.
  std::vector<std::pair<const void*, std::uint64_t>> snapshot;
  snapshot.reserve(it->second.size());
  for (const auto& [target, registration] : it->second) snapshot.emplace_back(target, registration->serial);

  // The name is copied because a handler may destroy the string the view points to.
  const std::string name(event);
  for (const auto& [target, serial] : snapshot) {
    auto current = eventPool_.find(name);
    if (current == eventPool_.end()) return;
    auto found = current->second.find(target);
    // If A's handler removes B, B is skipped; if B is registered again with a new serial, it waits
    // for the next dispatch.
    if (found == current->second.end() || found->second->serial != serial) continue;
    std::shared_ptr<Registration> keepAlive = found->second;  // the handler may remove itself
    if (keepAlive->handler) keepAlive->handler();
  }
}

bool QelEventCenter::hasEvent(std::string_view event) const { return eventPool_.find(event) != eventPool_.end(); }

std::size_t QelEventCenter::listenerCount(std::string_view event) const {
  auto it = eventPool_.find(event);
  return it == eventPool_.end() ? 0 : it->second.size();
}

QelEventCenter::Subscription QelEventCenter::listen(std::string_view event, const void* target, Handler handler) {
  RegisterEvent(event, target, std::move(handler));
  // Release goes by event and target, not by serial, so keep one live subscription for each such
  // pair.
  return Subscription(self_, std::string(event), target);
}

QelEventCenter::Subscription::Subscription(std::weak_ptr<QelEventCenter*> center, std::string event,
                                           const void* target)
    : center_(std::move(center)), event_(std::move(event)), target_(target) {}

QelEventCenter::Subscription::Subscription(Subscription&& other) noexcept
    : center_(std::move(other.center_)), event_(std::move(other.event_)), target_(other.target_) {
  other.center_.reset();
}

QelEventCenter::Subscription& QelEventCenter::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The registration held so far must go before its event and target are overwritten.
    release();
    center_ = std::move(other.center_);
    other.center_.reset();
    event_ = std::move(other.event_);
    target_ = other.target_;
  }
  return *this;
}

QelEventCenter::Subscription::~Subscription() { release(); }

void QelEventCenter::Subscription::release() {
  if (auto center = center_.lock()) (*center)->RemoveEvent(event_, target_);
  center_.reset();
}

}  // namespace app
