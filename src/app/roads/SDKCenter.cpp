/*
 * Turns the client's requests into static calls on host classes, and the host's callbacks into
 * stored state, events and context hooks. Requests choose a class by platform and often by
 * channel, then pass through call, whose missing answer becomes false or an empty string. Login
 * and payment results come back separately, through callbacks registered under global names. Login
 * and download callbacks store their values before firing an event, so listeners can read them
 * from the getters.
 */
#include "app/roads/SDKCenter.h"

#include "app/base/QelEventCenter/QelEvent.h"

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

namespace app {
namespace {

using Json = nlohmann::json;

// The global callbacks this bridge defines, in the host's names.
const char* const kCallbacks[] = {"onSDKLoginSuccess", "onSDKPayResult", "onGameExit",     "onLoginOut",
                                  "onShareMessengerSuccess", "onDownloadCallback", "onDownloadErr", "onBackCall"};

// Parsing runs without exceptions. Malformed text, or valid JSON that is not an object, such as a
// list, becomes an empty object, so the readers below simply find no fields.
Json parse(const std::string& text) {
  Json value = Json::parse(text, nullptr, false);
  return value.is_object() ? value : Json::object();
}

// Gives text whichever way the host typed the value: both "12" and 12 read as 12. A missing or
// null field gives an empty string.
std::string field(const Json& data, const char* name) {
  auto it = data.find(name);
  if (it == data.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// Accepts a number or its text form, so 5 and "5" both give 5; text that does not start with a
// number gives 0.
std::int64_t number(const Json& data, const char* name) {
  auto it = data.find(name);
  if (it == data.end()) return 0;
  if (it->is_number()) return it->get<std::int64_t>();
  if (it->is_string()) return std::atoll(it->get<std::string>().c_str());
  return 0;
}

// Only true or a non-zero number counts; a string such as "1" reads as false.
bool flag(const Json& data, const char* name) {
  auto it = data.find(name);
  return it != data.end() && ((it->is_boolean() && it->get<bool>()) || (it->is_number() && it->get<double>() != 0));
}

}  // namespace

// The platform is read once here. Without a bridge, or on a platform other than the two named, the
// side stays None and call refuses every request.
SDKCenter::SDKCenter(engine::HostBridge* bridge, SdkContext context) : bridge_(bridge), context_(std::move(context)) {
  if (bridge_ != nullptr) {
    const std::string platform = bridge_->platformName();
    side_ = platform == "android" ? Side::Android : platform == "ios" ? Side::Ios : Side::None;
  }
  installCallbacks();
}

SDKCenter::~SDKCenter() {
  // The callbacks capture this object, so they must go before it does. A callback added to
  // installCallbacks needs its name in kCallbacks as well, or it would outlive the object.
  for (const char* name : kCallbacks) engine::HostCallbacks::shared().remove(name);
}

std::optional<std::string> SDKCenter::call(const std::string& cls, const std::string& method, const Json& args) {
  // An empty optional means the host was not reached, which is why callers test has_value: it
  // tells that the call got an answer, not that a login or payment succeeded.
  if (side_ == Side::None || bridge_ == nullptr) return std::nullopt;
  return bridge_->callStatic(cls, method, args.dump());
}

std::string SDKCenter::channelClass() const {
  switch (context_.channel()) {
    case 0: return kMainClass;
    case 39: return "com.kevra.snarp.lumo39.SDKLumo";
    case 42: return "com.kevra.snarp.lumo42.SDKLumo";
    default: return "com.kevra.snarp.SDKZandrow";
  }
}

bool SDKCenter::onSDKLogin() {
  if (side_ == Side::Ios) {
    // The iOS class is told which callbacks to answer through, so these names must match the ones
    // set in installCallbacks.
    return call(kIosClass, "iosSDKLogin",
                {{"LoginSuccessFunction", "onSDKLoginSuccess"},
                 {"LogoutSuccessFunction", "onLoginOut"},
                 {"ShareMessengerSuccess", "onShareMessengerSuccess"}})
        .has_value();
  }
  return call(channelClass(), "onSDKLogin").has_value();
}

bool SDKCenter::onSDKPay(const std::string& serverId, const std::string& userId, const std::string& roleName,
                         int roleLv, const std::string& productId, const std::string& productName,
                         const std::string& productDesc, double money, const std::string& orderId,
                         double foreignMoney) {
  Json record = context_.roleFields();
  // The payment's own values are laid over the role fields, so where both hold a key such as
  // serverId, the argument wins.
  record.update({{"serverId", serverId},       {"user_id", userId},         {"roleId", userId},
                 {"roleName", roleName},       {"roleLv", roleLv},          {"productId", productId},
                 {"productName", productName}, {"productDesc", productDesc}, {"money", money},
                 {"orderID", orderId},         {"foreign_money", foreignMoney},
                 {"third_pay", context_.thirdPay()}});
  // Stored before the host is called, because the result callback takes the order id from here.
  // The server name has no argument of its own and comes from the role fields.
  payItem_ = PayItem{money, productId, productName, productDesc, serverId, field(record, "serverName"), orderId};
  if (side_ == Side::Ios) {
    record["PayResultFunction"] = "onSDKPayResult";
    return call(kIosClass, "iosSDKPay", record).has_value();
  }
  return call(channelClass(), "onSDKPay", record).has_value();
}

bool SDKCenter::onSDKExit() {
  if (side_ != Side::Android) return false;
  const int channel = context_.channel();
  // The listed channels answer false without asking the host, and 44 answers true whatever its
  // call returns. The rest depend on the main class: "1" gives true, any other answer or none
  // gives false.
  switch (channel) {
    case 0:
    case 39:
    case 42:
    case 46:
    case 47:
    case 48:
    case 117:
      return false;
    case 44:
      call(channelClass(), "onSDKExit");
      return true;
    default: {
      auto answer = call(kMainClass, "checkSDKExit");
      return answer && *answer == "1";
    }
  }
}

bool SDKCenter::onCloseGame() {
  return side_ == Side::Android && call(channelClass(), "onCloseGame").has_value();
}

bool SDKCenter::setPushState(const std::string& type, bool isPush) {
  const Json record = {{"type", type}, {"isPush", isPush}};
  if (side_ == Side::Ios) return call("PushTest", "setPush", record).has_value();
  return call(kReceiverClass, "setPushState", record).has_value();
}

std::string SDKCenter::getIDFA() {
  if (side_ != Side::Ios) return {};
  auto answer = call(kIosClass, "GetIDFA");
  // The iOS class wraps the id in a JSON object, so it has to be unpacked.
  return answer ? field(parse(*answer), "idfa") : std::string();
}

std::string SDKCenter::getDeviceId() {
  if (side_ == Side::Ios) {
    auto answer = call(kIosClass, "GetUDID");
    return answer ? field(parse(*answer), "udid") : std::string();
  }
  // This answer is used as plain text, unlike the JSON of the iOS branch.
  return call(kMainClass, "getAndroidId").value_or("");
}

bool SDKCenter::setUserInfo(const std::string& name, int level, int type) {
  Json record = context_.roleFields();
  record.update({{"name", name}, {"lv", level}, {"type", type}});
  if (side_ == Side::Ios) return call(kIosClass, "setUserInfo", record).has_value();
  return call(kMainClass, "setUserInfo", record).has_value();
}

bool SDKCenter::updateClient() {
  const std::string url = context_.newVersionUrl();
  // No address means there is no new version to offer, on either platform.
  if (url.empty()) return false;
  if (side_ == Side::Ios) return call(kIosClass, "updateClient").has_value();
  return call(kMainClass, "updateClient", {{"url", url}, {"platform", context_.rolePlatform()}}).has_value();
}

bool SDKCenter::downloadOneAsset(const std::string& localPath, const std::string& remoteUrl) {
  if (side_ != Side::Android) return false;
  return call(kDownloadClass, "downloadSyn", {{"local_path", localPath}, {"remote_url", remoteUrl}}).has_value();
}

bool SDKCenter::shareToMessenger(const std::string& title, const std::string& desc, const std::string& type,
                                 const std::string& url) {
  const Json record = {{"title", title}, {"desc", desc}, {"type", type}, {"url", url}};
  if (side_ == Side::Ios) return call("messengerShare", "share", record).has_value();
  return call(kMainClass, "shareToMessenger", record).has_value();
}

bool SDKCenter::bindingAccount() {
  if (!context_.showBinding()) return false;
  if (side_ == Side::Ios) return call(kIosClass, "IOSSDKBindingAccount").has_value();
  return call(channelClass(), "bindingAccount", {{"serverId", field(context_.roleFields(), "serverId")}}).has_value();
}

bool SDKCenter::inviteFriends() {
  const Json role = context_.roleFields();
  const Json record = {{"serverId", field(role, "serverId")},
                       {"roleId", field(role, "roleId")},
                       {"player_id", field(role, "player_id")}};
  if (side_ == Side::Ios) return call(kIosClass, "IOSSDKinviteFriends", record).has_value();
  // This switch governs only the channel classes; the iOS call has already returned above.
  if (!context_.showInviteSocial()) return false;
  return call(channelClass(), "inviteFriends", record).has_value();
}

bool SDKCenter::openUserCenter() {
  return side_ == Side::Android && call(channelClass(), "openUserCenter").has_value();
}

void SDKCenter::dataReset() {
  // Default values put the ids back to "0", not to empty text. The registered callbacks and a
  // waiting payment listener are untouched.
  payItem_ = PayItem{};
  userItem_ = UserItem{};
  accessToken_.clear();
  platform_ = 0;
}

void SDKCenter::onSDKLoginSuccess(const Json& data) {
  userItem_.user_id = field(data, "RoleID");
  userItem_.roleName = field(data, "NickName");
  accessToken_ = field(data, "accessToken");
  const std::string platform = field(data, "platform");
  // The platform may come as text or number, since field evens them out: "3" and 3 both give 3,
  // and a missing one gives 0.
  platform_ = platform.empty() ? 0 : std::atoi(platform.c_str());
  channelInfo_ = ChannelInfo{field(data, "Varo_channel"), field(data, "Varo_subchannel"), field(data, "Varo_plat"),
                             field(data, "Varo_uuid")};
  ext1_ = field(data, "ext1");
  ext2_ = field(data, "ext2");
  // Fired last, so a listener already sees the new token and user.
  if (context_.fireEvent) context_.fireEvent(QelEvent::SDKLoginSuccess);
}

void SDKCenter::installCallbacks() {
  auto& callbacks = engine::HostCallbacks::shared();
  callbacks.set("onSDKLoginSuccess", [this](const std::string& text) { onSDKLoginSuccess(parse(text)); });
  callbacks.set("onSDKPayResult", [this](const std::string& text) {
    const Json data = parse(text);
    // The charge is reported with the order id kept by the latest onSDKPay; the host's answer is
    // not searched for one.
    if (field(data, "payResult") == "0" && context_.chargeSuccess) context_.chargeSuccess(payItem_.orderID);
    // The listener is moved out and the member cleared before it runs. It therefore hears one
    // result only, and may set a listener for the next payment from inside without losing it.
    if (auto listener = std::move(payListener_)) {
      payListener_ = nullptr;
      listener(static_cast<int>(number(data, "payResult")));
    }
  });
  callbacks.set("onGameExit", [this](const std::string&) {
    if (context_.exitApp) context_.exitApp();
  });
  callbacks.set("onLoginOut", [this](const std::string&) {
    // This channel's class is told of the logout before the restart hook runs.
    if (context_.channel() == 72) call(channelClass(), "onSDKLoginOut");
    if (context_.restart) context_.restart();
  });
  callbacks.set("onShareMessengerSuccess", [this](const std::string&) {
    if (context_.fireEvent) context_.fireEvent(QelEvent::MessengerShareSuccess);
  });
  callbacks.set("onDownloadCallback", [this](const std::string& text) {
    const Json data = parse(text);
    // Each progress report replaces the previous one as a whole, so a field the host leaves out
    // falls back to empty, 0 or false.
    downloadInfo_ = DownloadInfo{field(data, "name"), number(data, "current"), number(data, "total"),
                                 flag(data, "isComp")};
    if (context_.fireEvent) context_.fireEvent(QelEvent::DownloadUpdate);
  });
  callbacks.set("onDownloadErr", [this](const std::string& text) {
    downloadeErr_ = field(parse(text), "err");
    if (context_.fireEvent) context_.fireEvent(QelEvent::DownloadErr);
  });
  callbacks.set("onBackCall", [this](const std::string&) {
    if (context_.showExitTip) context_.showExitTip();
  });
}

}  // namespace app
