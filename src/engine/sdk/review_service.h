#pragma once

#include <functional>
#include <optional>
#include <string>

namespace hh::sdk {

// The platform's in-app review. Both steps answer on the main thread from a later frame, with
// an error text when they failed. The default has no review to offer: every request fails,
// which is what a desktop is.
class ReviewService {
 public:
  using Done = std::function<void(std::optional<std::string> error)>;

  virtual ~ReviewService() = default;

  void RequestReviewFlow(Done done);
  // Only after a request that ended without an error.
  void LaunchReviewFlow(Done done);

  static ReviewService& Current();
  // nullptr goes back to the default. The caller keeps ownership.
  static void Install(ReviewService* service);

 protected:
  virtual std::optional<std::string> DoRequest() { return "no review service on this platform"; }
  virtual std::optional<std::string> DoLaunch() { return "no review flow was requested"; }
};

}  // namespace hh::sdk
