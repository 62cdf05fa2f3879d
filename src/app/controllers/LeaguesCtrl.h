#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

#include <functional>

namespace app {

class LeaguesData;
class DyGuild;

// Keeps the player's league data current and opens the league window once its information,
// members and join requests have all come in.
class LeaguesCtrl : public Controller {
 public:
  // `guild`, when given, is the association front-end's view of the same association: the one
  // handler of the association reply fills it too and fires `updateGuildInfo`.
  LeaguesCtrl(ControllerContext& context, LeaguesData& leagues, DyGuild* guild = nullptr)
      : context_(context), leagues_(leagues), guild_(guild), handlers_(context.net) {}
  std::string_view name() const override { return "LeaguesCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

  // Opens the league window on a tab, 1 (information) to 6 (league war).
  void SendMsg(int index = 1);

  // The league window on a tab, for a player in a league; the league list otherwise.
  std::function<void(int tab)> openLeaguesLayer;
  std::function<void()> openLeaguesAppLayer;

  int _SendCountMsg = 0;
  int _AcceptCountMsg = 0;
  int _EnterIndex = 1;

 private:
  void countReply();

  ControllerContext& context_;
  LeaguesData& leagues_;
  DyGuild* guild_ = nullptr;
  HandlerSet handlers_;
};

}  // namespace app
