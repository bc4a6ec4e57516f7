// What a recording holds comes back exactly, and a recording that cannot be trusted is refused
// in one line naming where.
#include "platform/headless/recording_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/replay/session_recorder.h"
#include "support/run_game.h"

namespace hh::platform {
namespace {

// As text, the seed 18446744073709551615, the largest unsigned 64-bit value, cannot be rounded the
// way a double would round it. AAEC is base64 for the bytes 0, 1, 2 that the parsed file must
// hold.
nlohmann::json Header() {
  return {{"format", SessionRecorder::kFormat},
          {"version", HH_VERSION},
          {"seed", "18446744073709551615"},
          {"screen", {1080, 1920}},
          {"zone", "REC-01:00"},
          {"options", {{"level", ""}, {"ads", "fill"}, {"language", "fr"}, {"prefs", {{"Coin", "int", "5"}}}}},
          {"data", {{"prefs", {{"Best", "int", 7}, {"Volume", "float", 0.25}, {"Name", "string", "ok"}}},
                    {"files", {{"UserData.voP", "AAEC"}}}}}};
}

// A session of two frames with one of every input.
void Play(SessionRecorder& r) {
  // Inputs belong to the next Frame call: the seven before the first one land in step 0, the
  // second frame has none, and Ads makes a third step. The indexes checked in the tests follow
  // this order.
  r.Begin(Header());
  // Neither 123.456 nor a third has an exact binary form, so they compare equal later only if
  // enough digits were written.
  r.Pointer({Pointer::kMouse, TouchPhase::Began, {123.456f, 1.0f / 3.0f}});
  r.Key("back");
  r.Tap("MainMenu/PlayBtn");
  r.Screen(540, 960);
  r.Pause(true);
  r.Wall(1767225600123);
  r.Record({{"type", "log"}, {"text", "Window: paused"}});
  r.Frame(1.0f / 60, 2);
  r.Frame(0.0213f, 0);
  r.Ads("nofill");  // after the last frame: a closing line of inputs only
}

// Five lines: the header, the two frames, the closing inputs and the end record. The line numbers
// expected of the bad recordings count on this.
std::string SessionText() {
  SessionRecorder r;
  Play(r);
  return r.Text();
}

TEST(RecordingFileTest, WhatWasRecordedComesBackExactly) {
  std::string error;
  const auto r = ParseRecording(SessionText(), error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->seed, 18446744073709551615ull);
  EXPECT_EQ(r->language, "fr");
  EXPECT_EQ(r->zone, "REC-01:00");
  ASSERT_EQ(r->storedPrefs.size(), 3u);
  EXPECT_EQ(r->storedPrefs[1].value.get<double>(), 0.25);
  ASSERT_EQ(r->files.size(), 1u);
  EXPECT_EQ(r->files[0].second, (std::vector<uint8_t>{0, 1, 2}));
  ASSERT_EQ(r->steps.size(), 3u);
  const ScriptStep& first = r->steps[0];
  EXPECT_EQ(first.frameSeconds, 1.0f / 60) << "the very float the engine was given";
  EXPECT_EQ(first.answers, 2u);
  ASSERT_EQ(first.inputs.size(), 7u);
  EXPECT_EQ(first.inputs[0].pointer, (Pointer{Pointer::kMouse, TouchPhase::Began, {123.456f, 1.0f / 3.0f}}));
  EXPECT_EQ(first.inputs[1].text, "back");
  EXPECT_EQ(first.inputs[2].text, "MainMenu/PlayBtn");
  EXPECT_EQ(first.inputs[3].width, 540);
  EXPECT_TRUE(first.inputs[4].paused);
  EXPECT_EQ(first.inputs[5].wallMs, 1767225600123);
  EXPECT_EQ(first.inputs[6].record["text"], "Window: paused");
  EXPECT_EQ(r->steps[1].frameSeconds, 0.0213f);
  EXPECT_LT(r->steps[2].frameSeconds, 0) << "inputs only";
  // The closing inputs make a third step but not a third frame, so frames and steps.size() differ
  // here.
  EXPECT_EQ(r->frames, 2);
  EXPECT_TRUE(r->crash.empty());
}

// What a fatal-signal handler writes is a recording too, closed with the signal.
TEST(RecordingFileTest, TheCrashWriterLeavesARecordingThatParses) {
  SessionRecorder session;
  Play(session);
  test::TempDir dir;
  const std::string file = dir.path() + "/crash.jsonl";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  // The writer gets a descriptor that is already open, since buffered streams are not safe to use
  // inside a signal handler.
  session.WriteForCrash(fd, "SIGSEGV");
  ::close(fd);
  std::string error;
  const auto r = LoadRecording(file, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->crash, "SIGSEGV");
  EXPECT_EQ(r->frames, 2);
  EXPECT_EQ(r->steps.size(), 2u) << "the inputs after the last frame are not the handler's to format";
}

// The edit is a plain function pointer, so its lambdas can capture nothing. The last field is a
// part of the expected error, not the whole of it.
struct BadCase {
  const char* name;
  std::string (*edit)(std::string);
  const char* says;
};

// Text without a match comes back unchanged. The recording then still parses and the refusal test
// fails, so an edit that no longer hits anything does not go unnoticed.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

const BadCase kBad[] = {
    {"newer_version", [](std::string t) { return ReplaceOnce(t, std::string("\"version\":\"") + HH_VERSION, "\"version\":\"999.0"); },
     "newer than this one"},
    {"cut_at_a_line", [](std::string t) { return t.substr(0, t.rfind("{\"end\"")); }, "cut short"},
    {"cut_in_a_line", [](std::string t) { return t.substr(0, t.size() - 9); }, "line 5"},
    {"edited_frame", [](std::string t) { return ReplaceOnce(t, "\"answers\":2", "\"answers\":3"); },
     "changed after it was written"},
    {"data_copy_not_base64", [](std::string t) { return ReplaceOnce(t, "AAEC", "A*EC"); }, "does not parse"},
    {"unknown_input", [](std::string t) { return ReplaceOnce(t, "[\"key\",", "[\"keys\","); }, "line 2"},
    {"empty", [](std::string) { return std::string(); }, "line 1"},
};

class BadRecording : public testing::TestWithParam<BadCase> {};

TEST_P(BadRecording, IsRefusedInOneLineNamingWhere) {
  std::string error;
  EXPECT_FALSE(ParseRecording(GetParam().edit(SessionText()), error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(RecordingFileTest, BadRecording, testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// From the command line: one line, a clean exit, nothing played.
TEST(RecordingFileTest, ABadRecordingEndsTheReplayWithOneLine) {
  test::TempDir dir;
  const std::string file = dir.path() + "/rec.jsonl", err = dir.path() + "/err.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game opens it.
  std::ofstream(file) << kBad[3].edit(SessionText());
  const std::string cmd = std::string("'") + HH_BINARY + "' --replay '" + file + "' 2> '" + err + "' > /dev/null";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::stringstream text;
  text << std::ifstream(err).rdbuf();
  // Comparing the whole of standard error, not a part, also proves that nothing else was printed
  // there.
  EXPECT_EQ(text.str(), "hurryhome: " + file + ": line 5: the recording was changed after it was written (its digest does not match)\n");
}

}  // namespace
}  // namespace hh::platform
