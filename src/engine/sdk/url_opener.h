#pragma once

#include <string_view>

namespace hh::sdk {

// Opens an address with whatever the platform has for it (a browser, a store). The public call
// writes an "open_url" trace record; the default opens nothing, which is all a headless run wants.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  void Open(std::string_view url);

  static UrlOpener& Current();
  // nullptr goes back to the default. The caller keeps ownership.
  static void Install(UrlOpener* opener);

 protected:
  virtual void DoOpen(std::string_view /*url*/) {}
};

}  // namespace hh::sdk
