#pragma once
// Debian's chromium, headless, driven over its DevTools protocol through a pipe
// (--remote-debugging-pipe): the browser reads messages on its descriptor 3 and writes them on
// its descriptor 4, each a JSON text ended by a NUL byte. No port is opened, nothing else can
// reach it, and it is ended with its whole process group. Its tabs are `ChromiumTab`s.

#include <sys/types.h>

#include <deque>
#include <functional>
#include <string>

#include "harness/tab.h"

namespace web {

class Chromium : public Browser {
 public:
  // Starts the browser with a fresh profile in `profile_dir` (made and removed by the caller),
  // its own output going to `log_path`. Throws where it cannot be started.
  Chromium(const std::string& program, const std::string& profile_dir, const std::string& log_path);
  ~Chromium() override;  // closes it, and ends what is left of its processes

  std::unique_ptr<Tab> OpenTab(int width, int height, double device_pixel_ratio) override;

  // Sends a command to the browser, or to an attached page's `session`, and waits for its
  // answer, queueing the events read meanwhile. Throws on an error answer, on a browser that
  // has gone, and where no answer comes within `timeout`.
  Json Send(const std::string& method, const Json& params = Json::object(), const std::string& session = "",
            milliseconds timeout = milliseconds(30000));

  // The first event `method` of `session` that `match` accepts (any, without `match`), queued
  // or to come within `timeout`; null if none came.
  Json WaitForEvent(const std::string& method, const std::string& session, milliseconds timeout,
                    const std::function<bool(const Json& params)>& match = nullptr);

  // Every event `method` of `session` queued so far, taken from the queue, after reading
  // whatever the browser has sent.
  std::deque<Json> TakeEvents(const std::string& method, const std::string& session);

 private:
  bool Read(Clock::time_point deadline, Json* message);  // false at the deadline
  void Write(const Json& message);

  pid_t pid_ = -1;
  int to_browser_ = -1;
  int from_browser_ = -1;
  int next_id_ = 1;
  std::string unread_;
  std::deque<Json> events_;
};

}  // namespace web
