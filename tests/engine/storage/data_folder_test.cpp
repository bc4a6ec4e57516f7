/*
 * Checks how DataFolder picks a folder from the environment, what it logs when that goes badly,
 * and how Set overrides the choice. Path creates the folder it returns, while Default is checked
 * for its answer alone. The tests change state that the whole process shares (environment
 * variables, the current directory, the chosen folder), so they put it back before they end.
 */
#include "engine/storage/data_folder.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include "support/storage_fixture.h"

namespace hh {
namespace {

namespace fs = std::filesystem;

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  // Keeps the name by pointer, so it must outlive the guard, as a string literal does. The value
  // is copied, because a later setenv may overwrite what getenv returned.
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = getenv(name)) old_ = v;
  }
  ~EnvGuard() {
    // A variable that was not set is removed again and not left as an empty string; the optional
    // keeps the two cases apart.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolderTest, DefaultFollowsXdgThenHome) {
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(DataFolder::Default(), fs::path("/data/xdg/hurryhome"));
  // A relative path counts as no setting at all, so the answer falls through to HOME.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(DataFolder::Default(), fs::path("/home/player/.local/share/hurryhome"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder::Default(), fs::path("/home/player/.local/share/hurryhome"));
}

// Where the data goes is said once when the environment does not say it, and a folder that
// cannot be made is one line however often it is asked for.
TEST(DataFolderTest, TroubleWithTheFolderIsSaidOnce) {
  // mkdtemp writes the final name over the X's, so it needs a writable buffer and not a literal.
  std::string pattern = (fs::temp_directory_path() / "hh-folder-XXXXXX").string();
  fs::path root = mkdtemp(pattern.data());
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  testing::TraceRecorder recorder;
  const fs::path before = fs::current_path();
  // With both variables gone the folder lands under the current directory, so the test moves into
  // its own root first.
  fs::current_path(root);
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DataFolder::Path(), root / "hurryhome-data");
  // Leaves root before it is deleted below; a process whose current directory is gone gets errors
  // from current_path.
  fs::current_path(before);
  auto warnings = recorder.Logs("warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Storage: neither XDG_DATA_HOME nor HOME is set, so the game's data goes to " +
                             (root / "hurryhome-data").string());

  // A plain file where a parent directory is needed makes creation fail even for root, whom
  // permission bits would not stop.
  testing::WriteAll(root / "a-file", "x");
  setenv("XDG_DATA_HOME", (root / "a-file").c_str(), 1);
  for (int i = 0; i < 3; ++i) DataFolder::Path();
  auto errors = recorder.Logs("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(
      errors[0].find("Storage: cannot create the data folder " + (root / "a-file" / "hurryhome").string()),
      std::string::npos);
  fs::remove_all(root);
}

TEST(DataFolderTest, ChosenFolderIsCreatedAndReplacesTheDefault) {
  std::string pattern = (fs::temp_directory_path() / "hh-folder-XXXXXX").string();
  fs::path root = mkdtemp(pattern.data());
  EnvGuard xdg("XDG_DATA_HOME");
  setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);

  int generation = DataFolder::Generation();
  DataFolder::Set(root / "chosen" / "deep");
  EXPECT_TRUE(fs::is_directory(root / "chosen" / "deep"));
  EXPECT_EQ(DataFolder::Path(), root / "chosen" / "deep");
  EXPECT_NE(DataFolder::Generation(), generation);

  // An empty path drops the chosen folder and goes back to the environment's default, which the
  // next Path call creates.
  DataFolder::Set({});
  EXPECT_EQ(DataFolder::Path(), root / "xdg" / "hurryhome");
  EXPECT_TRUE(fs::is_directory(root / "xdg" / "hurryhome"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace hh
