/*
 * Keeps one set of services for the whole process, which install replaces as a whole.
 */
#include "app/roads/RankServices.h"

#include <utility>

namespace app {

namespace {
RankServices& rankSlot() {
  static RankServices services;
  return services;
}
}  // namespace

RankServices& RankServices::current() { return rankSlot(); }
void RankServices::install(RankServices services) { rankSlot() = std::move(services); }

}  // namespace app
