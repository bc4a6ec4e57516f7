/*
 * Traces an address and then hands it to the installed opener, so the record is written even when
 * DoOpen does nothing.
 */
#include "engine/sdk/url_opener.h"

#include <string>

#include "engine/trace/trace.h"

namespace hh::sdk {
namespace {
UrlOpener* g_installed = nullptr;
}

void UrlOpener::Open(std::string_view url) {
  if (trace::Enabled()) trace::Emit({{"type", "open_url"}, {"url", std::string(url)}});
  DoOpen(url);
}

UrlOpener& UrlOpener::Current() {
  static UrlOpener fallback;
  return g_installed ? *g_installed : fallback;
}

void UrlOpener::Install(UrlOpener* opener) {
  g_installed = opener;
}

}  // namespace hh::sdk
