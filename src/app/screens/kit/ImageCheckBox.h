#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Tab groups made of image pairs (a normal and a selected picture per tab). The callback hears
// a change of tab only, and runs before the group stores the new index, so it still reads the
// previous one in `select_index`.
class ImageCheckBox {
 public:
  struct TabPair {
    engine::Node* normal = nullptr;
    engine::Node* select = nullptr;
  };
  struct Group {
    int select_index = 0;  // 0: nothing selected yet
    std::vector<TabPair> imgs;
    std::function<void(int index)> selectcall;
  };
  using GroupPtr = std::shared_ptr<Group>;

  static TabPair initOneNode(engine::Node& node, const std::string& normalName, const std::string& selectName);
  // `hideNormal` exactly false keeps a selected tab's normal picture as it was.
  static GroupPtr initGroup(std::vector<TabPair> imgs, std::function<void(int)> callback,
                            std::optional<bool> hideNormal = std::nullopt);
  static void setSelectIndex(Group& group, int index, std::optional<bool> hideNormal = std::nullopt);
  static void setSelectIndexEx(Group& group, int index, std::optional<bool> hideNormal = std::nullopt);
  static void setTouchEnabled(const std::vector<TabPair>& imgs, bool on);

 private:
  static void show(Group& group, int index, std::optional<bool> hideNormal);
};

// Radio groups: every item node carries lists of normal and selected pictures and one touch
// picture. The callback hears every selection, also of the selected item.
class RadioImageGroup {
 public:
  using Pictures = std::function<std::vector<engine::Node*>(engine::Node& item, int index)>;
  using Picture = std::function<engine::Node*(engine::Node& item, int index)>;
  struct Group {
    int select_index = 1;
    std::vector<engine::Node*> items;
    std::vector<std::vector<engine::Node*>> normals;
    std::vector<std::vector<engine::Node*>> presses;
    std::function<void(int index)> callback;
    void setSelected(int index);
  };
  using GroupPtr = std::shared_ptr<Group>;

  static GroupPtr init(std::vector<engine::Node*> items, const Pictures& normals, const Pictures& presses,
                       std::function<void(int)> callback, const Picture& touch);
  static GroupPtr initWithDirectNames(std::vector<engine::Node*> items, const std::vector<std::string>& normals,
                                      const std::vector<std::string>& presses, std::function<void(int)> callback,
                                      const std::string& touch);
  // Names are formats with one integer placeholder filled with the item's index
  // ("Image_frame_%02d_normal" names Image_frame_03_normal in item 3).
  static GroupPtr initWithFormatNames(std::vector<engine::Node*> items, const std::vector<std::string>& normals,
                                      const std::vector<std::string>& presses, std::function<void(int)> callback,
                                      const std::string& touch);
};

}  // namespace app
