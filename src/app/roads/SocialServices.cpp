/*
 * Shares one set of services among the social screens; install overwrites every field, including
 * hooks left empty.
 */
#include "app/roads/SocialServices.h"

namespace app {

namespace {
SocialServices& socialSlot() {
  static SocialServices services;
  return services;
}
}  // namespace

SocialServices& SocialServices::current() { return socialSlot(); }
void SocialServices::install(SocialServices services) { socialSlot() = std::move(services); }

}  // namespace app
