#include "app/roads/RankServices.h"

#include <utility>

namespace app {

namespace {
RankServices& slot() {
  static RankServices services;
  return services;
}
}  // namespace

RankServices& RankServices::current() { return slot(); }
void RankServices::install(RankServices services) { slot() = std::move(services); }

}  // namespace app
