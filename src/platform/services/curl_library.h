#pragma once

#include <curl/curl.h>

#include <string>

namespace hh::platform {

// libcurl, loaded the first time an address is fetched instead of with the game: linking it pulled
// in two dozen libraries (TLS, Kerberos, LDAP, SSH...) whose symbols the loader resolved before
// main(), about a sixth of the time to the first frame, for a feature most runs never use.
struct CurlLibrary {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_cleanup) multi_cleanup;

  // Loads and initialises the library once, from any thread; nullptr when it cannot, and then
  // `error` says why (every later call says the same).
  static const CurlLibrary* Get(std::string& error);
};

}  // namespace hh::platform
