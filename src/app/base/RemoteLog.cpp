/*
 * Sends reports to the log server as form posts and prepares text for them. send_log checks the
 * switch and the address, lets reportFields build the form and posts it; the answer only goes to
 * the local log. The static helpers need no instance: they write the call stack as text, turn
 * bytes into hexadecimal and back, and pack a battle log.
 */
#include "app/base/RemoteLog.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"

#include <execinfo.h>
#include <zlib.h>

#include <cstdlib>
#include <memory>

namespace app {

std::vector<std::pair<std::string, std::string>> RemoteLog::reportFields(std::string_view message, int type,
                                                                         const CallerPlace& where) const {
  std::string codeFile = where.file_name();
  std::string log = std::string(where.function_name()) + "\n" + std::string(message);
  // A battle log travels exactly as passed, under a fixed file name and without the function name
  // in front, so packed hexadecimal text stays in one piece. The line number is still the
  // caller's.
  if (type == BattleLog) {
    codeFile = "a.txt";
    log = std::string(message);
  }
  return {{"server_id", context_.serverId()},
          {"player_id", std::to_string(context_.playerId())},
          {"platform", std::to_string(context_.platform())},
          {"code_file", codeFile},
          {"code_line", std::to_string(where.line())},
          {"log", log},
          {"type", std::to_string(type)}};
}

void RemoteLog::send_log(std::string_view message, int type, CallerPlace where) {
  if (!context_.enabled()) return;
  const std::string url = context_.logServer();
  if (url.empty()) return;  // no origin info yet: nowhere to send
  // The callback captures nothing, so it does not depend on this object still existing when the
  // answer arrives.
  http_.postForm(url, reportFields(message, type, where), [](const engine::HttpResponse& response) {
    engine::logInfo("Http Status Code:" + std::to_string(response.status));
    engine::logDebug(response.body);
  });
}

std::string RemoteLog::printCallStack(int startLevel, int maxLevel) {
  void* frames[64];
  const int depth = backtrace(frames, 64);
  // backtrace_symbols returns one malloc'd block holding the pointers and their strings, so a
  // single free releases it all. It can be null, in which case the lines below carry no name.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, depth), &std::free);
  std::string text = "\n";
  // Level 1 is this function, which is frame 0.
  for (int level = startLevel; level <= maxLevel && level - 1 < depth; ++level) {
    // A start level below 1 would index in front of the frame array.
    if (level < 1) continue;
    text += "[string \"\"]:0: function: ";
    text += symbols ? symbols.get()[level - 1] : "";
    text += "\n";
  }
  engine::logInfo(text);
  return text;
}

std::string RemoteLog::printHex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 0x0F];
  }
  return hex;
}

std::string RemoteLog::HexToString(std::string_view hex) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  std::string bytes;
  bytes.reserve(hex.size() / 2 + 1);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int byte = value(hex[i]);
    // An odd last digit becomes a byte of its own: "4F7" gives 0x4F, 0x07. Characters that are not
    // hexadecimal count as 0.
    if (i + 1 < hex.size()) byte = byte * 16 + value(hex[i + 1]);
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

std::string RemoteLog::compressBattleLog(std::string_view log) {
  // compressBound covers the worst case, so the output always fits; compress2 then overwrites size
  // with the length really used, to which the string is cut.
  uLongf size = compressBound(static_cast<uLong>(log.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(log.data()),
                static_cast<uLong>(log.size()), 9) != Z_OK) {
    return {};
  }
  packed.resize(size);
  return printHex(packed);
}

}  // namespace app
