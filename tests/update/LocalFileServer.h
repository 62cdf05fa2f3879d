#pragma once

#include "engine/net/HttpClient.h"

#include "KeptLinkServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace updatetest {

// An HTTP server on 127.0.0.1 (ephemeral port, own thread) that answers GETs from a table the
// test fills: a body, a status, or a body cut off halfway through. It can be stopped and started
// again on the same port, as a server that went down and came back.
class LocalFileServer {
 public:
  LocalFileServer() { start(0); }
  ~LocalFileServer() { stop(); }

  void put(const std::string& path, std::string body) { set(path, {200, std::move(body), false}); }
  void fail(const std::string& path, int status) { set(path, {status, "no", false}); }
  void cutShort(const std::string& path, std::string body) { set(path, {200, std::move(body), true}); }
  // A body of `bytes` bytes made as it is sent, with its length announced or sent in chunks
  // without one; served() tells how much of it went out before the client hung up.
  void flood(const std::string& path, std::uint64_t bytes, bool announceLength) {
    Reply reply{200, {}, false};
    reply.flood = bytes;
    reply.announce = announceLength;
    set(path, std::move(reply));
  }
  std::uint64_t served(const std::string& path) {
    std::lock_guard lock(mutex_);
    return served_[path];
  }

  int requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    return counts_[path];
  }
  std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void stop() { server_.stop(); }
  void restart() {
    stop();
    start(port_);
  }

 private:
  struct Reply {
    int status = 200;
    std::string body;
    bool cut = false;
    std::uint64_t flood = 0;
    bool announce = false;
  };

  void set(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }

  // Keeps the client's links, as the local server does.
  void start(int port) {
    std::string error;
    const bool started = server_.start(
        "127.0.0.1", port,
        [this](httplib::Server& routes) {
          routes.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        },
        &error);
    EXPECT_TRUE(started) << error;
    port_ = server_.port();
  }

  void answer(const httplib::Request& req, httplib::Response& res) {
    Reply reply;
    {
      std::lock_guard lock(mutex_);
      ++counts_[req.path];
      auto it = replies_.find(req.path);
      if (it == replies_.end()) {
        res.status = 404;
        return;
      }
      reply = it->second;
    }
    res.status = reply.status;
    if (reply.flood > 0) return floodWith(req.path, reply, res);
    if (!reply.cut) {
      res.set_content(reply.body, "application/octet-stream");
      return;
    }
    auto body = std::make_shared<std::string>(reply.body);
    res.set_content_provider(body->size(), "application/octet-stream",
                             [body](size_t, size_t, httplib::DataSink& sink) {
                               sink.write(body->data(), body->size() / 2);
                               return false;  // drops the connection with the rest unsent
                             });
  }

  void floodWith(const std::string& path, const Reply& reply, httplib::Response& res) {
    auto provide = [this, path, total = reply.flood](size_t offset, httplib::DataSink& sink) {
      const std::string chunk(std::min<std::uint64_t>(64 * 1024, total - offset), 'z');
      if (!sink.write(chunk.data(), chunk.size())) return false;
      std::lock_guard lock(mutex_);
      served_[path] += chunk.size();
      if (offset + chunk.size() >= total) sink.done();
      return true;
    };
    if (reply.announce) {
      res.set_content_provider(reply.flood, "application/octet-stream",
                               [provide](size_t offset, size_t, httplib::DataSink& sink) { return provide(offset, sink); });
    } else {
      res.set_chunked_content_provider("application/octet-stream",
                                       [provide](size_t offset, httplib::DataSink& sink) { return provide(offset, sink); });
    }
  }

  devserver::KeptLinkServer server_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::map<std::string, int> counts_;
  std::map<std::string, std::uint64_t> served_;
};

// Polls `http` until `done()` holds or two seconds have passed.
template <typename Done>
bool pollUntil(engine::HttpClient& http, Done done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace updatetest
