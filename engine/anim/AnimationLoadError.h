#pragma once
// A content error in an animation clip or controller file: the message names the file and field.

#include <stdexcept>
#include <string>

namespace Engine {

class AnimationLoadError : public std::runtime_error {
 public:
  AnimationLoadError(const std::string& file, const std::string& field, const std::string& problem)
      : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem) {}
};

}  // namespace Engine
