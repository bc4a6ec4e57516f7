/*
 * Runs DesktopRemoteConfig against a local HTTP server and against files, through fetches that
 * succeed, fail, are throttled or are abandoned. FetchAsync starts a fetch, the test's thread
 * pumps sdk::MainThread::RunPending until the callback has run, and Info then tells the outcome.
 * Fetched values stay out of GetValue until Activate puts them in force.
 */
#include "platform/services/desktop_remote_config.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/sdk/main_thread.h"
#include "support/http_fixture.h"
#include "support/storage_fixture.h"

namespace hh::platform {
namespace {

using nlohmann::json;
using Service = sdk::RemoteConfigService;
using namespace std::chrono_literals;

const json kValues = {
    {"level_show_ads", 5}, {"time_show_ads", 30}, {"check_internet", false}, {"levels", "{}"}};

class DesktopRemoteConfigTest : public ::testing::Test {
 protected:
  DesktopRemoteConfigTest() {
    httplib::Server& s = http.server();
    s.Get("/values", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(kValues.dump(), "application/json");
    });
    s.Get("/other", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"level_show_ads": 9})", "application/json");
    });
    s.Get("/error", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
    s.Get("/html", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<html>busy</html>", "text/html");
    });
    s.Get("/array",
          [](const httplib::Request&, httplib::Response& r) { r.set_content("[1, 2]", "application/json"); });
    // 10 << 20 is 10 MiB of text, ten times the 1024 KiB named in the expected warning.
    s.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("{\"levels\": \"" + std::string(10 << 20, 'x') + "\"}", "application/json");
    });
    // Three seconds is past the 500 ms timeout that Make sets but within the default one, so this
    // route serves both as a timeout and as a fetch still under way.
    s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(3s);
      r.set_content(kValues.dump(), "application/json");
    });
    // 429 is the HTTP status for too many requests, and Retry-After is in seconds.
    s.Get("/busy", [](const httplib::Request&, httplib::Response& r) {
      r.status = 429;
      r.set_header("Retry-After", "120");
    });
  }

  // With the default interval of 60 s a second fetch on the same service is throttled; a test that
  // needs several in a row passes 0s.
  std::unique_ptr<DesktopRemoteConfig> Make(const std::string& source, std::chrono::seconds interval = 60s) {
    DesktopRemoteConfig::Settings settings;
    settings.source = source;
    settings.timeout = 500ms;
    settings.minimumInterval = interval;
    return std::make_unique<DesktopRemoteConfig>(settings);
  }

  // One fetch, its answer taken on this thread as the frame loop would.
  Service::FetchInfo Fetch(Service& service) {
    bool done = false;
    // The 0s given here does not lift the minimum interval of the service's settings, as the
    // throttling test below relies on.
    service.FetchAsync(0s, [&](Service::TaskState) { done = true; });
    // The limit of 5 s is far above the 500 ms timeout, so a fetch that times out still reports
    // back inside this loop.
    for (auto end = std::chrono::steady_clock::now() + 5s; !done && std::chrono::steady_clock::now() < end;) {
      sdk::MainThread::RunPending();
      std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(done);
    return service.Info();
  }

  Engine engine;
  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
  test::LocalHttpServer http;
};

TEST_F(DesktopRemoteConfigTest, ValuesFromAnHttpAddressOrAFileBecomeActiveOnRequest) {
  testing::WriteAll(folder / "values.json", kValues.dump());
  // Each source gets a new service, so the first GetValue has to find nothing, whatever the round
  // before fetched.
  for (const std::string& source : {http.Url("/values"), (folder / "values.json").string()}) {
    auto service = Make(source);
    EXPECT_FALSE(service->GetValue("time_show_ads"));
    EXPECT_EQ(Fetch(*service).lastFetchStatus, Service::FetchStatus::Success) << source;
    EXPECT_FALSE(service->GetValue("time_show_ads")) << "not before activation";
    EXPECT_TRUE(service->Activate());
    EXPECT_EQ(service->GetValue("time_show_ads"), json(30)) << source;
    EXPECT_EQ(service->GetValue("check_internet"), json(false));
  }
}

TEST_F(DesktopRemoteConfigTest, ABadAnswerIsAFailedFetchWithOneLineAndTheActiveValuesStay) {
  struct Case {
    std::string source, says;
  };
  // Each text is a fragment to find in the warning. "onnect" lacks its first letter so that it
  // matches with a capital or without, and the address before it uses port 1, where no server is
  // expected to listen.
  const Case cases[] = {
      {http.Url("/error"), "answered 500"},
      {http.Url("/html"), "line 1, column 1: not valid JSON"},
      {http.Url("/array"), "expected an object"},
      {http.Url("/huge"), "over the 1024 KiB"},
      {http.Url("/slow"), "timed out"},
      {"http://127.0.0.1:1/nobody", "onnect"},
      {(folder / "missing.json").string(), "cannot read"},
      {"", "no source"},
  };
  for (const Case& c : cases) {
    recorder.records.clear();
    auto service = Make(c.source);
    Service::FetchInfo info = Fetch(*service);
    EXPECT_EQ(info.lastFetchStatus, Service::FetchStatus::Failure) << c.source;
    EXPECT_EQ(info.lastFetchFailureReason, Service::FailureReason::Error) << c.source;
    // The failed fetch left nothing to put in force, so Activate returns false.
    EXPECT_FALSE(service->Activate());
    const auto warnings = recorder.Logs("warning");
    ASSERT_EQ(warnings.size(), 1u) << c.source;
    EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("the values in force stay"), std::string::npos) << warnings[0];
  }
}

TEST_F(DesktopRemoteConfigTest, TheServiceAsksItsSourceAtMostOncePerInterval) {
  auto service = Make(http.Url("/values"));
  ASSERT_EQ(Fetch(*service).lastFetchStatus, Service::FetchStatus::Success);
  const auto before = std::chrono::system_clock::now();
  Service::FetchInfo again = Fetch(*service);
  EXPECT_EQ(again.lastFetchStatus, Service::FetchStatus::Failure);
  EXPECT_EQ(again.lastFetchFailureReason, Service::FailureReason::Throttled);
  // The wait is 60 s counted from the first fetch, which came shortly before this moment; asking
  // for more than 50 leaves 10 s of slack.
  EXPECT_GT(again.throttledEndTime, before + 50s);

  // With no interval the second fetch goes through, which shows that the refusal above came from
  // the interval and not from the server.
  auto eager = Make(http.Url("/values"), 0s);
  ASSERT_EQ(Fetch(*eager).lastFetchStatus, Service::FetchStatus::Success);
  EXPECT_EQ(Fetch(*eager).lastFetchStatus, Service::FetchStatus::Success);
}

TEST_F(DesktopRemoteConfigTest, AServerAskingToWaitThrottlesForItsRetryAfter) {
  // The interval is zero, so the throttling seen here can come only from the server's answer.
  auto service = Make(http.Url("/busy"), 0s);
  Service::FetchInfo info = Fetch(*service);
  EXPECT_EQ(info.lastFetchFailureReason, Service::FailureReason::Throttled);
  // The header asks for 120 s; 100 leaves room for the time the fetch itself took.
  EXPECT_GT(info.throttledEndTime, std::chrono::system_clock::now() + 100s);
  EXPECT_EQ(Fetch(*service).lastFetchFailureReason, Service::FailureReason::Throttled);
}

TEST_F(DesktopRemoteConfigTest, AFetchUnderWayAnswersPendingAndClosingNeverWaitsForIt) {
  DesktopRemoteConfig::Settings settings;
  settings.source = http.Url("/slow");
  settings.minimumInterval = 0s;
  auto service = std::make_unique<DesktopRemoteConfig>(settings);  // the default 10 s timeout
  bool firstDone = false;
  service->FetchAsync(0s, [&](Service::TaskState) { firstDone = true; });
  // The second fetch has to report back while the first still runs. Had it waited out the 3 s of
  // the route, the status would no longer be Pending.
  EXPECT_EQ(Fetch(*service).lastFetchStatus, Service::FetchStatus::Pending);
  const auto start = std::chrono::steady_clock::now();
  service.reset();
  // The server sleeps for 3 s, so a destructor that waited for the answer would go well over this
  // limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
  // Runs what is queued for this thread, so that a callback left behind by the closed service
  // would show in firstDone.
  sdk::MainThread::RunPending();
  EXPECT_FALSE(firstDone) << "an answer after the service went is dropped";
}

}  // namespace
}  // namespace hh::platform
