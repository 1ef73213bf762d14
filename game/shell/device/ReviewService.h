#pragma once
// The in-app review service: a store's own review sheet shown inside the game. A phone port plugs
// in the store's service; the desktop has none, so its backend answers every request with an
// error and nothing appears.
#include <memory>
#include <string>

#include "game/foundation/Delegates.h"

namespace Frostline::Device {

// What the store hands back for one review flow.
struct ReviewInfo {
  std::string Token;
};

struct ReviewRequest {
  bool IsSuccessful = false;
  std::string Error;  // set when not successful
  ReviewInfo Info;
};

class IReviewBackend {
 public:
  virtual ~IReviewBackend() = default;
  // Asks the store for a review flow; done runs once with the answer.
  virtual void RequestReviewFlow(Action<const ReviewRequest&> done) = 0;
  // Shows the flow; done runs once when the player has left it.
  virtual void LaunchReviewFlow(const ReviewInfo& info, Action<> done) = 0;
};

// The desktop's backend: no store, so every request fails at once.
class DesktopReviewBackend : public IReviewBackend {
 public:
  void RequestReviewFlow(Action<const ReviewRequest&> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, Action<> done) override;
};

class ReviewService {
 public:
  // The backend in use (the desktop one unless another was set).
  static IReviewBackend& Backend();
  // Null puts the desktop backend back.
  static void SetBackend(std::shared_ptr<IReviewBackend> backend);

 private:
  static inline std::shared_ptr<IReviewBackend> backend_;
};

}  // namespace Frostline::Device
