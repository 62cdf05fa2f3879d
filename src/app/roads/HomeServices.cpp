/*
 * Keeps the home screen's services in one static, built on first use.
 */
#include "app/roads/HomeServices.h"

namespace app {

HomeServices& HomeServices::current() {
  static HomeServices services;
  return services;
}

void HomeServices::install(HomeServices services) { current() = std::move(services); }

}  // namespace app
