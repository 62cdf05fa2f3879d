/*
 * Wraps an OpenSSL digest context that is fed in pieces and ended once, with helpers for a text
 * and a file. OpenSSL failures throw, while an unreadable file gives nothing.
 */
#include "engine/update/Md5.h"

#include <openssl/evp.h>

#include <fstream>
#include <stdexcept>

namespace engine {

struct Md5::Context {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

Md5::Md5() : context_(std::make_unique<Context>()) {
  if (!context_->ctx || EVP_DigestInit_ex(context_->ctx.get(), EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 is not available");
}

// Defined here because the unique_ptr can destroy Context only where that type is complete.
Md5::~Md5() = default;

void Md5::update(std::string_view bytes) {
  if (EVP_DigestUpdate(context_->ctx.get(), bytes.data(), bytes.size()) != 1)
    throw std::runtime_error("MD5 digest failed");
}

std::string Md5::hexDigest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_->ctx.get(), digest, &length) != 1) throw std::runtime_error("MD5 digest failed");
  static constexpr char hex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0x3f becomes "3f", and the 16 bytes make 32 digits.
    text.push_back(hex[digest[i] >> 4]);
    text.push_back(hex[digest[i] & 0xF]);
  }
  return text;
}

std::string md5Hex(std::string_view bytes) {
  Md5 md5;
  md5.update(bytes);
  return md5.hexDigest();
}

std::optional<std::string> md5OfFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Md5 md5;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read usually falls short and ends the loop, so gcount decides how much counts: 100
    // KiB is fed as 65536 and then 36864 bytes.
    md5.update(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
  }
  if (in.bad()) return std::nullopt;
  return md5.hexDigest();
}

}  // namespace engine
