#pragma once
// Base of shared read-only records loaded from content (.asset files): tuning tables, stage lists,
// costume lists. One copy per key is shared by every component that refers to it.
// A data asset declares its fields with FL_FIELDS and registers with FL_TYPE like a component.

#include <string>

namespace Engine {

class DataAsset {
 public:
  DataAsset() = default;
  virtual ~DataAsset() = default;
  DataAsset(const DataAsset&) = delete;
  DataAsset& operator=(const DataAsset&) = delete;

  // The key it was loaded with.
  const std::string& key() const { return key_; }
  void SetKey(std::string key) { key_ = std::move(key); }

 private:
  std::string key_;
};

}  // namespace Engine
