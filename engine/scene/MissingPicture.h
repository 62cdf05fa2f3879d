#pragma once

#include <string>

namespace engine {

// Kept in the user data of a node drawn in place of a picture that is not installed (a plain box
// of the element's colour), naming that picture, so that a check of the screen counts the box
// as the missing picture it stands for.
struct MissingPicture {
  std::string image;
};

}  // namespace engine
