/*
 * Supplies the review backend in use, building the desktop one when none is set; that one calls
 * back before the request returns.
 */
#include "game/shell/device/ReviewService.h"

namespace Frostline::Device {

void DesktopReviewBackend::RequestReviewFlow(Action<const ReviewRequest&> done) {
  ReviewRequest answer;
  answer.Error = "no in-app review service on this platform";
  if (done) done(answer);
}

void DesktopReviewBackend::LaunchReviewFlow(const ReviewInfo&, Action<> done) {
  if (done) done();
}

IReviewBackend& ReviewService::Backend() {
  if (!backend_) backend_ = std::make_shared<DesktopReviewBackend>();
  // A later SetBackend can destroy the object behind this reference, so fetch it anew each time.
  return *backend_;
}

void ReviewService::SetBackend(std::shared_ptr<IReviewBackend> backend) { backend_ = std::move(backend); }

}  // namespace Frostline::Device
