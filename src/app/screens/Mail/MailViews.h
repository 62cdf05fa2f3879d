#pragma once

namespace app {

// The mail window as the navigation opens it ("MailLayer").
void registerMailViews();

}  // namespace app
