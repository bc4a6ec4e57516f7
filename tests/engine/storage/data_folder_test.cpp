#include "engine/storage/data_folder.h"

#include <stdlib.h>

#include <gtest/gtest.h>

namespace hh {
namespace {

namespace fs = std::filesystem;

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* v = getenv(name)) old_ = v;
  }
  ~EnvGuard() {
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

  DataFolder::Set({});
  EXPECT_EQ(DataFolder::Path(), root / "xdg" / "hurryhome");
  EXPECT_TRUE(fs::is_directory(root / "xdg" / "hurryhome"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace hh
