/*
 * Runs HTTP requests on one libcurl multi handle that moves only when poll() is called. get() and
 * postForm() fill a Transfer, and start() sets up its easy handle and files it under a new id.
 * During curl_multi_perform libcurl appends to the body and notes progress in that Transfer;
 * afterwards poll() hands out progress first, then finished requests. The callers' callbacks may
 * start or cancel requests, so both delivery steps collect ids first and look each one up again
 * before using it.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"

#include <curl/curl.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// libcurl holds raw pointers to this object and to its postBody, so it lives behind a unique_ptr
// and must stay at one address until its easy handle is cleaned up.
struct Transfer {
  Transfer(HttpCallback done, HttpOptions chosen) : callback(std::move(done)), options(std::move(chosen)) {}

  CURL* easy = nullptr;
  std::string url;
  std::string body;
  bool post = false;
  std::string postBody;
  HttpCallback callback;
  HttpOptions options;
  std::uint64_t received = 0;
  std::uint64_t total = 0;
  bool progressChanged = false;
  bool tooLong = false;
  std::string setupError;  // a request that could not even start fails at the next poll
};

// The limit is tested before anything is appended. With a limit of 100 and 90 bytes held, a chunk
// of 10 is taken, while a chunk of 20 would make 110 and is refused whole.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->options.maxBodyBytes) {
    // Taking less than was given makes libcurl end the transfer with a write error.
    transfer->tooLong = true;
    // clear() alone would keep the buffer's capacity until the request is delivered.
    transfer->body.clear();
    transfer->body.shrink_to_fit();
    return 0;
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Called by libcurl inside curl_multi_perform; the user's callback is called later from poll(),
// where it may safely cancel or start requests.
int noteProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  auto now = static_cast<std::uint64_t>(received);
  auto expected = static_cast<std::uint64_t>(total);
  // libcurl also calls this when nothing has moved, so only a change sets the flag. Several
  // changes within one poll merge into one callback with the latest numbers.
  if (now != transfer->received || expected != transfer->total) {
    transfer->received = now;
    transfer->total = expected;
    transfer->progressChanged = true;
  }
  // Any other value than 0 could make libcurl abort the transfer.
  return 0;
}

// Loopback never goes through a proxy; hosts the environment exempts stay exempt.
const std::string& proxyExemptions() {
  static const std::string list = [] {
    std::string hosts = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
      if (const char* value = std::getenv(name); value && *value) return hosts + "," + value;
    }
    return hosts;
  }();
  return list;
}

// Rounds to the nearest millisecond: 0.0017 s becomes 1.7 + 0.5 = 2.2, cut to 2. Negative limits
// become 0.
long milliseconds(double seconds) { return seconds <= 0 ? 0 : static_cast<long>(seconds * 1000.0 + 0.5); }

HttpResponse responseFor(Transfer& transfer, CURLcode result) {
  HttpResponse response;
  // Must be tested before the easy handle is used, which is null when curl_easy_init failed. The
  // response keeps its defaults, Failed and status 0.
  if (!transfer.setupError.empty()) {
    response.error = transfer.setupError;
    return response;
  }
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  if (result == CURLE_OK) {
    response.outcome = HttpResponse::Outcome::Completed;
    response.body = std::move(transfer.body);
    return response;
  }
  response.outcome =
      result == CURLE_OPERATION_TIMEDOUT ? HttpResponse::Outcome::TimedOut : HttpResponse::Outcome::Failed;
  // The size limit can end a transfer in two ways: appendBody sets tooLong when the received bytes
  // pass it, and libcurl returns CURLE_FILESIZE_EXCEEDED when the announced length does. Both give
  // the same message.
  response.error = transfer.tooLong || result == CURLE_FILESIZE_EXCEEDED
                       ? "body longer than " + std::to_string(transfer.options.maxBodyBytes) + " bytes"
                       : curl_easy_strerror(result);
  // A transfer can break after its status line came, say with 200 already read above; the reset
  // keeps status at 0 for every request that did not complete.
  response.status = 0;
  return response;
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  RequestId nextId = 1;
  // Ids only grow, so walking the map visits requests in the order they were made.
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;

  RequestId start(const std::string& url, std::unique_ptr<Transfer> transfer);
  void configure(Transfer& transfer, const std::string& url, RequestId id);
  std::unique_ptr<Transfer> take(RequestId id);
  void deliverProgress();
  void deliverFinished();
};

void HttpClient::Impl::configure(Transfer& t, const std::string& url, RequestId id) {
  CURL* easy = t.easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Carries the id as a pointer-sized number that is never dereferenced; deliverFinished() turns
  // it back to find the Transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
  // Keeps libcurl from using signals for its time-outs, which do not suit a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, proxyExemptions().c_str());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(t.options.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(t.options.connectTimeoutSeconds));
  // A body whose announced length is over the limit is refused before any of it comes.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  // libcurl reports no progress by default. As noteProgress is installed only here,
  // progressChanged can be set only on transfers that have an onProgress to call.
  if (t.options.onProgress) {
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, noteProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
  }
  if (t.post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the bytes, so postBody must not change while the
    // transfer runs.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
  }
}

// Failures are stored in the Transfer rather than reported here. The request still gets an id and
// a place in the map, and its callback runs from poll() like any other.
HttpClient::RequestId HttpClient::Impl::start(const std::string& url, std::unique_ptr<Transfer> transfer) {
  RequestId id = nextId++;
  Transfer& t = *transfer;
  t.url = url;
  t.easy = curl_easy_init();
  if (!t.easy) {
    t.setupError = "cannot create a transfer";
  } else {
    configure(t, url, id);
    if (CURLMcode code = curl_multi_add_handle(multi, t.easy); code != CURLM_OK) {
      t.setupError = curl_multi_strerror(code);
    }
  }
  transfers.emplace(id, std::move(transfer));
  return id;
}

// Hands ownership to the caller and forgets the id. Null means the id is unknown, delivered or
// cancelled.
std::unique_ptr<Transfer> HttpClient::Impl::take(RequestId id) {
  auto it = transfers.find(id);
  if (it == transfers.end()) return nullptr;
  std::unique_ptr<Transfer> transfer = std::move(it->second);
  transfers.erase(it);
  return transfer;
}

void HttpClient::Impl::deliverProgress() {
  // Ids are gathered first because a callback may add to or erase from the map, which would upset
  // a loop running over it.
  std::vector<RequestId> ids;
  for (const auto& [id, transfer] : transfers) {
    if (transfer->progressChanged) ids.push_back(id);
  }
  for (RequestId id : ids) {
    auto it = transfers.find(id);  // an earlier callback may have cancelled it
    if (it == transfers.end()) continue;
    Transfer& t = *it->second;
    t.progressChanged = false;
    // Copied because the callback may cancel its own request, which destroys the Transfer and the
    // function stored in it during the call.
    auto onProgress = t.options.onProgress;
    onProgress(t.received, t.total);
  }
}

void HttpClient::Impl::deliverFinished() {
  // All messages are drained into copies before any handle is touched, since a libcurl message is
  // no longer valid once its handle has been removed.
  std::vector<std::pair<RequestId, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* privateData = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
    finished.emplace_back(static_cast<RequestId>(reinterpret_cast<std::uintptr_t>(privateData)),
                          message->data.result);
  }
  // libcurl sends no message for requests that failed in start(), so they are added by hand. The
  // code given here does not reach the caller, as responseFor() looks at setupError first.
  for (const auto& [id, transfer] : transfers) {
    if (!transfer->setupError.empty()) finished.emplace_back(id, CURLE_FAILED_INIT);
  }
  for (const auto& [id, result] : finished) {
    // Taken out of the map before its callback runs, so inside that callback the request no longer
    // counts as pending and cancelling it returns false.
    std::unique_ptr<Transfer> transfer = take(id);
    if (!transfer) continue;  // cancelled by an earlier callback of this poll
    HttpResponse response = responseFor(*transfer, result);
    if (transfer->easy) {
      curl_multi_remove_handle(multi, transfer->easy);
      curl_easy_cleanup(transfer->easy);
      transfer->easy = nullptr;
    }
    if (transfer->callback) transfer->callback(response);
  }
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  static std::once_flag initialised;
  // curl_global_init must run before other libcurl calls and is needed once per process, however
  // many clients are made.
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->multi = curl_multi_init();
  // Requests to one host beyond these wait for a link to be free, as a browser's do: a burst of
  // requests (the records a screen fetches together) takes a few kept links, not one each.
  curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, kLinksPerHost);
}

// Each easy handle leaves the multi handle before it is freed, and the multi handle goes last, the
// order libcurl asks for.
HttpClient::~HttpClient() {
  for (auto& [id, transfer] : impl_->transfers) {
    if (!transfer->easy) continue;
    curl_multi_remove_handle(impl_->multi, transfer->easy);
    curl_easy_cleanup(transfer->easy);
  }
  curl_multi_cleanup(impl_->multi);
}

HttpClient& HttpClient::shared() {
  static HttpClient instance;
  return instance;
}

HttpClient::RequestId HttpClient::get(const std::string& url, HttpCallback callback, HttpOptions options) {
  return impl_->start(url, std::make_unique<Transfer>(std::move(callback), std::move(options)));
}

HttpClient::RequestId HttpClient::postForm(const std::string& url, const FormFields& fields, HttpCallback callback,
                                           HttpOptions options) {
  auto transfer = std::make_unique<Transfer>(std::move(callback), std::move(options));
  transfer->post = true;
  transfer->postBody = encodeForm(fields);
  return impl_->start(url, std::move(transfer));
}

// The Transfer and its callback are destroyed on return, so nothing is left for a later poll() to
// deliver.
bool HttpClient::cancel(RequestId id) {
  std::unique_ptr<Transfer> transfer = impl_->take(id);
  if (!transfer) return false;
  if (transfer->easy) {
    curl_multi_remove_handle(impl_->multi, transfer->easy);
    curl_easy_cleanup(transfer->easy);
  }
  return true;
}

void HttpClient::poll() {
  // Requests that failed in start() are in the map too, so they get past this test and are
  // delivered.
  if (impl_->transfers.empty()) return;
  int running = 0;
  // An error is only logged; what has already finished is still delivered below.
  if (CURLMcode code = curl_multi_perform(impl_->multi, &running); code != CURLM_OK) {
    logError(std::string("http: ") + curl_multi_strerror(code));
  }
  impl_->deliverProgress();
  impl_->deliverFinished();
}

std::size_t HttpClient::pendingCount() const { return impl_->transfers.size(); }

std::vector<std::string> HttpClient::pendingUrls() const {
  std::vector<std::string> urls;
  for (const auto& [id, transfer] : impl_->transfers) urls.push_back(transfer->url);
  return urls;
}

}  // namespace engine
