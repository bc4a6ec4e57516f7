#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace hh {

// "hh::game::GameManager" -> "GameManager": objects made on demand are named after their type.
template <class T>
std::string TypeName() {
  int status = 0;
  char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && raw ? raw : typeid(T).name();
  std::free(raw);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace hh
