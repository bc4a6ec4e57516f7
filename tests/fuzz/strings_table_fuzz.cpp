#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/ui/string_table.h"
#include "fuzz/fuzz_targets.h"

namespace hh::fuzz {

// A translation's file as `--language file.json` loads it over English; its texts are read and
// formatted as the menus do. Every complaint must be one line, and English stays underneath.
int StringsTable(const std::uint8_t* data, std::size_t size) {
  SetUp();
  LogLinesAreOneLine lines;
  StringTable::LoadFile(Scratch("strings.json", std::string(reinterpret_cast<const char*>(data), size)));
  for (const char* key : {"main.level", "ad.rewarded.countdown", "button.ok", ""})
    (void)StringTable::Format(key, {"{1}", "{0}{0}"});
  if (StringTable::Get("main.title").empty() && StringTable::MissingKeys().empty()) {
    std::fprintf(stderr, "an empty title that the file did not give\n");
    std::abort();
  }
  StringTable::Load("en");
  return 0;
}

}  // namespace hh::fuzz
