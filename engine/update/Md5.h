#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// MD5 digest, fed in pieces, given as 32 lower-case hexadecimal digits. Used to check that a
// downloaded file is the one a manifest describes, not for secrecy.
class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void update(std::string_view bytes);
  // Ends the digest; the object takes no more bytes afterwards.
  std::string hexDigest();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

std::string md5Hex(std::string_view bytes);

// Digest of a file's content as it is on disk; nothing when it cannot be read.
std::optional<std::string> md5OfFile(const std::filesystem::path& path);

}  // namespace engine
