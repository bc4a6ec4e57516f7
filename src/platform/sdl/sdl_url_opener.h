#pragma once

#include "engine/sdk/url_opener.h"

namespace hh::platform {

// Opens addresses in the desktop's browser through SDL, while the window is up.
class SdlUrlOpener : public sdk::UrlOpener {
 public:
  SdlUrlOpener();
  ~SdlUrlOpener() override;
  SdlUrlOpener(const SdlUrlOpener&) = delete;
  SdlUrlOpener& operator=(const SdlUrlOpener&) = delete;

 protected:
  void DoOpen(std::string_view url) override;
};

}  // namespace hh::platform
