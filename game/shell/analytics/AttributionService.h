#pragma once
// The attribution service: one instance per API key, told its app store and then connected.
// Events go to the installed attribution backend (the local event log on the desktop).

#include <cstdint>
#include <string>
#include <vector>

namespace Frostline::Utility {

enum class AppStoreType : int32_t { None = 0, GooglePlay = 1 };

class AttributionService {
 public:
  // The instance for this key (made on first use; lives for the app's run).
  static AttributionService& GetInstance(const std::string& apiKey);

  void SetStoreType(AppStoreType store) { store_ = store; }
  void Connect();
  void SendEvent(const std::string& name);

  const std::string& apiKey() const { return apiKey_; }
  AppStoreType storeType() const { return store_; }
  bool connected() const { return connected_; }
  const std::vector<std::string>& sentEvents() const { return sent_; }

 private:
  explicit AttributionService(std::string apiKey) : apiKey_(std::move(apiKey)) {}

  std::string apiKey_;
  AppStoreType store_ = AppStoreType::None;
  bool connected_ = false;
  std::vector<std::string> sent_;
};

}  // namespace Frostline::Utility
