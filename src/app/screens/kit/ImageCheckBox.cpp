/*
 * Two kinds of tab group that show a choice by switching the visibility of pictures. ImageCheckBox
 * pairs one normal picture with one selected picture per tab, while RadioImageGroup gives each
 * item lists of both and takes its touch node separately. Indexes count from 1 throughout. Press
 * handlers hold only weak references, so the caller must keep the returned group for presses to
 * work.
 */
#include "app/screens/kit/ImageCheckBox.h"

#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Widget.h"

#include <cstdio>

namespace app {
namespace {

// Accepts null, so a picture that was not found in the layout is passed over.
void setShown(engine::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

// Puts the index into a printf-style pattern: "tab_%d" with index 3 gives "tab_3". The pattern
// should take exactly one int, and a result above 127 characters is cut.
std::string formatted(const std::string& format, int index) {
  char name[128];
  std::snprintf(name, sizeof name, format.c_str(), index);
  return name;
}

}  // namespace

ImageCheckBox::TabPair ImageCheckBox::initOneNode(engine::Node& node, const std::string& normalName,
                                                  const std::string& selectName) {
  return {findBelow(node, normalName), findBelow(node, selectName)};
}

// Nothing is selected here, so the pictures keep the layout's visibility until the first selection
// or press. The group takes over the pairs but not the nodes, which must outlive it.
ImageCheckBox::GroupPtr ImageCheckBox::initGroup(std::vector<TabPair> imgs, std::function<void(int)> callback,
                                                 std::optional<bool> hideNormal) {
  auto group = std::make_shared<Group>();
  group->imgs = std::move(imgs);
  group->selectcall = std::move(callback);
  std::weak_ptr<Group> weak = group;
  for (std::size_t i = 0; i < group->imgs.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    // Both pictures of a tab get the handler, since either may be the visible one when the player
    // presses.
    for (engine::Node* picture : {group->imgs[i].normal, group->imgs[i].select}) {
      onRelease(picture, true, [weak, index, hideNormal] {
        auto tabs = weak.lock();
        if (!tabs) return;
        setSelectIndex(*tabs, index, hideNormal);
        kitSound("Effect_qieye");
      });
    }
  }
  return group;
}

void ImageCheckBox::show(Group& group, int index, std::optional<bool> hideNormal) {
  for (std::size_t i = 0; i < group.imgs.size(); ++i) {
    const TabPair& tab = group.imgs[i];
    if (static_cast<int>(i) + 1 == index) {
      setShown(tab.select, true);
      // Only an explicit false keeps the normal picture visible under the selected one; true and
      // an absent value both hide it.
      if (!(hideNormal.has_value() && !*hideNormal)) setShown(tab.normal, false);
    } else {
      setShown(tab.normal, true);
      setShown(tab.select, false);
    }
  }
}

// The pictures are refreshed every time, but the callback runs only when the index changes. Going
// from 2 to 3 calls it with 3, and pressing 3 again does not. During the callback select_index
// still holds the previous tab.
void ImageCheckBox::setSelectIndex(Group& group, int index, std::optional<bool> hideNormal) {
  show(group, index, hideNormal);
  if (index != group.select_index && group.selectcall) group.selectcall(index);
  group.select_index = index;
}

// Selects without running the callback, for a caller that has to set the tab and not react to it.
void ImageCheckBox::setSelectIndexEx(Group& group, int index, std::optional<bool> hideNormal) {
  show(group, index, hideNormal);
  group.select_index = index;
}

// Works on the pairs themselves, so no group is needed; nodes that are null or not widgets are
// skipped.
void ImageCheckBox::setTouchEnabled(const std::vector<TabPair>& imgs, bool on) {
  for (const TabPair& tab : imgs) {
    for (engine::Node* picture : {tab.normal, tab.select}) {
      if (auto* widget = dynamic_cast<engine::Widget*>(picture)) widget->setTouchEnabled(on);
    }
  }
}

// Here the index is stored before the callback, which runs on every call, even for the item
// already chosen. An index that matches no item, such as 0, shows every item as normal and is
// still stored and reported.
void RadioImageGroup::Group::setSelected(int index) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool chosen = static_cast<int>(i) + 1 == index;
    for (engine::Node* picture : normals[i]) setShown(picture, !chosen);
    for (engine::Node* picture : presses[i]) setShown(picture, chosen);
  }
  select_index = index;
  if (callback) callback(index);
}

// Each entry of `items` must be non-null, as it is dereferenced. The three functions are asked
// once per item, and `normals` and `presses` grow in step with `items`, so position i means the
// same item in all three lists; setSelected relies on that.
RadioImageGroup::GroupPtr RadioImageGroup::init(std::vector<engine::Node*> items, const Pictures& normals,
                                                const Pictures& presses, std::function<void(int)> callback,
                                                const Picture& touch) {
  auto group = std::make_shared<Group>();
  group->items = std::move(items);
  group->callback = std::move(callback);
  std::weak_ptr<Group> weak = group;
  for (std::size_t i = 0; i < group->items.size(); ++i) {
    engine::Node& item = *group->items[i];
    const int index = static_cast<int>(i) + 1;
    group->normals.push_back(normals(item, index));
    group->presses.push_back(presses(item, index));
    onRelease(touch(item, index), true, [weak, index] {
      auto radio = weak.lock();
      if (!radio) return;
      radio->setSelected(index);
      kitSound("Effect_qieye");
    });
  }
  return group;
}

// Every item uses the same child names, searched below that item, which suits items cloned from
// one template.
RadioImageGroup::GroupPtr RadioImageGroup::initWithDirectNames(std::vector<engine::Node*> items,
                                                               const std::vector<std::string>& normals,
                                                               const std::vector<std::string>& presses,
                                                               std::function<void(int)> callback,
                                                               const std::string& touch) {
  const auto pictures = [](const std::vector<std::string>& names) {
    // The names are captured by value, so the returned function does not depend on the argument it
    // was made from.
    return [names](engine::Node& item, int) {
      std::vector<engine::Node*> found;
      for (const std::string& name : names) found.push_back(findBelow(item, name));
      return found;
    };
  };
  return init(std::move(items), pictures(normals), pictures(presses), std::move(callback),
              [touch](engine::Node& item, int) { return findBelow(item, touch); });
}

// For items whose children carry their own number: with the pattern "icon_%d", the first item
// looks for "icon_1" and the second for "icon_2". The touch name goes through the same formatting.
RadioImageGroup::GroupPtr RadioImageGroup::initWithFormatNames(std::vector<engine::Node*> items,
                                                               const std::vector<std::string>& normals,
                                                               const std::vector<std::string>& presses,
                                                               std::function<void(int)> callback,
                                                               const std::string& touch) {
  const auto pictures = [](const std::vector<std::string>& formats) {
    return [formats](engine::Node& item, int index) {
      std::vector<engine::Node*> found;
      for (const std::string& format : formats) found.push_back(findBelow(item, formatted(format, index)));
      return found;
    };
  };
  return init(std::move(items), pictures(normals), pictures(presses), std::move(callback),
              [touch](engine::Node& item, int index) { return findBelow(item, formatted(touch, index)); });
}

}  // namespace app
