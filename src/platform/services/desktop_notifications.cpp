/*
 * Carries pending reminders and their channels from one run to the next in a JSON file. The
 * constructor reads the file, moves overdue repeats into the future and hands both lists to
 * Restore; Keep writes the complete lists back, replacing the former contents. The two must agree
 * on key names and ranges, because a document that fails the checks is set aside whole, not loaded
 * in part.
 */
#include "platform/services/desktop_notifications.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/data/data_reader.h"
#include "engine/storage/atomic_file.h"

namespace hh::platform {
namespace {

using nlohmann::json;
using Clock = std::chrono::system_clock;

double UnixSeconds(Clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

Clock::time_point FromUnix(double seconds) {
  return Clock::time_point(
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path file,
                                           std::function<Clock::time_point()> clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
  Load();
}

void DesktopNotifications::Load() {
  std::error_code ec;
  // No file is the normal first run, so it leaves quietly, without a warning.
  if (!std::filesystem::exists(file_, ec)) return;
  DataReader reader("Notifications", file_.string());
  std::optional<json> doc = reader.ReadFile(file_.string());
  // Filled locally and passed on only once the whole document has been read, so a fault halfway
  // leaves no partial state.
  std::vector<sdk::Notification> pending;
  std::vector<sdk::NotificationChannel> channels;
  // Read once, so that all entries are judged against the same moment.
  const Clock::time_point now = Now();
  if (doc && reader.Run([&] {
        const DataNode root(reader, *doc);
        root.IsObject();
        root.Keys({"channels", "pending"});
        const DataNode cs = root.Need("channels");
        cs.IsArray();
        for (size_t i = 0; i < cs.size(); ++i) {
          const DataNode c = cs[i];
          c.IsObject();
          channels.push_back({c.Need("id").Name(), c.Need("name").String(), c.Need("description").String(),
                              int(c.Need("importance").Int(0, 5))});
        }
        const DataNode ps = root.Need("pending");
        ps.IsArray();
        for (size_t i = 0; i < ps.size(); ++i) {
          const DataNode p = ps[i];
          p.IsObject();
          sdk::Notification n;
          n.id = int(p.Need("id").Int(1, 1 << 30));
          n.title = p.Need("title").String();
          n.text = p.Need("text").String();
          n.smallIcon = p.String("small_icon", "");
          n.largeIcon = p.String("large_icon", "");
          const DataNode color = p.Need("color");
          color.IsArray();
          if (color.size() != 4) color.Fault("expected four numbers");
          for (size_t k = 0; k < 4; ++k) n.color[k] = color[k].Float({0, 1});
          n.fireTime = FromUnix(p.Need("fire_time").Number({0, 1e11}));
          // The lower bound of 1 also protects the division by the repeat below.
          if (p.Has("repeat_minutes")) n.repeat = std::chrono::minutes(p["repeat_minutes"].Int(1, 525600));
          n.channel = p.String("channel", "");
          // What fell due while the game was closed has been and gone; a repeating one comes again.
          if (n.fireTime <= now) {
            if (!n.repeat) continue;
            const auto late = std::chrono::duration_cast<std::chrono::minutes>(now - n.fireTime);
            // Skips all missed rounds at once and lands strictly after now, in step with the
            // original schedule. Due 10:00, every 30 minutes, now 11:10: late is 70, 70 / 30 + 1 =
            // 3, so it next fires at 11:30. One due exactly now moves a full interval on.
            n.fireTime += (late / *n.repeat + 1) * *n.repeat;
          }
          pending.push_back(std::move(n));
        }
      })) {
    Restore(std::move(pending), std::move(channels));
    return;
  }
  std::filesystem::path aside = file_;
  aside += ".broken";
  std::filesystem::rename(file_, aside, ec);
  Debug::LogWarning(reader.FirstMessage() + "; kept as " + aside.filename().string() +
                    ", the reminders start afresh");
}

void DesktopNotifications::Keep(const std::vector<sdk::Notification>& pending,
                                const std::vector<sdk::NotificationChannel>& channels) {
  json doc = {{"channels", json::array()}, {"pending", json::array()}};
  for (const auto& c : channels)
    doc["channels"].push_back(
        {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  for (const auto& n : pending) {
    json p = {{"id", n.id},
              {"title", n.title},
              {"text", n.text},
              {"small_icon", n.smallIcon},
              {"large_icon", n.largeIcon},
              {"color", n.color},
              {"fire_time", std::round(UnixSeconds(n.fireTime))},
              {"channel", n.channel}};
    // Left out for a one-off reminder, since Load takes a missing key as no repeat and accepts no
    // zero.
    if (n.repeat) p["repeat_minutes"] = n.repeat->count();
    doc["pending"].push_back(std::move(p));
  }
  std::string error;
  // With `replace`, invalid UTF-8 in a title or text becomes a replacement character; the default
  // handler would throw.
  const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (AtomicFile::Write(file_, text, &error)) {
    writeFailed_ = false;
  } else if (!writeFailed_) {
    // Warns once per run of failures; the next successful write clears the flag.
    writeFailed_ = true;
    Debug::LogWarning("Notifications: cannot write " + file_.string() + " (" + error +
                      "); the reminders live in memory only");
  }
}

}  // namespace hh::platform
