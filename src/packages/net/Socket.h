#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace packages::net {

// What a connection needs of a TCP client socket. Events happen only inside poll(): the attempt
// succeeded (Connected); it failed or timed out (Close, then ConnectFailed); the peer closed or
// the link broke (Close, then Closed); disconnect() (Closed); close() (Close). The socket never
// retries by itself.
class Socket {
 public:
  enum class Event { Connected, Close, Closed, ConnectFailed };
  using EventHandler = std::function<void(Event)>;
  using DataHandler = std::function<void(std::string_view bytes)>;

  virtual ~Socket() = default;
  virtual void setEventHandler(EventHandler handler) = 0;
  virtual void setDataHandler(DataHandler handler) = 0;
  // Starts an attempt; a link or attempt that was there is dropped silently, so the same socket
  // can connect again.
  virtual void connect(const std::string& host, int port) = 0;
  virtual bool send(std::string_view bytes) = 0;
  virtual void disconnect() = 0;
  virtual void close() = 0;
  virtual bool isConnected() const = 0;
  virtual void poll() = 0;
  // Bytes the peer sent that the data handler has not had yet.
  virtual std::size_t unreadBytes() const { return 0; }
};

using SocketFactory = std::function<std::unique_ptr<Socket>()>;

}  // namespace packages::net
