#pragma once

namespace app {

// The live chat window as the navigation opens it ("ChatLayerEx").
void registerChatViews();

}  // namespace app
