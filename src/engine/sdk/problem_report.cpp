/*
 * Holds the one writer function the platform sets; while none is set, Write returns false without
 * calling anything.
 */
#include "engine/sdk/problem_report.h"

namespace hh::sdk {
namespace {

std::function<bool()>& Writer() {
  static std::function<bool()> writer;
  return writer;
}

}  // namespace

bool ProblemReport::Write() {
  return Writer() && Writer()();
}

bool ProblemReport::available() {
  return bool(Writer());
}

void ProblemReport::SetWriter(std::function<bool()> writer) {
  Writer() = std::move(writer);
}

}  // namespace hh::sdk
