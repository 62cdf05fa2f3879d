/*
 * Feeds the user id, then the key, into one running MD5; order matters.
 */
#include "packages/net/LoginDigest.h"

#include "engine/update/Md5.h"

namespace packages::net {

std::string loginDigest(std::string_view userId, std::string_view key) {
  engine::Md5 md5;
  md5.update(userId);
  md5.update(key);
  return md5.hexDigest();
}

}  // namespace packages::net
