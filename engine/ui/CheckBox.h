#pragma once

#include <functional>
#include <string>

#include "engine/render/PictureName.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class CheckBoxEvent { Selected, Unselected };

// A box with a background and a cross drawn over it when selected. A touch ending on it flips
// the state and reports the new one; setSelected changes it quietly.
class CheckBox : public Widget {
 public:
  using Callback = std::function<void(CheckBox& sender, CheckBoxEvent event)>;

  CheckBox();
  CheckBox(std::string background, std::string cross);
  static std::shared_ptr<CheckBox> create(std::string background = {}, std::string cross = {}) {
    return makePooled<CheckBox>(std::move(background), std::move(cross));
  }

  void setBackgroundImage(std::string image);
  void setBackgroundSelectedImage(std::string image) { backgroundSelected_ = std::move(image); }
  void setCrossImage(std::string image) { cross_ = std::move(image); }
  void setBackgroundDisabledImage(std::string image) { backgroundDisabled_ = std::move(image); }
  void setCrossDisabledImage(std::string image) { crossDisabled_ = std::move(image); }

  void setSelected(bool selected) { selected_ = selected; }
  bool isSelected() const { return selected_; }
  void addEventListener(Callback callback) { callback_ = std::move(callback); }

  // Pictures drawn now, background first; empty names are skipped.
  std::string currentBackground() const;
  std::string currentCross() const;

  void setContentSize(Size size) override;
  void draw(Renderer& renderer, const DrawContext& context) override;

 protected:
  void onReleasedInside() override;

 private:
  PictureName background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
  Callback callback_;
  bool selected_ = false;
  bool ownSize_ = false;
};

}  // namespace engine
