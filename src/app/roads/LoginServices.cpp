/*
 * Holds the start-up services in one static and reads the two digest files afresh on each request.
 */
#include "app/roads/LoginServices.h"

#include "engine/platform/FileUtils.h"

#include <stdexcept>

namespace app {
namespace {

LoginServices& loginSlot() {
  static LoginServices services;
  return services;
}

// A missing file and a null files pointer both give an empty text; "abc\r\n" gives "abc", while
// leading blanks stay.
std::string trimmedFile(engine::FileUtils* files, const std::string& name) {
  if (files == nullptr) return {};
  std::string text = files->readFile(name).value_or("");
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::string LoginServices::dataDigest() const { return trimmedFile(files, "res/data/md5"); }
std::string LoginServices::fightDigest() const { return trimmedFile(files, "src/fight/md5"); }

LoginServices& LoginServices::current() {
  if (!loginSlot().app) throw std::logic_error("start-up screens used before their services were installed");
  return loginSlot();
}

// Writes to the slot directly, since current() throws until an app hook is set.
void LoginServices::install(LoginServices services) { loginSlot() = std::move(services); }

}  // namespace app
