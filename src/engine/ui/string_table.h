#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace hh {

// Every text the player reads, looked up by key in the table of their language, so a
// translation is a data file: assets/strings/<language>.json, {"key": "text", ...}. Keys the
// language lacks fall back to English; a key no table has reads as itself, logged once.
class StringTable {
 public:
  // English, then `language` over it ("fr", "pt_BR"; a region falls back to its language, a
  // language to a region of it there is). An empty language takes the player's from the
  // environment (LANGUAGE, LC_ALL, LANG). False, with one line naming the languages there are,
  // when the game has no texts in it and English is used.
  static bool Load(const std::string& language = {});
  // The languages with a table in assets/strings ("de", "en", "pt_BR", ...), sorted.
  static std::vector<std::string> Shipped();
  // English, then this file over it: a translation in the making, or a test's language.
  static void LoadFile(const std::string& path);
  static const std::string& language();
  // The language an empty Load takes: the environment's, or "en".
  static std::string EnvironmentLanguage();

  static const std::string& Get(const std::string& key);
  // "{0}", "{1}"... in the text replaced by the arguments.
  static std::string Format(const std::string& key, std::initializer_list<std::string> args);
  // The keys a loaded translation left to English.
  static std::vector<std::string> MissingKeys();
};

inline const std::string& Tr(const std::string& key) {
  return StringTable::Get(key);
}

}  // namespace hh
