#include "platform/services/curl_library.h"

#include <dlfcn.h>

namespace hh::platform {
namespace {

struct Loaded {
  CurlLibrary library{};
  std::string error;
  bool ok = false;
};

template <class F>
bool Find(void* handle, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out && error.empty()) error = std::string("libcurl has no ") + name;
  return out != nullptr;
}

Loaded Load() {
  Loaded l;
  // The run-time name of the library the game was built against (its ABI has been 4 since 2006).
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    l.error = std::string("cannot load libcurl (") + (why ? why : "unknown") + ")";
    return l;
  }
  CurlLibrary& c = l.library;
  decltype(&curl_global_init) global_init = nullptr;
  bool all = Find(handle, "curl_global_init", global_init, l.error);
  all &= Find(handle, "curl_easy_init", c.easy_init, l.error);
  all &= Find(handle, "curl_easy_setopt", c.easy_setopt, l.error);
  all &= Find(handle, "curl_easy_getinfo", c.easy_getinfo, l.error);
  all &= Find(handle, "curl_easy_cleanup", c.easy_cleanup, l.error);
  all &= Find(handle, "curl_easy_strerror", c.easy_strerror, l.error);
  all &= Find(handle, "curl_multi_init", c.multi_init, l.error);
  all &= Find(handle, "curl_multi_add_handle", c.multi_add_handle, l.error);
  all &= Find(handle, "curl_multi_perform", c.multi_perform, l.error);
  all &= Find(handle, "curl_multi_poll", c.multi_poll, l.error);
  all &= Find(handle, "curl_multi_info_read", c.multi_info_read, l.error);
  all &= Find(handle, "curl_multi_remove_handle", c.multi_remove_handle, l.error);
  all &= Find(handle, "curl_multi_cleanup", c.multi_cleanup, l.error);
  if (!all) return l;
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.error = "libcurl would not initialise";
    return l;
  }
  // Kept loaded for the rest of the process: its threads and handles may outlive any one fetch.
  l.ok = true;
  return l;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
  static const Loaded loaded = Load();  // once, whichever thread asks first
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace hh::platform
