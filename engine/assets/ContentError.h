#pragma once
// Errors found in content files. Each names the file, the object path and the field, so a stage
// writer can go straight to the value that is wrong.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ContentError {
  std::string file;        // content-relative file ("Assets/Prefabs/Money.prefab")
  std::string objectPath;  // object path inside the file ("Stage/Gimmicks/Money"), may be empty
  std::string field;       // "Money._Pos", "Layer", "Prefab", may be empty
  std::string message;
  // "file: object path: field: message", leaving out empty parts.
  std::string ToString() const;
};

// Collects content errors; each is also written to the engine's log unless told otherwise.
class ContentErrors {
 public:
  void Add(std::string_view file, std::string_view objectPath, std::string_view field, std::string message);
  const std::vector<ContentError>& list() const { return errors_; }
  size_t count() const { return errors_.size(); }
  bool empty() const { return errors_.empty(); }
  void Clear() { errors_.clear(); }
  void SetLogging(bool log) { log_ = log; }
  // Every message, one a line.
  std::string ToString() const;

 private:
  std::vector<ContentError> errors_;
  bool log_ = true;
};

}  // namespace Engine
