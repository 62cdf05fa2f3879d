#pragma once

#include <memory>
#include <string>

namespace engine {
class TextField;
class Text;
}  // namespace engine

namespace app {

// A text field shown through a label of many lines that grows upwards inside a clip of the
// field's size, so the last lines stay in view. At most kMaxLength characters are taken.
class InputHelper {
 public:
  static constexpr std::size_t kMaxLength = 120;

  explicit InputHelper(engine::TextField& messageEdit);

  void setInputContent(const std::string& str);
  const std::string& getContentText() const;
  void setPlaceHolder(const std::string& holder);
  void setMaxLength(std::size_t num);

 private:
  engine::TextField& messageEdit_;
  std::shared_ptr<engine::Text> content_txt_;
};

}  // namespace app
