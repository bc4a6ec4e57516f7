#include "engine/storage/player_prefs.h"

#include <memory>

#include "engine/storage/data_folder.h"

namespace hh {
namespace {
std::unique_ptr<PreferenceStore> g_store;
int g_generation = -1;
}  // namespace

PreferenceStore& PlayerPrefs::Store() {
  if (!g_store || g_generation != DataFolder::Generation()) [[unlikely]] {
    g_store.reset();  // releases the old file's lock first: it may be the same file
    g_generation = DataFolder::Generation();
    g_store = std::make_unique<PreferenceStore>(DataFolder::Path() / kFileName);
  }
  return *g_store;
}

void PlayerPrefs::Close() {
  g_store.reset();
}

}  // namespace hh
