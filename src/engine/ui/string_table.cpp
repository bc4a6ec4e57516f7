/*
 * Keeps one set of texts for the whole process: English is read first, a translation is laid over
 * it key by key, and lookups read the merged map. Each load starts from an empty state, so nothing
 * of an earlier language stays behind. A lookup before the first load triggers one with the
 * player's language. References handed out by Get or language() hold only until the next load
 * replaces the tables.
 */
#include "engine/ui/string_table.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/scene/resources.h"

namespace hh {

namespace {

// `english` stays as it was read, so MissingKeys can compare it with `translated`, while `texts`
// is the merged map that lookups use.
struct Tables {
  bool loaded = false;
  std::string language = "en";
  std::map<std::string, std::string, std::less<>> english, texts;
  std::set<std::string, std::less<>> reported, translated;
};

// Built on the first call, so it is ready even for code that runs during static initialization.
Tables& State() {
  static Tables tables;
  return tables;
}

// Reads one table; a file that is not there or not a table of texts leaves `out` as it was,
// bar the entries that could be read.
bool ReadTable(const std::string& path, std::map<std::string, std::string, std::less<>>& out,
               bool quietIfMissing) {
  std::ifstream in(path);
  if (!in) {
    if (!quietIfMissing) Debug::LogWarning("Strings: cannot open " + path);
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The last argument turns exceptions off; broken JSON comes back as a discarded value instead.
  nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Debug::LogWarning("Strings: " + path + " is not a JSON object of texts; it is ignored");
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      Debug::LogWarning("Strings: " + path + " at /" + key + ": expected a text, found " + value.type_name());
      continue;
    }
    out[key] = value.get<std::string>();
  }
  return true;
}

std::string FromEnvironment() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string s(v);
    // Without such a character the whole value is kept. A value that begins with one becomes
    // empty, which Load takes as English.
    s = s.substr(0, s.find_first_of(":.@"));  // "pt_BR.UTF-8" -> "pt_BR"; LANGUAGE lists several
    if (s == "C" || s == "POSIX") return "en";
    return s;
  }
  return "en";
}

std::string TablePath(const std::string& language) {
  return Resources::AssetsDir() + "/strings/" + language + ".json";
}

void LoadEnglish(Tables& t) {
  t = Tables{};
  // Set before reading, so a missing English table does not start a new load at every lookup.
  t.loaded = true;
  ReadTable(TablePath("en"), t.english, false);
  t.texts = t.english;
}

bool Overlay(Tables& t, const std::string& path, bool quietIfMissing) {
  // A map of its own tells which keys came from this file, even where the text equals the English
  // one.
  std::map<std::string, std::string, std::less<>> overlay;
  if (!ReadTable(path, overlay, quietIfMissing)) return false;
  for (auto& [key, text] : overlay) {
    t.translated.insert(key);
    t.texts[key] = std::move(text);
  }
  return true;
}

}  // namespace

void StringTable::Load(const std::string& language) {
  Tables& t = State();
  LoadEnglish(t);
  // English is already in place here, so each early return below leaves a usable table.
  std::string lang = language.empty() ? FromEnvironment() : language;
  // Only plain language tags name a file: a locale setting is not a path.
  for (char c : lang)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
      Debug::LogWarning("Strings: \"" + lang + "\" is not a language name; English is used");
      return;
    }
  if (lang.empty() || lang == "en") return;
  // "pt_BR" tries pt_BR.json, then pt.json. "en_GB" tries its own file and stops at "en", which is
  // loaded already. If no file is found, the language stays "en".
  for (std::string candidate : {lang, lang.substr(0, lang.find_first_of("_-"))}) {
    if (candidate == "en") return;
    if (Overlay(t, TablePath(candidate), true)) {
      t.language = candidate;
      return;
    }
  }
}

void StringTable::LoadFile(const std::string& path) {
  Tables& t = State();
  LoadEnglish(t);
  if (Overlay(t, path, false)) t.language = path;
}

const std::string& StringTable::language() {
  if (!State().loaded) Load();
  return State().language;
}

const std::string& StringTable::Get(const std::string& key) {
  Tables& t = State();
  if (!t.loaded) Load();
  if (auto it = t.texts.find(key); it != t.texts.end()) return it->second;
  if (t.reported.insert(key).second) Debug::LogWarning("Strings: no text for \"" + key + "\"");
  // Kept in the table, so the reference stays good and the key reads as its own text.
  return t.texts.emplace(key, key).first->second;
}

std::string StringTable::Format(const std::string& key, std::initializer_list<std::string> args) {
  // A copy, so the table keeps its marks for the next call.
  std::string text = Get(key);
  size_t i = 0;
  for (const std::string& arg : args) {
    const std::string mark = "{" + std::to_string(i++) + "}";
    // "{0} of {1}" with "3" and "5" becomes "3 of 5". The search resumes behind the inserted text,
    // so an argument that contains its own mark cannot loop forever.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size()))
      text.replace(at, mark.size(), arg);
  }
  return text;
}

// With English alone this lists every English key; before the first load it is empty.
std::vector<std::string> StringTable::MissingKeys() {
  const Tables& t = State();
  std::vector<std::string> out;
  for (const auto& [key, text] : t.english)
    if (!t.translated.count(key)) out.push_back(key);
  return out;
}

}  // namespace hh
