/*
 * Passes bytes and events between a connection and a test in one process. What the client sends
 * piles up in the Line, which decodes it back into requests; what the test queues comes out of the
 * socket's poll(). Connecting and closing only change flags and queue events, so no handler runs
 * inside those calls. Each poll() settles a pending connect first, then a scripted close by the
 * peer, then delivers the events, and hands over data last.
 */
#pragma once

// A socket without a network for the connection tests: the test plays the server through the
// shared Line, and events reach the connection only in poll(), as with the real socket.
#include "packages/net/FrameReader.h"
#include "packages/net/NetFrame.h"
#include "packages/net/Socket.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace nettest {

struct Line {
  // How the next connect attempt ends.
  bool acceptConnects = true;
  int connects = 0;
  std::string host;
  int port = 0;
  bool connected = false;
  std::string written;  // every byte the client sent while connected
  std::deque<std::string> toClient;
  bool pendingConnect = false;
  // One-shot: the poll() that finds the link connected carries out the close and resets this. Set
  // earlier, it stays armed until a connect succeeds.
  bool peerCloses = false;
  std::deque<packages::net::Socket::Event> events;

  // The requests the client sent, as (command, body), in order.
  std::vector<std::pair<std::uint32_t, std::string>> requests() const {
    // Accepts every command, so requests() also shows those a stricter reader would refuse. Since
    // connect() leaves `written` alone, the result spans all connections made on this Line.
    packages::net::FrameReader reader([](std::uint32_t) { return true; });
    reader.append(written);
    std::vector<std::pair<std::uint32_t, std::string>> out;
    packages::net::FrameReader::Frame f;
    while (reader.next(f) == packages::net::FrameReader::Result::Frame) out.emplace_back(f.cmd, std::string(f.body));
    return out;
  }
  std::vector<std::uint32_t> commands() const {
    std::vector<std::uint32_t> out;
    for (auto& [cmd, body] : requests()) out.push_back(cmd);
    return out;
  }
  // Queue replies after the client's connect(), which empties this queue; one queued before the
  // poll() that completes the connect arrives in that same poll().
  void reply(std::uint32_t cmd, const std::string& body = {}) { toClient.push_back(packages::net::encodeFrame(cmd, body)); }
};

class FakeSocket : public packages::net::Socket {
 public:
  explicit FakeSocket(std::shared_ptr<Line> line) : line_(std::move(line)) {}
  void setEventHandler(EventHandler h) override { onEvent_ = std::move(h); }
  void setDataHandler(DataHandler h) override { onData_ = std::move(h); }
  void connect(const std::string& host, int port) override {
    line_->connected = false;
    line_->events.clear();
    line_->toClient.clear();
    line_->host = host;
    line_->port = port;
    ++line_->connects;
    line_->pendingConnect = true;
    mine_ = true;
  }
  bool send(std::string_view bytes) override {
    if (!line_->connected) return false;
    line_->written.append(bytes);
    return true;
  }
  void disconnect() override {
    if (!line_->connected && !line_->pendingConnect) return;
    line_->connected = line_->pendingConnect = false;
    line_->events.push_back(Event::Closed);
  }
  void close() override {
    line_->connected = line_->pendingConnect = false;
    line_->events.push_back(Event::Close);
  }
  bool isConnected() const override { return mine_ && line_->connected; }
  void poll() override {
    if (line_->pendingConnect) {
      line_->pendingConnect = false;
      if (line_->acceptConnects) {
        line_->connected = true;
        line_->events.push_back(Event::Connected);
      } else {
        line_->events.push_back(Event::Close);
        line_->events.push_back(Event::ConnectFailed);
      }
    }
    if (line_->connected && line_->peerCloses) {
      line_->peerCloses = false;
      line_->connected = false;
      line_->toClient.clear();
      line_->events.push_back(Event::Close);
      line_->events.push_back(Event::Closed);
    }
    // Each event is popped before its handler runs, because the handler may call connect(), which
    // clears this queue, or disconnect(), which adds to it.
    while (!line_->events.empty()) {
      Event e = line_->events.front();
      line_->events.pop_front();
      if (onEvent_) onEvent_(e);
    }
    // Checked again here since a handler may just have dropped the link.
    if (!line_->connected) return;
    // Everything that arrived since the last poll, as one data event.
    std::string bytes;
    while (!line_->toClient.empty()) {
      bytes += line_->toClient.front();
      line_->toClient.pop_front();
    }
    if (!bytes.empty() && onData_) onData_(bytes);
  }

 private:
  std::shared_ptr<Line> line_;
  EventHandler onEvent_;
  DataHandler onData_;
  // Keeps a new socket on a still connected Line from reporting isConnected() before its own
  // connect().
  bool mine_ = false;
};

inline packages::net::SocketFactory fakeSockets(std::shared_ptr<Line> line) {
  return [line] { return std::make_unique<FakeSocket>(line); };
}

}  // namespace nettest
