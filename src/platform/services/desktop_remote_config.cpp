/*
 * Fetches a JSON object of settings from a file or an http(s) address on a worker thread and hands
 * the outcome to a callback. DoFetch first turns away calls made while a fetch runs or the
 * throttle holds, then starts the thread; Read picks the source, and both readers end in Parse or
 * Failed. The two threads share the atomics busy_, cancel_ and serverThrottleSeconds_, while
 * throttledUntil_ stays with the caller's thread. A fetch that fails still ends as Completed, so
 * the outcome is in lastFetchStatus.
 */
#include "platform/services/desktop_remote_config.h"

#include <fstream>

#include "engine/base/log.h"
#include "engine/data/data_reader.h"
#include "engine/sdk/main_thread.h"
#include "platform/services/curl_library.h"

namespace hh::platform {
namespace {

const std::string kTag = "Remote config: ";

// The log belongs to the game thread.
void Report(std::string line) {
  sdk::MainThread::Post([line = std::move(line)] { Debug::LogWarning(line); });
}

// The match is case-sensitive, and whatever fails it is opened as a file path.
bool IsUrl(const std::string& s) {
  return s.starts_with("http://") || s.starts_with("https://");
}

struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooBig = false;
};

// libcurl's write callback; `user` is the Transfer set as CURLOPT_WRITEDATA. The size is tested
// before the append, so the body never passes maxBytes: with a limit of 1000 and 900 held, a chunk
// of 200 sets tooBig and the body stays at 900. A body of exactly maxBytes is accepted.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooBig = true;
    return 0;  // ends the transfer
  }
  t->body.append(data, n);
  return n;
}

// Rounds down: 1536 bytes read as "1 KiB".
std::string KiB(size_t bytes) {
  return std::to_string(bytes / 1024) + " KiB";
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(Settings settings) : settings_(std::move(settings)) {}

// cancel_ has to be set before the join, or the join would last as long as the transfer. The join
// itself is needed because the worker uses this object's members.
DesktopRemoteConfig::~DesktopRemoteConfig() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void DesktopRemoteConfig::DoFetch(std::chrono::seconds, std::function<void(Answer)> finish) {
  // Values are never cached here, so every expiration asks the source: the throttle decides.
  if (busy_) {
    // A call during a running fetch gets Pending at once and leaves the throttle untouched.
    Answer pending;
    pending.state = TaskState::Completed;
    pending.info.lastFetchStatus = FetchStatus::Pending;
    finish(std::move(pending));
    return;
  }
  const auto now = std::chrono::system_clock::now();
  // The exchange takes the server's wait out, so it is applied once. The maximum means it can
  // lengthen the wait but not shorten it: with 50 s of the interval left, a server wait of 30 s
  // changes nothing, while one of 300 s replaces it.
  if (const long long server = serverThrottleSeconds_.exchange(0); server > 0)
    throttledUntil_ = std::max(throttledUntil_, now + std::chrono::seconds(server));
  if (now < throttledUntil_) {
    Answer throttled;
    throttled.state = TaskState::Completed;
    throttled.info.lastFetchStatus = FetchStatus::Failure;
    throttled.info.lastFetchFailureReason = FailureReason::Throttled;
    throttled.info.throttledEndTime = throttledUntil_;
    finish(std::move(throttled));
    return;
  }
  // Counted from the start of the attempt, so a failed fetch uses up the interval too.
  throttledUntil_ = now + settings_.minimumInterval;
  // Assigning to a thread that is still joinable would terminate the program, so the finished one
  // is joined first.
  if (worker_.joinable()) worker_.join();  // done: busy_ is clear
  busy_ = true;
  const int work = sdk::MainThread::BeginWork();
  worker_ = std::thread([this, work, finish = std::move(finish)] {
    Answer answer = Read();
    if (cancel_) answer.state = TaskState::Canceled;
    // Cleared before `finish`, so a fetch made in response to the answer is not turned away as
    // Pending.
    busy_ = false;
    finish(std::move(answer));
    sdk::MainThread::EndWork(work);
  });
}

DesktopRemoteConfig::Answer DesktopRemoteConfig::Read() {
  if (settings_.source.empty()) return Failed(FailureReason::Error, "no source is set");
  return IsUrl(settings_.source) ? ReadUrl() : ReadFile();
}

DesktopRemoteConfig::Answer DesktopRemoteConfig::ReadFile() {
  std::error_code ec;
  const auto size = std::filesystem::file_size(settings_.source, ec);
  if (ec) return Failed(FailureReason::Error, "cannot read it (" + ec.message() + ")");
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > settings_.maxBytes)
    return Failed(FailureReason::Error,
                  "it is " + KiB(size) + ", over the " + KiB(settings_.maxBytes) + " allowed");
  std::ifstream in(settings_.source, std::ios::binary);
  std::string body(size, '\0');
  // A file that shrank since its size was taken gives a short read and fails here.
  if (!in.read(body.data(), std::streamsize(size))) return Failed(FailureReason::Error, "cannot read it");
  return Parse(body);
}

DesktopRemoteConfig::Answer DesktopRemoteConfig::ReadUrl() {
  std::string missing;
  const CurlLibrary* lib = CurlLibrary::Get(missing);
  if (!lib) return Failed(FailureReason::Error, missing);
  CURL* curl = lib->easy_init();
  if (!curl) return Failed(FailureReason::Error, "libcurl would not start");
  Transfer t;
  t.maxBytes = settings_.maxBytes;
  char error[CURL_ERROR_SIZE] = "";
  lib->easy_setopt(curl, CURLOPT_URL, settings_.source.c_str());
  lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  // Keeps libcurl from using signals for its timeouts, which is needed off the main thread.
  lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(settings_.timeout.count()));
  // Connecting gets at most 5 s of the whole time: a timeout of 10000 ms gives 5000, one of 3000
  // gives 3000.
  lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   long(std::min<long long>(settings_.timeout.count(), 5000)));
  lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  lib->easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  lib->easy_setopt(curl, CURLOPT_USERAGENT, "hurryhome/" HH_VERSION);
  // Driven in short polls rather than one blocking call, so a closing game is never held up.
  CURLM* multi = lib->multi_init();
  lib->multi_add_handle(multi, curl);
  CURLcode rc = CURLE_OK;
  for (int running = 1; running && !cancel_;) {
    if (lib->multi_perform(multi, &running) != CURLM_OK) break;
    // Waits at most 50 ms, which bounds how long a set cancel_ goes unnoticed here.
    if (running) lib->multi_poll(multi, nullptr, 0, 50, nullptr);
  }
  int left = 0;
  while (CURLMsg* m = lib->multi_info_read(multi, &left))
    if (m->msg == CURLMSG_DONE) rc = m->data.result;
  lib->multi_remove_handle(multi, curl);
  lib->multi_cleanup(multi);
  long status = 0;
  // Both values belong to the easy handle, so they are read before its cleanup.
  lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t retryAfter = 0;
  lib->easy_getinfo(curl, CURLINFO_RETRY_AFTER, &retryAfter);
  lib->easy_cleanup(curl);

  if (cancel_) return Failed(FailureReason::Error, "the game is closing");
  // Comes before the rc test: stopping in Collect also makes libcurl report a write error, which
  // would hide the real reason.
  if (t.tooBig)
    return Failed(FailureReason::Error, "the answer is over the " + KiB(settings_.maxBytes) + " allowed");
  if (rc != CURLE_OK) return Failed(FailureReason::Error, error[0] ? error : lib->easy_strerror(rc));
  if (status == 429) {
    // Left for the next DoFetch to add to the throttle. Without a usable Retry-After the wait is
    // 60 s.
    serverThrottleSeconds_ = retryAfter > 0 ? retryAfter : 60;
    Answer throttled =
        Failed(FailureReason::Throttled,
               "the server asks to wait " + std::to_string(serverThrottleSeconds_.load()) + " s");
    throttled.info.throttledEndTime =
        std::chrono::system_clock::now() + std::chrono::seconds(serverThrottleSeconds_.load());
    return throttled;
  }
  if (status != 200) return Failed(FailureReason::Error, "the server answered " + std::to_string(status));
  return Parse(t.body);
}

DesktopRemoteConfig::Answer DesktopRemoteConfig::Parse(const std::string& body) {
  DataReader reader("Remote config", settings_.source);
  std::optional<nlohmann::json> doc = reader.Parse(body);
  if (doc) reader.Run([&] { DataNode(reader, *doc).IsObject(); });
  // Covers both bad JSON and a root that is not an object; `doc` is dereferenced below on the
  // strength of it.
  if (!reader.ok()) return Failed(FailureReason::Error, reader.FirstMessage(), false);
  Answer answer;
  answer.state = TaskState::Completed;
  answer.info.lastFetchStatus = FetchStatus::Success;
  // Makes the set exist even for "{}", which is a success with no values; a failed answer leaves
  // it unset.
  answer.values.emplace();
  for (auto& [key, value] : doc->items()) answer.values->emplace(key, value);
  return answer;
}

DesktopRemoteConfig::Answer DesktopRemoteConfig::Failed(FailureReason reason, const std::string& why,
                                                        bool named) {
  // Posted rather than logged here, since this runs on the worker. A cancelled fetch logs nothing.
  if (!cancel_) Report((named ? kTag + settings_.source + ": " : "") + why + "; the values in force stay");
  Answer answer;
  answer.state = TaskState::Completed;
  answer.info.lastFetchStatus = FetchStatus::Failure;
  answer.info.lastFetchFailureReason = reason;
  return answer;
}

}  // namespace hh::platform
