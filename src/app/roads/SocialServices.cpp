#include "app/roads/SocialServices.h"

namespace app {

namespace {
SocialServices& slot() {
  static SocialServices services;
  return services;
}
}  // namespace

SocialServices& SocialServices::current() { return slot(); }
void SocialServices::install(SocialServices services) { slot() = std::move(services); }

}  // namespace app
