#pragma once

#include "engine/scene/singleton.h"

namespace hh::game {

// The door to the platform's in-app review. This build has no review service, so every request
// ends the way a failed one does: on the store page.
class InAppReviewManager : public Singleton<InAppReviewManager> {
 public:
  void RequestReview();
};

}  // namespace hh::game
