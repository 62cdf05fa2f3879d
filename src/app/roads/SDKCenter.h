#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class HostBridge;
}

namespace app {

// What the bridge reads of the client and what its callbacks set in motion.
struct SdkContext {
  std::function<int()> channel = [] { return 0; };  // the build's channel number
  std::function<bool()> showBinding = [] { return false; };
  std::function<bool()> showInviteSocial = [] { return false; };
  std::function<bool()> thirdPay = [] { return false; };
  // Role fields of the payment and role records.
  std::function<nlohmann::json()> roleFields = [] { return nlohmann::json::object(); };
  std::function<std::string()> newVersionUrl = [] { return std::string(); };
  std::function<int()> rolePlatform = [] { return 0; };
  // Callbacks of the host.
  std::function<void(std::string_view event)> fireEvent;  // names of QelEvent
  std::function<void()> exitApp;
  std::function<void()> restart;
  std::function<void()> showExitTip;
  std::function<void(const std::string& orderId)> chargeSuccess;
};

// The client's one door to the distribution channel's SDK in the host application: login,
// logout, payment, exit, push switches, role details, ids, client download and sharing. It calls
// the host's classes through the bridge of the running platform and defines the callbacks by
// which the SDK answers. Without a host every operation does nothing and answers false.
class SDKCenter {
 public:
  struct PayItem {
    double money = 0;
    std::string strID = "0", strName, strDes;
    std::string serverID = "0", serverName;
    std::string orderID = "0";
  };
  struct UserItem {
    std::string user_id = "0", roleName;
    int roleLevel = 0;
  };
  struct ChannelInfo {
    std::string channel, sub_channel, plat, udid;
  };
  struct DownloadInfo {
    std::string name;
    std::int64_t current = 0, total = 0;
    bool isComp = false;
  };

  static constexpr const char* kMainClass = "com.kevra.snarp.Zandrow";
  static constexpr const char* kReceiverClass = "com.kevra.snarp.ZandrowReceiver";
  static constexpr const char* kDownloadClass = "com.kevra.snarp.DownloadHelper";
  static constexpr const char* kIosClass = "IOS_SDK";

  SDKCenter(engine::HostBridge* bridge, SdkContext context);
  ~SDKCenter();
  SDKCenter(const SDKCenter&) = delete;
  SDKCenter& operator=(const SDKCenter&) = delete;

  bool onSDKLogin();
  bool onSDKPay(const std::string& serverId, const std::string& userId, const std::string& roleName, int roleLv,
                const std::string& productId, const std::string& productName, const std::string& productDesc,
                double money, const std::string& orderId, double foreignMoney);
  // Hears the result code of the payment under way (0 success, 1 failed, 2 closed, 3 being
  // confirmed) once; a later call replaces the listener, an empty one removes it.
  void setPayResultListener(std::function<void(int payResult)> listener) { payListener_ = std::move(listener); }
  bool onSDKExit();
  bool onCloseGame();
  bool setPushState(const std::string& type, bool isPush);
  std::string getIDFA();
  std::string getDeviceId();
  bool setUserInfo(const std::string& name, int level, int type = 2);
  bool updateClient();
  bool downloadOneAsset(const std::string& localPath, const std::string& remoteUrl);
  bool shareToMessenger(const std::string& title, const std::string& desc, const std::string& type,
                        const std::string& url);
  bool bindingAccount();
  bool inviteFriends();
  bool openUserCenter();
  void dataReset();

  // The channel class of the running build's channel (Android).
  std::string channelClass() const;

  const PayItem& payItem() const { return payItem_; }
  const UserItem& userItem() const { return userItem_; }
  // The SDK's login token: handed to the verify server, never logged or stored.
  const std::string& accessToken() const { return accessToken_; }
  int platform() const { return platform_; }
  const ChannelInfo& channelInfo() const { return channelInfo_; }
  const std::string& ext1() const { return ext1_; }
  const std::string& ext2() const { return ext2_; }
  const DownloadInfo& downloadInfo() const { return downloadInfo_; }
  const std::string& downloadeErr() const { return downloadeErr_; }

 private:
  enum class Side { None, Android, Ios };
  std::optional<std::string> call(const std::string& cls, const std::string& method,
                                  const nlohmann::json& args = nlohmann::json::object());
  void installCallbacks();
  void onSDKLoginSuccess(const nlohmann::json& data);

  engine::HostBridge* bridge_;
  SdkContext context_;
  Side side_ = Side::None;
  PayItem payItem_;
  std::function<void(int)> payListener_;
  UserItem userItem_;
  std::string accessToken_;
  int platform_ = 0;
  std::string ext1_, ext2_;
  ChannelInfo channelInfo_;
  DownloadInfo downloadInfo_;
  std::string downloadeErr_;
};

}  // namespace app
