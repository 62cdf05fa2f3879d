#pragma once

#include "engine/net/TcpSocket.h"
#include "packages/net/Socket.h"

namespace packages::net {

// The connections' socket on the engine's non-blocking TCP socket.
class EngineSocket : public Socket {
 public:
  EngineSocket();
  explicit EngineSocket(engine::TcpSocket::Options options);

  void setEventHandler(EventHandler handler) override;
  void setDataHandler(DataHandler handler) override;
  void connect(const std::string& host, int port) override;
  bool send(std::string_view bytes) override;
  void disconnect() override;
  void close() override;
  bool isConnected() const override;
  void poll() override;
  std::size_t unreadBytes() const override;

 private:
  engine::TcpSocket socket_;
};

// Sockets for the connections; tests pass the options that drive the socket's clock.
SocketFactory engineSockets(engine::TcpSocket::Options options = {});

}  // namespace packages::net
