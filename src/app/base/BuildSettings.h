#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// Settings that differ between builds (`config`). Read-only for the client once loaded.
struct Config {
  int DEBUG = 2;
  int FIGHT_LOG = 1;
  int REMOTE_LOG = 1;
  bool use_guide = true;
  int QEL_SHOW_BINDING = 0;
  int QEL_SHOW_INVITE_SOCIAL = 0;
  int IS_MONEY_NOT_RMB = 0;
  int QEL_SHOW_HEALTHGAME = 1;
  int QEL_SHOW_USE_CENTER = 0;
  int IS_AOTO_SHIP = 0;
  int IS_HAVE_LOGO = 1;
  bool developer = false;  // developer-only screens and roads (cheat console, typed channel)
  // Developer builds only: a missing picture's box carries its file name.
  bool show_missing_picture_names = false;
  // Mebibytes of decoded pictures kept while no node shows them (the least recently drawn go
  // first beyond it); 0 keeps none.
  int picture_cache_mib = 64;
  static constexpr int kMaxPictureCacheMib = 4096;
};

// Build identity and bootstrap endpoints (`info`), plus the keys that must not live in code.
struct Info {
  int cpp_version = 4;
  int platform = 72;
  std::string server_info = "http://127.0.0.1:18080/server_info.json";
  std::string key = "1.0.0_android_1";
  std::string origin_url = "http://127.0.0.1:18080/origin_info.json";
  std::vector<int> channels = {0, 2, 3, 4, 5, 6, 11, 12, 18, 26, 31, 39, 42, 44, 45, 46, 47, 48, 49, 50,
                               54, 55, 56, 57, 72, 106, 116, 117};
  // Appended to the user id before the digest of the account-road login; must match the server.
  // Never logged.
  std::string login_digest_key;
  // The account the desktop stand-in of the channel SDK logs in with; the token is what the
  // login-verify server accepts for it. Never logged.
  std::string desktop_sdk_user = "10001";
  std::string desktop_sdk_token;
};

struct BuildSettings {
  Config config;
  Info info;

  // Reads a JSON settings file over the built-in values: every field it names replaces the
  // built-in one, fields of the wrong type are refused with an error and change nothing.
  bool load(std::string_view jsonText, std::string* error);
};

}  // namespace app
