/*
 * Adapts `GlobalNet` to the running client: `Host` answers its questions from the kit's data,
 * popups and application events, and a frame hook drives its polling. The constructor builds the
 * connection and starts polling, but nothing is requested until start(). Host and connection sit
 * together in a shared `Parts`, which the hook reaches through a weak pointer. Commands registered
 * through on() are remembered so that clear() can take them out again.
 */
#include "app/screens/kit/GuildBattleLink.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/WaitingLayer.h"

#include "engine/director/Director.h"

#include <optional>

namespace app {

class GuildBattleLink::Host : public packages::net::GuildBattleHost {
 public:
  // Without a data model the id is 0, as is the server id below.
  std::int64_t playerId() const override {
    DyDataManager* model = kitModel();
    return model ? model->roleData().player_info().player_id : 0;
  }
  int serverId() const override {
    DyDataManager* model = kitModel();
    return model ? static_cast<int>(model->roleData().state().server_id) : 0;
  }
  bool setGuildBattleTime(std::int64_t serverTime) override { return global::ServerTime().setGuildBattleTime(serverTime); }
  void showError(int ret) override { ErrMessage::show(ret); }
  void alert(const std::string& textKey, std::function<void()> onOk) override {
    Alert::show("", kitText("guild_war", textKey), Alert::TYPE_OK, [onOk = std::move(onOk)](std::optional<bool>) {
      if (onOk) onOk();
    });
  }
  std::function<void()> watchBackground(std::function<void(bool)> handler) override {
    QelEventCenter& events = global::QelEventCenter();
    // The subscriptions are held through shared pointers because std::function needs a copyable
    // callable; the returned function owns both and releases them together.
    auto away = std::make_shared<QelEventCenter::Subscription>(
        events.listen(QelEvent::EnterBackground, this, [handler] { handler(true); }));
    auto back = std::make_shared<QelEventCenter::Subscription>(
        events.listen(QelEvent::BackToForeground, this, [handler] { handler(false); }));
    return [away, back] {
      away->release();
      back->release();
    };
  }
};

// The host lives with the connection: a poll that is under way when the owner drops the link
// keeps both until it returns.
struct GuildBattleLink::Parts {
  // Declared before `net`, which is handed a reference to it: members are destroyed in reverse
  // order, so the host outlives the connection.
  Host host;
  std::optional<packages::net::GlobalNet> net;
};

std::unique_ptr<GuildBattleLink> GuildBattleLink::open(Options options) {
  const auto& make = uiKit().openGuildBattleLink;
  return make ? make(std::move(options)) : nullptr;
}

GuildBattleLink::GuildBattleLink(const Wiring& w, Options options) : parts_(std::make_shared<Parts>()) {
  std::shared_ptr<packages::net::WaitingOverlay> overlay = w.overlay;
  if (!overlay) overlay = std::make_shared<WaitingLayer>();
  parts_->net.emplace(packages::net::GlobalNet::Services{w.sockets, w.registry, std::move(overlay), {}},
                      global::config().DEBUG >= 2,
                      packages::net::GlobalNet::Wiring{*w.game, parts_->host, engine::scheduler(), options.heartBeat},
                      std::move(options.loggedIn), std::move(options.disconnected));
  // The plain pointer stays valid as long as `parts_`, since the optional is filled once, here.
  net_ = &*parts_->net;
  poll_ = engine::ScopedFrameHook(engine::Director::instance().frameHooks(),
                                  [weak = std::weak_ptr<Parts>(parts_)](float) {
                                    // The locked pointer keeps the connection alive for the whole
                                    // poll, even if a handler destroys the link; once the parts
                                    // are gone the hook does nothing.
                                    if (auto parts = weak.lock()) parts->net->poll();
                                  });
}

GuildBattleLink::~GuildBattleLink() { clear(); }

void GuildBattleLink::start() { net_->doConnect(); }

bool GuildBattleLink::send(std::uint32_t cmd, const google::protobuf::Message* msg, bool waiting) {
  return net_->send(cmd, msg, waiting);
}

void GuildBattleLink::on(std::uint32_t cmd, packages::net::NetBase::Handler handler) {
  // Only an accepted registration is remembered, so clear() does not unregister a command whose
  // handler this link failed to set.
  if (net_->registerCallback(cmd, std::move(handler))) handled_.insert(cmd);
}

// Repeating this is harmless for the command set, which is empty after the first run; the
// destructor relies on that when the owner has already called it.
void GuildBattleLink::clear() {
  for (std::uint32_t cmd : handled_) net_->unregisterCallback(cmd);
  handled_.clear();
  net_->clear();
  poll_.reset();
}

}  // namespace app
