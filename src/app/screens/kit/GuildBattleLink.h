#pragma once

#include "packages/net/GlobalNet.h"
#include "packages/net/Socket.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/ProtoRegistry.h"

#include "engine/director/FrameHooks.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

namespace app {

// The client's second connection, to the guild-battle server, for one visit of a war screen
// (the league war's tab, the association war's map). It asks the game server for a pass code,
// connects to the address of the answer with an overlay of its own, logs in and, when asked to,
// beats every 5 s (`GlobalNet` holds those rules and the failure handling). The link polls
// itself every frame, alerts through the message box with the texts of `Language.guild_war` and
// reports a refused login through `ErrMessage`.
//
// The owner registers its reply handlers with on() and sends with send(). clear() (also run by
// the destructor) ends the link in whatever state it is, removes every handler registered with
// on() and everything the link registered itself; both may be called from inside a handler of
// this link, also when the owner goes with it.
struct GuildBattleLinkOptions {
  // The login succeeded.
  std::function<void()> loggedIn;
  // The application went to the background, or the player confirmed a lost link's alert.
  std::function<void()> disconnected;
  bool heartBeat = true;
};

class GuildBattleLink {
 public:
  using Options = GuildBattleLinkOptions;
  // What the client start (or a test) gives every link: the game link, the protocol and the
  // sockets.
  struct Wiring {
    packages::net::NetEngine* game = nullptr;
    std::shared_ptr<const packages::proto::ProtoRegistry> registry;
    packages::net::SocketFactory sockets;
    // The overlay of the link; the kit's connecting overlay when empty.
    std::shared_ptr<packages::net::WaitingOverlay> overlay;
  };

  // A link of the running client (the kit's `openGuildBattleLink`); null while none can be
  // made (no game link runs).
  static std::unique_ptr<GuildBattleLink> open(Options options);

  GuildBattleLink(const Wiring& wiring, Options options);
  ~GuildBattleLink();
  GuildBattleLink(const GuildBattleLink&) = delete;
  GuildBattleLink& operator=(const GuildBattleLink&) = delete;

  // Asks the game server for the pass code; the rest follows from the replies.
  void start();
  // Sends once logged in; otherwise alerts `connect_closed` and returns false.
  bool send(std::uint32_t cmd, const google::protobuf::Message* msg = nullptr, bool waiting = true);
  // Makes `handler` the handler of a reply of the guild-battle server.
  void on(std::uint32_t cmd, packages::net::NetBase::Handler handler);
  // The same with a member function of `owner`, which takes the reply's generated class.
  template <class Owner, class T>
  void on(std::uint32_t cmd, Owner* owner, void (Owner::*handler)(const T* msg)) {
    on(cmd, packages::net::typed<T>([owner, handler](const T* msg) { (owner->*handler)(msg); }));
  }
  void clear();

  packages::net::GlobalNet& net() { return *net_; }
  const packages::net::GlobalNet& net() const { return *net_; }

 private:
  class Host;
  struct Parts;
  std::shared_ptr<Parts> parts_;
  packages::net::GlobalNet* net_ = nullptr;
  std::set<std::uint32_t> handled_;
  engine::ScopedFrameHook poll_;
};

}  // namespace app
