/*
 * Tracks one look at a time through three replies, each of which must pass forCurrentLook before
 * it may touch the record. Per reply kind, owed_ marks what the current look awaits and staleOwed_
 * counts what older looks left unanswered. The look ends either in counted, after the third
 * accepted reply, or in abandon, which empties the record.
 */
#include "app/records/Home/FriendLook.h"

#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/Friends/FriendSlots.h"

#include "pro_friend.pb.h"
#include "pro_friend_visit.pb.h"

#include <algorithm>
#include <vector>

namespace app {

namespace {
constexpr std::int32_t kSuccess = 0;
}

void FriendLook::look(const FriendInfo& friendInfo) {
  // Must run before owed_ is set again. If the older look has received only its visit data, one
  // worship reply and one detail reply become stale, and the next of each is dropped.
  for (std::size_t i = 0; i < owed_.size(); ++i)
    if (owed_[i]) ++staleOwed_[i];
  record_.reset();
  looked_ = friendInfo;
  active_ = true;
  accepted_ = 0;
  owed_ = {true, true, true};
  if (effects_.sendRequests) effects_.sendRequests(friendInfo.player_id);
}

bool FriendLook::forCurrentLook(Reply kind) {
  // Stale replies are used up first, since the older look's replies arrive before the current
  // one's.
  if (staleOwed_[kind] > 0) {
    --staleOwed_[kind];
    return false;
  }
  if (!active_ || !owed_[kind]) return false;
  owed_[kind] = false;
  return true;
}

void FriendLook::counted() {
  // The 3 matches the number of Reply kinds.
  if (++accepted_ < 3) return;
  // Cleared before the callback, so waiting() is already false there and a new look started from
  // it is not undone.
  active_ = false;
  if (effects_.lookDone) effects_.lookDone();
}

void FriendLook::abandon(std::int32_t ret) {
  // The refused reply is no longer marked as owed, so only the replies still to come are counted
  // as stale.
  for (std::size_t i = 0; i < owed_.size(); ++i)
    if (owed_[i]) ++staleOwed_[i];
  owed_ = {};
  active_ = false;
  record_.reset();
  if (effects_.lookFailed) effects_.lookFailed(ret);
}

void FriendLook::onVisitData(const pro_friend_visit::SFriendVisitData& reply) {
  if (!forCurrentLook(kVisitData)) return;
  if (reply.ret() != kSuccess) return abandon(reply.ret());
  // Setting the friend empties the lineup, so this reply must come before the other two.
  record_.SetData(looked_, reply.visit_times(),
                  std::vector<std::int64_t>(reply.visit_friend_ids().begin(), reply.visit_friend_ids().end()),
                  reply.cult_times());
  counted();
}

void FriendLook::onCultHeroData(const pro_friend_visit::SFriendCultHeroData& reply) {
  if (!forCurrentLook(kCultHeroData)) return;
  // The worship states count whatever their result: an empty list only means nothing to worship.
  record_.SetHerosIds(std::vector<std::int64_t>(reply.hero_ids().begin(), reply.hero_ids().end()));
  record_.SetHerosType(std::vector<int>(reply.type().begin(), reply.type().end()));
  counted();
}

void FriendLook::onDetail(const pro_friend::SFriendGetDetail& reply) {
  if (!forCurrentLook(kDetail)) return;
  if (reply.ret() != kSuccess) return abandon(reply.ret());
  std::vector<const pro_friend::FriendSlot*> slots;
  for (const auto& slot : reply.detail()) slots.push_back(&slot);
  // Slots enter the record in ascending position; the pointers stay valid because the reply
  // outlives this call.
  std::stable_sort(slots.begin(), slots.end(),
                   [](const auto* a, const auto* b) { return a->solt_position() < b->solt_position(); });
  for (const pro_friend::FriendSlot* slot : slots) storeFriendSlot(record_, *slot);
  counted();
}

}  // namespace app
