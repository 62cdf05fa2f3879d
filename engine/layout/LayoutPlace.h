#pragma once

#include <cstddef>
#include <string>

#include <simdjson.h>

namespace engine {

// Where a node stands in its layout file, for error messages ("file:Node_root/Button_ok").
// Building a tree asks for no text unless something fails, so a child's place only points at
// its parent's and the text is put together when a message needs it. A place must not outlive
// its parent place or the document its values come from.
class LayoutPlace {
 public:
  explicit LayoutPlace(std::string text) : text_(std::move(text)) {}
  // Child `index` of the node at `parent`, named by its "name" when it has a text there.
  LayoutPlace(const LayoutPlace& parent, simdjson::dom::element child, std::size_t index)
      : parent_(&parent), child_(child), index_(index) {}
  // Member `member` of the object at `parent` ("...Button_ok.layout").
  LayoutPlace(const LayoutPlace& parent, const char* member) : parent_(&parent), member_(member) {}

  std::string text() const;

 private:
  const LayoutPlace* parent_ = nullptr;
  std::string text_;
  const char* member_ = nullptr;
  simdjson::dom::element child_;
  std::size_t index_ = 0;
};

}  // namespace engine
