#pragma once

#include "engine/net/PercentEncoding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
  enum class Outcome {
    Completed,  // the server answered; `status` holds its code, whatever it is
    TimedOut,   // no complete answer within the request's time limits
    Failed,     // no answer: bad address, refused connection, broken transfer
  };
  Outcome outcome = Outcome::Failed;
  long status = 0;  // 0 when no answer came
  std::string body;
  std::string error;  // why no answer came; empty when completed
};

struct HttpOptions {
  // Limits of the whole request and of its connection step; 0 or less means no limit.
  double timeoutSeconds = 30.0;
  double connectTimeoutSeconds = 10.0;
  // The most body bytes taken in; a longer body (announced or received) ends the request as
  // Failed, and what came of it is dropped.
  std::uint64_t maxBodyBytes = kDefaultMaxBodyBytes;
  static constexpr std::uint64_t kDefaultMaxBodyBytes = std::uint64_t{64} << 20;
  // Bytes received so far and the expected total (0 when unknown), called from poll().
  std::function<void(std::uint64_t received, std::uint64_t total)> onProgress;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Asynchronous HTTP(S) requests. Transfers run while poll() is called (once per frame by the
// main loop); every callback runs inside poll(), on the caller's thread, never inside get() or
// postForm(). Only http and https addresses are fetched, redirects included. Loopback addresses
// never go through a proxy.
class HttpClient {
 public:
  using RequestId = std::uint64_t;
  // The most links open to one host at once; a link is kept open for the host's next request.
  static constexpr long kLinksPerHost = 6;

  HttpClient();
  ~HttpClient();  // drops unfinished requests without calling their callbacks
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The instance the main loop polls.
  static HttpClient& shared();

  RequestId get(const std::string& url, HttpCallback callback, HttpOptions options = {});
  // POST with an application/x-www-form-urlencoded body made of `fields`.
  RequestId postForm(const std::string& url, const FormFields& fields, HttpCallback callback,
                     HttpOptions options = {});

  // Drops a request; its callback will not run. False when it is unknown or already finished.
  bool cancel(RequestId id);

  void poll();
  std::size_t pendingCount() const;
  // The addresses of the requests whose callback has not run yet, in the order they were made.
  std::vector<std::string> pendingUrls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
