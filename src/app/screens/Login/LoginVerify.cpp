/*
 * Proves a channel login in one chain: start asks the lookup by HTTP, onLookup reads address and
 * port, connectLoginServer opens the link and sends CVerify once connected, and onVerify hands the
 * result to the hooks. The request waits in request_ until the connection stands. The link is
 * driven by poll, which the owner must keep calling after start. closeLink parks a link in closed_
 * instead of destroying it, because it is also called from that link's own callbacks; the next
 * poll frees it.
 */
#include "app/screens/Login/LoginVerify.h"

#include "app/base/Language.h"
#include "app/base/QelInit.h"
#include "app/roads/SDKCenter.h"
#include "app/screens/kit/WaitingLayer.h"

#include "engine/net/HttpClient.h"

#include "packages/net/TypedHandler.h"
#include "packages/proto/GameCmd.h"
#include "verify.pb.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

constexpr int kSuccess = 0;
// The store SDK's marker that the login-verify server expects from channels 18 and 26.
constexpr const char* kStoreMarker = "store";

std::optional<std::string> unlessEmpty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

bool readPort(const nlohmann::json& value, int& port) {
  if (value.is_number_integer()) {
    port = value.get<int>();
  } else if (value.is_string()) {
    try {
      port = std::stoi(value.get<std::string>());
    } catch (const std::exception&) {
      return false;
    }
  } else {
    return false;
  }
  // Holds for both forms: "8080" and 8080 pass, while 0 and 70000 are refused.
  return port > 0 && port <= 65535;
}

}  // namespace

VerifyRequest verifyRequestFor(int channel, bool android, const SDKCenter& sdk) {
  VerifyRequest request{sdk.userItem().user_id, sdk.accessToken(), channel, {}, {}};
  // The two android tests fall through: channel 39 or 54 on another platform takes the SDK's own
  // markers in the last branch.
  if (channel == 39 && android) {
    request.ext1 = "lumo";
  } else if (channel == 2) {
    request.ext1 = "U1_1";
  } else if (channel == 5) {
    request.ext1 = "h243";
  } else if (channel == 18 || channel == 26) {
    request.ext1 = "";
    request.ext2 = kStoreMarker;
    // Here the SDK's platform number replaces the channel in the request.
    request.platform = sdk.platform();
  } else if (channel == 54 && android) {
    request.ext1 = sdk.channelInfo().sub_channel;
  } else {
    request.ext1 = unlessEmpty(sdk.ext1());
    request.ext2 = unlessEmpty(sdk.ext2());
  }
  return request;
}

LoginVerify::LoginVerify(engine::HttpClient& http, ConnectionFactory connections, Hooks hooks)
    : http_(http), connections_(std::move(connections)), hooks_(std::move(hooks)) {}

LoginVerify::~LoginVerify() {
  *alive_ = false;
  if (overlay_) overlay_->hide();
}

void LoginVerify::start(const std::string& lookupUrl, VerifyRequest request) {
  request_ = std::move(request);
  // The reply may come after this object is gone; the weak pointer has then expired and the reply
  // is dropped before any member is touched.
  std::weak_ptr<bool> alive = alive_;
  http_.get(lookupUrl, [this, alive](const engine::HttpResponse& response) {
    if (alive.expired()) return;
    // A request that did not complete is passed on as status 0, so it ends in the same box as an
    // answer other than 200.
    onLookup(response.outcome == engine::HttpResponse::Outcome::Completed ? response.status : 0, response.body);
  });
}

void LoginVerify::onLookup(long status, const std::string& body) {
  const auto& texts = global::Language();
  if (status != 200) return hooks_.alert("", texts.text("loginui", "login_info_err"));
  auto reply = nlohmann::json::parse(body, nullptr, false);
  int port = 0;
  // Each test guards the one after it, so a value is read only once its key and type are known.
  if (!reply.is_object() || !reply.contains("ip") || !reply["ip"].is_string() || reply["ip"].get<std::string>().empty() ||
      !reply.contains("port") || !readPort(reply["port"], port))
    return hooks_.alert("", texts.text("loginui", "server_info_miss"));
  loginInfo_ = LoginInfo{reply["ip"].get<std::string>(), port, 0, 0};
  if (reply.contains("id") && reply["id"].is_number_integer()) loginInfo_.id = reply["id"].get<std::int64_t>();
  connectLoginServer();
}

void LoginVerify::connectLoginServer() {
  // A repeated start leaves no earlier link open beside the new one.
  closeLink();
  overlay_ = std::make_shared<WaitingLayer>();
  link_ = connections_(overlay_);
  link_->registerFailedCallback([this] {
    overlay_->hide();
    closeLink();
    hooks_.alert("", global::Language().text("loginui", "login_server_connect_err"));
  });
  link_->registerConnectedCallback([this] {
    overlay_->hide();
    pro_verify::CVerify msg;
    msg.set_user_id(request_.user_id);
    msg.set_pf_key(request_.pf_key);
    msg.set_platform(request_.platform);
    if (request_.ext1) msg.set_ext1(*request_.ext1);
    if (request_.ext2) msg.set_ext2(*request_.ext2);
    link_->sendMessage(game_cmd::CVerify, &msg, true);
  });
  link_->registerCallback(game_cmd::SVerify, packages::net::typed<pro_verify::SVerify>([this](const pro_verify::SVerify* msg) { onVerify(msg); }));
  // An answer refused by its ranges is no verification: the failure road.
  link_->registerRefusalCallback([this](std::uint32_t cmd, const packages::proto::ReplyRanges::Refusal&) {
    if (cmd == game_cmd::SVerify) onVerify(nullptr);
  });
  // By now the handlers are registered, so connect cannot report before someone listens.
  overlay_->show(WaitingLayer::TYPE_CONNECT_ING);
  link_->connect(loginInfo_.ip, loginInfo_.port);
}

void LoginVerify::onVerify(const pro_verify::SVerify* reply) {
  overlay_->hide();
  // The login server's link lives only until its answer.
  closeLink();
  if (reply == nullptr || reply->ret() != kSuccess) {
    const auto& texts = global::Language();
    return hooks_.alert(texts.text("loginui", "login_fail_title"), texts.text("loginui", "login_check_fail"));
  }
  hooks_.verified(Verified{loginInfo_, reply->user_id(), reply->pass_code(), reply->ext()});
}

void LoginVerify::closeLink() {
  if (!link_) return;
  link_->close();
  closed_.push_back(std::move(link_));
}

void LoginVerify::poll() {
  closed_.clear();
  // A callback run from here may close link_; the link then stays in closed_ until the next call.
  if (link_) link_->poll();
}

}  // namespace app
