#include "engine/storage/player_prefs.h"

#include <memory>

#include "engine/storage/data_folder.h"

namespace hh {

PreferenceStore& PlayerPrefs::Store() {
  State& s = PerRun<State>::get();
  if (!s.store || s.generation != DataFolder::Generation()) [[unlikely]] {
    s.store.reset();  // releases the old file's lock first: it may be the same file
    s.generation = DataFolder::Generation();
    s.store = std::make_unique<PreferenceStore>(DataFolder::Path() / kFileName);
  }
  return *s.store;
}

void PlayerPrefs::Close() {
  PerRun<State>::get().store.reset();
}

}  // namespace hh
