#pragma once

namespace packages::net {
class NetEngine;
}

namespace app {

class DyDataManager;
struct ControllerHooks;

// Connects the kit to the running client: requests and their replies go through the game
// connection, refusals to the result-code display, and the data model is the player's.
void connectUiKit(packages::net::NetEngine& net, DyDataManager& model);

// The controllers' reward hooks shown by the kit: reward lists in the reward popup, single
// rewards as toasts.
void connectRewardHooks(ControllerHooks& hooks);

}  // namespace app
