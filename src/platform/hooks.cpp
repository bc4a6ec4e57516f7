/*
 * Holds the one process-wide hook table, built on first use.
 */
#include "platform/hooks.h"

namespace hh::platform {

HeadlessHooks& Hooks() {
  static HeadlessHooks hooks;
  return hooks;
}

}  // namespace hh::platform
