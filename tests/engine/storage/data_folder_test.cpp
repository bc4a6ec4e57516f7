/*
 * Checks where DataFolder puts the game's data, what it logs when that goes wrong, and which files
 * it says must be synced to disk. The tests steer it through environment variables and
 * DataFolder::Set, both of which are state of the whole process. EnvGuard puts the variables back,
 * and tests that choose a folder finish with Set({}) to return to the default before they delete
 * their temporary root.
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
  // Keeps the pointer, not a copy, so the name must outlive the guard, as a literal does. The old
  // value is copied, because later setenv calls may invalidate what getenv returned.
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = getenv(name)) old_ = v;
  }
  ~EnvGuard() {
    // A variable that was set but empty is put back as empty; only one that was absent is removed.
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
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(DataFolder::Default(), fs::path("/home/player/.local/share/hurryhome"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder::Default(), fs::path("/home/player/.local/share/hurryhome"));
}

// Where the data goes is said once when the environment does not say it, and a folder that
// cannot be made is one line however often it is asked for.
TEST(DataFolderTest, TroubleWithTheFolderIsSaidOnce) {
  std::string pattern = (fs::temp_directory_path() / "hh-folder-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so it needs a writable buffer.
  fs::path root = mkdtemp(pattern.data());
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  testing::TraceRecorder recorder;
  const fs::path before = fs::current_path();
  // With neither variable set the fallback lies under the current directory, so the test moves
  // into its temporary root first and moves back before deleting it.
  fs::current_path(root);
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DataFolder::Path(), root / "hurryhome-data");
  fs::current_path(before);
  auto warnings = recorder.Logs("warning");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Storage: neither XDG_DATA_HOME nor HOME is set, so the game's data goes to " +
                             (root / "hurryhome-data").string());

  testing::WriteAll(root / "a-file", "x");
  // A regular file stands where the parent folder should be, so creating hurryhome below it fails
  // even for root, which a permission check would not stop.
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
  // Checked before Path() is called, so Set itself must have created the folder and its missing
  // parent.
  EXPECT_TRUE(fs::is_directory(root / "chosen" / "deep"));
  EXPECT_EQ(DataFolder::Path(), root / "chosen" / "deep");
  // Only a change is required, not a particular step.
  EXPECT_NE(DataFolder::Generation(), generation);

  DataFolder::Set({});
  EXPECT_EQ(DataFolder::Path(), root / "xdg" / "hurryhome");
  EXPECT_TRUE(fs::is_directory(root / "xdg" / "hurryhome"));
  fs::remove_all(root);
}

// Only what lies inside a scratch folder skips the disk: the player's folder, a file beside the
// scratch one and everything after the next Set are synced.
TEST(DataFolderTest, WritesSkipTheDiskOnlyInsideAScratchFolder) {
  std::string pattern = (fs::temp_directory_path() / "hh-folder-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  using D = DataFolder::Durability;
  const struct Case {
    // The paths are judged by whole components after dots are resolved: copyist merely shares its
    // first letters with copy, copy/reports/../x is still copy/x, and copy/../x lands beside the
    // folder. None of these files is created.
    const char* what;
    D durability;
    fs::path file;
    bool synced;
  } cases[] = {
      {"a record in a scratch folder", D::Scratch, root / "copy" / "UserData.voP", false},
      {"a report under it", D::Scratch, root / "copy" / "reports" / "1" / "trace.jsonl", false},
      {"a dotted way back into it", D::Scratch, root / "copy" / "reports" / ".." / "x", false},
      {"a file beside it", D::Scratch, root / "copyist" / "x", true},
      {"a way out of it", D::Scratch, root / "copy" / ".." / "x", true},
      {"the same file in a synced folder", D::Synced, root / "copy" / "UserData.voP", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder::Set(root / "copy", c.durability);
    EXPECT_EQ(DataFolder::Synced(c.file), c.synced);
  }
  // The last case was already synced, so this checks that the default folder is synced too, and it
  // leaves no chosen folder to later tests.
  DataFolder::Set({});
  EXPECT_TRUE(DataFolder::Synced(root / "copy" / "UserData.voP")) << "the default folder is synced";
  fs::remove_all(root);
}

}  // namespace
}  // namespace hh
