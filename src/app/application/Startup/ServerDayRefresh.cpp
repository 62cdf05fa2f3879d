/*
 * Sends the day's requests, then polls the link from a scheduler timer and calls back once no
 * reply is awaited and nothing is queued.
 */
#include "app/application/Startup/ServerDayRefresh.h"

#include "engine/scene/Scheduler.h"
#include "packages/net/NetEngine.h"

namespace app {

ServerDayRefresh::~ServerDayRefresh() { stop(); }

void ServerDayRefresh::run(const std::vector<Ask>& asks, std::function<void()> answered) {
  stop();
  answered_ = std::move(answered);
  for (const Ask& ask : asks)
    if (ask) ask();
  // Unscaled: a battle's speed does not hold the day's answers back.
  engine::Scheduler::Options options;
  options.scaled = false;
  watch_ = engine::scheduler().schedule(
      [this](float) {
        if (!answersIn()) return;
        // The callback is moved out first because stop() clears it, and called last so that it may
        // start a new run without that run being cancelled here.
        auto answered = std::move(answered_);
        stop();
        if (answered) answered();
      },
      options);
}

void ServerDayRefresh::stop() {
  if (watch_) engine::scheduler().cancel(watch_);
  watch_ = {};
  answered_ = nullptr;
}

bool ServerDayRefresh::answersIn() const {
  auto& link = net_.impl();
  return link.wait_count() == 0 && link.queuedRequests() == 0;
}

}  // namespace app
