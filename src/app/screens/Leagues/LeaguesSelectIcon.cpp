/*
 * Lets the player mark one icon and passes its id to chosen_ on Button_yes; a release on the layer
 * itself closes without calling it.
 */
#include "app/screens/Leagues/LeaguesSelectIcon.h"

#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"

#include <string>

namespace app {

LeaguesSelectIcon::LeaguesSelectIcon(std::function<void(int icon)> chosen) : UILayer(true), chosen_(std::move(chosen)) {
  setName("LeaguesSelectIcon");
  auto& map = buildLayout("League/Node_select_head");
  for (int k = 1; k <= kIcons; ++k) {
    social::setShown(map, "Image_duihao_" + std::to_string(k), false);
    engine::Node* icon = map.find("Image_di_" + std::to_string(k));
    if (!icon) continue;
    // The id is the node's tag, or its position when the tag is not positive: Image_di_2 with tag
    // 0 gives 2, with tag 7 gives 7. The check mark goes by k, choice_ by the id.
    onRelease(icon, true, [this, k, id = icon->tag() > 0 ? icon->tag() : k] {
      for (int other = 1; other <= kIcons; ++other) social::setShown(uimap_, "Image_duihao_" + std::to_string(other), other == k);
      choice_ = id;
    });
  }
  onRelease(map.find("Button_yes"), true, [this] {
    // Confirming with nothing picked, choice_ still 0, just closes.
    if (choice_ > 0 && chosen_) chosen_(choice_);
    close();
  });
  onRelease(this, true, [this] { close(); });
  openEffect();
}

}  // namespace app
