/*
 * Exercises saving records and texts as files in a temporary data folder, and the two game records
 * that save themselves when changed. The tests look at the files on disk, at the trace and at what
 * LoadSaveRecords gives back. Between them they cover missing, damaged and blocked files, a full
 * clear, and a process killed while saving. A damaged file must be moved aside, never overwritten,
 * and a new record started in its place.
 */
#include "game/profile/save_load_system.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include <gtest/gtest.h>

#include "game/profile/save_records.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;
using testing::WriteAll;

class SaveLoadSystemTest : public ::testing::Test {
 protected:
  // Counts save records in the trace, so a test can tell a skipped save from one that rewrote the
  // same content.
  size_t Saves() const { return recorder.OfType("save").size(); }

  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
};

TEST_F(SaveLoadSystemTest, FilesLieWhereTheirKeyAndFolderSay) {
  PetModData record{3, 1};
  ASSERT_TRUE(SaveLoadSystem::Save(record, "A", "B"));
  EXPECT_TRUE(fs::is_regular_file(folder / "B/A.voP"));
  EXPECT_TRUE(SaveLoadSystem::HasKey("A", "B"));
  // The folder is part of the identity: the same key in the root is another file.
  EXPECT_FALSE(SaveLoadSystem::HasKey("A", ""));

  ASSERT_TRUE(SaveLoadSystem::Save(record, "A", ""));
  EXPECT_TRUE(fs::is_regular_file(folder / "A.voP"));
  // Counting the top-level entries also proves that a save leaves no helper file behind; one
  // leftover would make it 3.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);  // A.voP and B, nothing else

  ASSERT_TRUE(SaveLoadSystem::SaveText("hello\n", "notes", "T"));
  EXPECT_EQ(ReadAll(folder / "T/notes.txt"), "hello\n");
  EXPECT_EQ(SaveLoadSystem::LoadText("notes", "T"), "hello\n");
  EXPECT_EQ(SaveLoadSystem::LoadText("missing", "U"), std::nullopt);
  EXPECT_TRUE(fs::is_directory(folder / "U"));  // reading makes its folder too

  SaveLoadSystem::Delete("A", "B");
  EXPECT_FALSE(SaveLoadSystem::HasKey("A", "B"));
  SaveLoadSystem::Delete("A", "B");  // already gone: nothing happens
}

TEST_F(SaveLoadSystemTest, MissingFileLoadsAsNothingWithItsMessage) {
  Debug::SetLogEnabled(true);
  EXPECT_EQ(SaveLoadSystem::Load<UserData>("UserData", ""), std::nullopt);
  EXPECT_EQ(recorder.Logs("log"),
            std::vector<std::string>{"save file not found in " + (folder / "UserData.voP").string()});
}

TEST_F(SaveLoadSystemTest, FreshInstallStartsWithNewRecordsAndWritesNothing) {
  SaveRecords records = LoadSaveRecords();
  EXPECT_EQ(records.userData.boughtBrushes, std::vector<int>{0});
  EXPECT_EQ(records.userData.currentBrushId, 0);
  EXPECT_EQ(records.petModData.currentLevelId, 0);
  EXPECT_EQ(records.petModData.currentSkinId, 0);
  // Loading alone must not create files: the records exist only in memory until something changes
  // them.
  EXPECT_FALSE(SaveLoadSystem::HasKey("UserData", ""));
  EXPECT_FALSE(SaveLoadSystem::HasKey("PetModData", ""));
  EXPECT_EQ(Saves(), 0u);
}

TEST_F(SaveLoadSystemTest, BrushRecordSavesOnlyWhenItChanges) {
  UserData data;
  // A new record already owns and uses brush 0, so neither call changes anything and neither may
  // write.
  data.UseBrush(0);
  data.BuyBrush(0);
  EXPECT_EQ(Saves(), 0u);
  EXPECT_FALSE(SaveLoadSystem::HasKey("UserData", ""));

  data.BuyBrush(3);
  data.BuyBrush(3);
  data.UseBrush(3);
  data.UseBrush(3);
  // Four calls but two changes: the first purchase of brush 3 and the first switch to it. The
  // repeats find nothing to change.
  EXPECT_EQ(Saves(), 2u);
  EXPECT_EQ(recorder.OfType("save")[0]["key"], "UserData");

  UserData loaded = LoadSaveRecords().userData;
  EXPECT_EQ(loaded.boughtBrushes, (std::vector<int>{0, 3}));
  EXPECT_EQ(loaded.currentBrushId, 3);
}

TEST_F(SaveLoadSystemTest, PetRecordSavesEveryChange) {
  PetModData pet;
  pet.FinishCurrentLevel();
  pet.FinishCurrentLevel();
  pet.UserSkinSet(4);
  // Two finished levels and one skin make three saves. Unlike the brush record, each call here is
  // a change that goes to disk at once.
  EXPECT_EQ(Saves(), 3u);
  EXPECT_EQ(LoadSaveRecords().petModData.currentLevelId, 2);
  EXPECT_EQ(LoadSaveRecords().petModData.currentSkinId, 4);
  pet.RestartLevels();
  EXPECT_EQ(LoadSaveRecords().petModData.currentLevelId, 0);
  // Restarting the levels resets the level only; the chosen skin stays.
  EXPECT_EQ(LoadSaveRecords().petModData.currentSkinId, 4);
}

// A damaged save is kept for the player beside a new record; a second one does not replace
// the first.
TEST_F(SaveLoadSystemTest, UnreadableSaveIsKeptAsideAndANewRecordStarts) {
  auto good = RecordSerializer::Serialize(UserData{{0, 5, 7}, 5});
  auto pet = RecordSerializer::Serialize(PetModData{4, 2});
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"truncated", std::string(good.begin(), good.end() - 4)},
      {"another record", std::string(pet.begin(), pet.end())},
      {"garbage", "\x9f\xff\x00 plain garbage"},
      // Nine bytes that declare an array or a map of 2^64-1 entries.
      {"huge array header", std::string("\x9b\xff\xff\xff\xff\xff\xff\xff\xff", 9)},
      {"huge map header", std::string("\xbb\xff\xff\xff\xff\xff\xff\xff\xff", 9)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Each case needs an empty folder, because an aside file left by the previous case would push
    // this one to the name ending in .corrupt.1.
    for (auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    recorder.records.clear();
    WriteAll(folder / "UserData.voP", bytes);
    UserData first = LoadSaveRecords().userData;
    EXPECT_EQ(first.boughtBrushes, std::vector<int>{0});
    EXPECT_EQ(first.currentBrushId, 0);
    // The damaged file is moved, not copied: its old name is free again, and the new record is not
    // written until it changes.
    EXPECT_FALSE(SaveLoadSystem::HasKey("UserData", ""));
    EXPECT_EQ(ReadAll(folder / "UserData.voP.corrupt"), bytes);
    ASSERT_EQ(recorder.Logs("error").size(), 1u);
    EXPECT_NE(recorder.Logs("error")[0].find("UserData.voP.corrupt"), std::string::npos);

    // With .corrupt taken, the second damaged file gets a numbered name and the bytes kept first
    // stay as they were.
    WriteAll(folder / "UserData.voP", "again");
    LoadSaveRecords();
    EXPECT_EQ(ReadAll(folder / "UserData.voP.corrupt"), bytes);
    EXPECT_EQ(ReadAll(folder / "UserData.voP.corrupt.1"), "again");
  }
}

TEST_F(SaveLoadSystemTest, FailedSaveIsLoggedAndKeepsTheOldFile) {
  UserData data;
  // Writes a good UserData file first, which must still load after the two failed saves below.
  data.BuyBrush(2);
  // A file where the folder should be: the folder cannot be made.
  WriteAll(folder / "Blocked", "x");
  EXPECT_FALSE(SaveLoadSystem::Save(data, "A", "Blocked"));
  // A folder where the record's file should be: it cannot be replaced.
  fs::create_directory(folder / "Dir.voP");
  EXPECT_FALSE(SaveLoadSystem::Save(data, "Dir", ""));
  EXPECT_EQ(recorder.Logs("error").size(), 2u);
  EXPECT_EQ(LoadSaveRecords().userData.boughtBrushes, (std::vector<int>{0, 2}));
}

TEST_F(SaveLoadSystemTest, ClearEmptiesTheFolderAndThePreferences) {
  PlayerPrefs::SetInt("coin", 5);
  UserData().BuyBrush(1);
  // A nested folder, so that Clear has to remove whole trees and not just files in the root.
  SaveLoadSystem::Save(PetModData{}, "P", "Sub/Deeper");
  SaveLoadSystem::SaveText("t", "text", "");
  SaveLoadSystem::Clear();
  EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
  // Only entries whose name begins with the preference file name may remain; rfind with position 0
  // is a prefix test, so files named after the store with a suffix pass too.
  for (auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().rfind(PlayerPrefs::kFileName, 0), 0u) << entry.path();
  // The preference store goes on working after it.
  PlayerPrefs::SetInt("coin", 6);
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 6);
}

// A child saves the pet record over and over and is killed at a random moment: the file must
// always load, holding at least what the child reported saved.
TEST_F(SaveLoadSystemTest, RecordRewrittenInALoopSurvivesAKill) {
  // The fixed seed repeats the same counts and delays on each run, though where the kill lands
  // still depends on scheduling.
  std::mt19937 random(99);
  // Kept across rounds: each child loads the record its predecessor left, so the level goes on
  // rising and the bound stays valid.
  int lastReported = 0;
  for (int round = 0; round < 5; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      trace::Install(nullptr);
      PetModData pet = LoadSaveRecords().petModData;
      for (;;) {
        // Both changes are saved before the level is reported, so a number that reaches the parent
        // stands for a finished save. _exit leaves the child without running the fixture's
        // destructors.
        pet.FinishCurrentLevel();
        pet.UserSkinSet(pet.currentLevelId % 7);
        if (write(pipeFds[1], &pet.currentLevelId, sizeof(int)) != sizeof(int)) _exit(1);
      }
    }
    // The parent must drop its own write end; otherwise the draining loop after the kill would
    // wait forever instead of seeing the end of the pipe.
    close(pipeFds[1]);
    int wanted = std::uniform_int_distribution<int>(5, 60)(random);
    int value = 0;
    for (int got = 0; got < wanted && read(pipeFds[0], &value, sizeof value) == sizeof value; ++got)
      lastReported = value;
    usleep(std::uniform_int_distribution<int>(0, 3000)(random));
    kill(pid, SIGKILL);
    // Waiting for the child to be gone comes before draining the pipe and opening the file, so
    // neither can change during the checks.
    waitpid(pid, nullptr, 0);
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) lastReported = value;
    close(pipeFds[0]);

    ASSERT_TRUE(SaveLoadSystem::HasKey("PetModData", ""));
    std::optional<PetModData> loaded = SaveLoadSystem::Load<PetModData>("PetModData", "");
    ASSERT_TRUE(loaded);
    ASSERT_FALSE(fs::exists(folder / "PetModData.voP.corrupt")) << "round " << round;
    // The file may be ahead of the last report, since the child can die after saving and before
    // writing to the pipe.
    EXPECT_GE(loaded->currentLevelId, lastReported);
    // Both members come from the same save: the skin is set right after the level.
    int skin = loaded->currentSkinId;
    // The kill may fall between the two saves of one step. Level 8 normally goes with skin 1, but
    // if only the level was saved the skin is still 0, from level 7.
    EXPECT_TRUE(skin == loaded->currentLevelId % 7 || skin == (loaded->currentLevelId - 1) % 7);
  }
  EXPECT_GT(lastReported, 0);
}

}  // namespace
}  // namespace hh::game
