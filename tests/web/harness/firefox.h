#pragma once
// Debian's firefox-esr, headless, driven over WebDriver BiDi: its remote agent listens on a
// port of 127.0.0.1 that the system picks (it says which on its standard error), and one
// WebSocket connection to it carries the session's commands, answers and events, each a
// JSON text. The profile is fresh, its preferences keep the browser from reaching out to the
// network (this machine has none, and a connection's attempts can stall the browser), and it
// is ended with its whole process group. Its tabs are `FirefoxTab`s.

#include <sys/types.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/tab.h"
#include "harness/websocket.h"

namespace web {

class Firefox : public Browser {
 public:
  // Starts the browser with a fresh profile in `profile_dir` (made and removed by the caller),
  // its own output going to `log_path`, and begins a BiDi session with it, subscribed to the
  // pages' console entries and requests. Throws where it cannot be started.
  Firefox(const std::string& program, const std::string& profile_dir, const std::string& log_path);
  ~Firefox() override;  // ends the session and the browser, and what is left of its processes

  std::unique_ptr<Tab> OpenTab(int width, int height, double device_pixel_ratio) override;

  // Sends a command and waits for its result, queueing the events read meanwhile. Throws on
  // an error answer, on a browser that has gone, and where no answer comes within `timeout`.
  Json Send(const std::string& method, const Json& params = Json::object(), milliseconds timeout = milliseconds(30000));

  // The parameters of every event `method` queued so far that `match` accepts, taken from the
  // queue, after reading whatever the browser has sent.
  std::deque<Json> TakeEvents(const std::string& method, const std::function<bool(const Json& params)>& match);

  // The CPU time, seconds, of the main thread of each of the browser's content processes
  // (those that run web pages), by process id, as the kernel counts it (/proc): BiDi has no
  // measure of a page's busy time.
  std::vector<std::pair<pid_t, double>> ContentMainThreadSeconds() const;

 private:
  void Connect(const std::string& log_path);  // to the agent, once it listens, and the session begun
  void End();                                 // waits a little for the browser to end, then ends its group
  void ReadOne(Clock::time_point deadline, Json* message, bool* got);

  pid_t pid_ = -1;    // the browser's first process, until reaped
  pid_t group_ = -1;  // its process group, which its content processes are in
  std::unique_ptr<WebSocket> socket_;
  int next_id_ = 1;
  std::deque<Json> events_;  // whole event messages
};

}  // namespace web
