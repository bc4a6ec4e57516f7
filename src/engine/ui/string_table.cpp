#include "engine/ui/string_table.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/data/data_reader.h"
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

// Reads one table through the data reader; a file that is not there or not a table of texts
// leaves `out` as it was, bar the entries that could be read (a bad entry is named and skipped).
bool ReadTable(const std::string& path, std::map<std::string, std::string, std::less<>>& out,
               bool quietIfMissing) {
  std::error_code ec;
  if (quietIfMissing && !std::filesystem::is_regular_file(path, ec)) return false;
  DataReader reader("Strings", path, DataReader::Mode::EveryFault);
  const std::optional<nlohmann::json> doc = reader.ReadFile(path);
  bool read = false;
  if (doc) reader.Run([&] {
      const DataNode root(reader, *doc);
      if (!root.IsObject()) return;
      read = true;
      for (const auto& [key, value] : doc->items()) {
        // A text that is not a string is named by the read and stays out of the table.
        std::string text = root[key].String();
        if (value.is_string()) out[key] = std::move(text);
      }
    });
  reader.LogFaults();
  return read;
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

bool StringTable::Load(const std::string& language) {
  Tables& t = State();
  LoadEnglish(t);
  const std::string lang = language.empty() ? FromEnvironment() : language;
  const std::vector<std::string> shipped = Shipped();
  auto names = [&] {
    std::string list;
    for (const std::string& name : shipped) list += (list.empty() ? "" : ", ") + name;
    return list;
  };
  // Only plain language tags name a file: a locale setting is not a path.
  for (char c : lang)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
      Debug::LogWarning("Strings: \"" + lang + "\" is not a language name; English is used (there are " +
                        names() + ")");
      return false;
    }
  if (lang.empty() || lang == "en") return true;
  // "pt_BR" or "pt-BR" as it is, then its language ("de_AT" reads "de"), then a region of it
  // the game has ("pt_PT" reads "pt_BR" rather than English).
  std::string exact = lang;
  std::replace(exact.begin(), exact.end(), '-', '_');
  const std::string base = exact.substr(0, exact.find('_'));
  std::vector<std::string> candidates = {exact, base};
  for (const std::string& name : shipped)
    if (name.starts_with(base + "_")) candidates.push_back(name);
  for (const std::string& candidate : candidates) {
    if (candidate == "en") return true;
    if (std::find(shipped.begin(), shipped.end(), candidate) == shipped.end()) continue;
    if (Overlay(t, TablePath(candidate), true)) {
      t.language = candidate;
      return true;
    }
  }
  Debug::LogWarning("Strings: no texts in \"" + lang + "\"; English is used (there are " + names() + ")");
  return false;
}

std::string StringTable::EnvironmentLanguage() {
  return FromEnvironment();
}

std::vector<std::string> StringTable::Shipped() {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Resources::AssetsDir() + "/strings", ec))
    if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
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
