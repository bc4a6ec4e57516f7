/*
 * Asks the installed implementation for a review step at once, on the calling thread, and sends
 * the result through MainThread, where it is traced and then given to `done`.
 */
#include "engine/sdk/review_service.h"

#include "engine/sdk/main_thread.h"
#include "engine/trace/trace.h"

namespace hh::sdk {
namespace {
ReviewService* g_installed = nullptr;

// `op` is captured as a bare pointer, so it must outlive the posted work, as the string literals
// passed here do.
void Answer(const char* op, std::optional<std::string> error, ReviewService::Done done) {
  MainThread::Post([op, error = std::move(error), done = std::move(done)] {
    if (trace::Enabled()) {
      nlohmann::json r = {{"type", "review"}, {"op", op}, {"ok", !error}};
      if (error) r["error"] = *error;
      trace::Emit(std::move(r));
    }
    if (done) done(error);
  });
}
}  // namespace

void ReviewService::RequestReviewFlow(Done done) {
  Answer("requested", DoRequest(), std::move(done));
}

void ReviewService::LaunchReviewFlow(Done done) {
  Answer("launched", DoLaunch(), std::move(done));
}

ReviewService& ReviewService::Current() {
  static ReviewService fallback;
  return g_installed ? *g_installed : fallback;
}

void ReviewService::Install(ReviewService* service) {
  g_installed = service;
}

}  // namespace hh::sdk
