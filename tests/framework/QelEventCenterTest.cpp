/*
 * Checks an event centre that keys handlers by event name and target address. Tests register
 * lambdas, dispatch a name and look at which lambdas ran, with plain local integers serving as
 * targets because only their addresses matter. Much of the code covers changes made while a
 * dispatch is running: removal takes effect at once, but a new registration waits for the next
 * dispatch.
 */
#include "app/base/QelEventCenter/QelEventCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using app::QelEventCenter;

TEST(QelEventCenter, DispatchCallsEachTargetOnceAndLaterRegistrationReplaces) {
  QelEventCenter center;
  int a = 0, b = 0;
  std::vector<std::string> calls;
  center.DispichEvent("nobody");  // no entry: nothing happens
  center.RegisterEvent("Bag.update", &a, [&] { calls.push_back("a-first"); });
  // The same name and target again replaces the first handler, so "a-first" must never appear.
  center.RegisterEvent("Bag.update", &a, [&] { calls.push_back("a"); });
  center.RegisterEvent("Bag.update", &b, [&] { calls.push_back("b"); });
  center.DispichEvent("Bag.update");
  // Sorted because the order in which targets are called is not part of the contract.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST(QelEventCenter, RemovingLastRegistrationDropsTheEntry) {
  QelEventCenter center;
  int a = 0;
  center.RegisterEvent("RedDot", &a, [] {});
  center.RemoveEvent("RedDot", &a);
  EXPECT_FALSE(center.hasEvent("RedDot"));
  center.RemoveEvent("RedDot", &a);      // unknown: nothing changes
  center.RemoveEvent("unknown", nullptr);
  // Registering after the entry was dropped must create it anew, with a count of 1 and nothing
  // left over from before.
  center.RegisterEvent("RedDot", &a, [] {});
  EXPECT_EQ(center.listenerCount("RedDot"), 1u);
}

TEST(QelEventCenter, RemovalAndRegistrationDuringDispatch) {
  QelEventCenter center;
  int first = 0, second = 0, late = 0;
  int secondCalls = 0, lateCalls = 0, firstCalls = 0;
  // Whichever handler runs first removes the other, so exactly one of them is called.
  center.RegisterEvent("e", &first, [&] {
    ++firstCalls;
    center.RemoveEvent("e", &second);
    center.RegisterEvent("e", &late, [&] { ++lateCalls; });
  });
  center.RegisterEvent("e", &second, [&] {
    ++secondCalls;
    center.RemoveEvent("e", &first);
  });
  center.DispichEvent("e");
  EXPECT_EQ(firstCalls + secondCalls, 1);
  EXPECT_EQ(lateCalls, 0);  // registered during the dispatch: not called by it
}

TEST(QelEventCenter, HandlerMayRemoveItselfAndDispatchNestedEvents) {
  QelEventCenter center;
  int self = 0, other = 0;
  std::vector<std::string> order;
  center.RegisterEvent("outer", &self, [&] {
    // The handler goes on using its captures after removing itself, so the centre must keep the
    // callable alive until it returns.
    center.RemoveEvent("outer", &self);
    order.push_back("outer");
    // The nested dispatch finishes before this call returns, which is why "inner" lands between
    // the two outer entries.
    center.DispichEvent("inner");
    order.push_back("outer-end");
  });
  center.RegisterEvent("inner", &other, [&] { order.push_back("inner"); });
  center.DispichEvent("outer");
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "outer-end"}));
}

TEST(QelEventCenter, SubscriptionRemovesItselfAndOutlivesTheCentre) {
  int target = 0, calls = 0;
  auto center = std::make_unique<QelEventCenter>();
  {
    // The subscription unregisters when this block ends, so the second dispatch finds no handler
    // and calls stays at 1.
    auto subscription = center->listen("e", &target, [&] { ++calls; });
    center->DispichEvent("e");
  }
  center->DispichEvent("e");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(center->hasEvent("e"));

  auto survivor = center->listen("e", &target, [] {});
  center.reset();  // a restart replaces the centre while a screen still holds its registration
  // Releasing must notice that the centre is gone and touch nothing; a plain pointer back to it
  // would dangle here.
  survivor.release();
}

TEST(QelEventCenter, HandlerExceptionReachesTheCaller) {
  QelEventCenter center;
  int a = 0;
  center.RegisterEvent("e", &a, [] { throw std::runtime_error("boom"); });
  EXPECT_THROW(center.DispichEvent("e"), std::runtime_error);
  // The exception passes through without dropping the registration, so a later dispatch can still
  // reach the handler.
  EXPECT_TRUE(center.hasEvent("e"));
}

}  // namespace
