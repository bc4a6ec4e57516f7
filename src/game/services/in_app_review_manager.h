#pragma once

#include "engine/scene/singleton.h"

namespace hh::game {

// The door to the platform's in-app review. When the review cannot be had (a desktop has none),
// the store page opens instead.
class InAppReviewManager : public Singleton<InAppReviewManager> {
 public:
  void RequestReview();
};

}  // namespace hh::game
