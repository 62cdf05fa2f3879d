/*
 * Adapts the engine's TCP socket to the Socket interface that NetBase works with. Calls pass
 * straight through to the wrapped socket_, and only events need translating on their way back.
 * NetBase gets these sockets from the factory that engineSockets returns.
 */
#include "packages/net/EngineSocket.h"

namespace packages::net {

namespace {
Socket::Event toEvent(engine::TcpSocket::Event event) {
  switch (event) {
    case engine::TcpSocket::Event::Connected: return Socket::Event::Connected;
    case engine::TcpSocket::Event::Close: return Socket::Event::Close;
    case engine::TcpSocket::Event::Closed: return Socket::Event::Closed;
    case engine::TcpSocket::Event::ConnectFailed: return Socket::Event::ConnectFailed;
  }
  // Reached for a value the switch doesn't list; it is reported as Close.
  return Socket::Event::Close;
}
}  // namespace

EngineSocket::EngineSocket() = default;
EngineSocket::EngineSocket(engine::TcpSocket::Options options) : socket_(std::move(options)) {}

void EngineSocket::setEventHandler(EventHandler handler) {
  // An empty handler is accepted: events are then dropped here.
  socket_.setEventHandler([handler = std::move(handler)](engine::TcpSocket::Event e) {
    if (handler) handler(toEvent(e));
  });
}

void EngineSocket::setDataHandler(DataHandler handler) { socket_.setDataHandler(std::move(handler)); }
void EngineSocket::connect(const std::string& host, int port) { socket_.connect(host, port); }
bool EngineSocket::send(std::string_view bytes) { return socket_.send(bytes); }
void EngineSocket::disconnect() { socket_.disconnect(); }
void EngineSocket::close() { socket_.close(); }
bool EngineSocket::isConnected() const { return socket_.isConnected(); }
void EngineSocket::poll() { socket_.poll(); }
std::size_t EngineSocket::unreadBytes() const { return socket_.unreadBytes(); }

SocketFactory engineSockets(engine::TcpSocket::Options options) {
  // The lambda owns a copy of the options, so the factory can be called long after the caller's
  // own are gone.
  return [options] { return std::make_unique<EngineSocket>(options); };
}

}  // namespace packages::net
