/*
 * Runs the browser as a child process and sorts what it sends into answers and events. Nothing
 * reads the pipe in the background: messages are taken in only while a caller is inside Send(),
 * WaitForEvent() or TakeEvents(). Read() gathers bytes in unread_ until a message is whole, and
 * events the current caller did not ask for wait in events_, in order of arrival, for a later
 * call. There is no locking, so calls must come one at a time.
 */
#include "harness/chromium.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "harness/chromium_tab.h"

namespace web {
namespace {

// Reads errno, so call it straight after the call that failed.
std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

Chromium::Chromium(const std::string& program, const std::string& profile_dir, const std::string& log_path) {
  // As root, in a container: no sandbox of its own (it needs user namespaces), no GPU, and
  // none of the services that would reach out to the network.
  const std::vector<std::string> arguments = {program,
                                              "--headless",
                                              "--remote-debugging-pipe",
                                              "--no-sandbox",
                                              "--disable-gpu",
                                              "--no-first-run",
                                              "--no-default-browser-check",
                                              "--disable-background-networking",
                                              "--disable-component-update",
                                              "--disable-sync",
                                              "--disable-extensions",
                                              "--disable-quic",
                                              "--mute-audio",
                                              "--user-data-dir=" + profile_dir,
                                              "about:blank"};
  int commands[2], answers[2];
  // Close-on-exec keeps the spare pipe ends out of the browser. If it inherited the writing end of
  // its own command pipe, it would never see that pipe end.
  if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) throw SystemError("pipe");
  pid_ = fork();
  if (pid_ < 0) throw SystemError("fork");
  if (pid_ == 0) {
    setpgid(0, 0);  // a group of its own: the browser's helpers are ended with it
    const int log = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Out of the way of 3 and 4 first; dup2 leaves the copies open across exec.
    const int reads = fcntl(commands[0], F_DUPFD_CLOEXEC, 10);
    // A pipe end may already be number 3 or 4. dup2 of 3 onto 3 does nothing, so close-on-exec
    // would stay set and the browser would start without that descriptor.
    const int writes = fcntl(answers[1], F_DUPFD_CLOEXEC, 10);
    dup2(nothing, 0);
    if (log >= 0) dup2(log, 1), dup2(log, 2);
    dup2(reads, 3);
    dup2(writes, 4);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // _exit skips the exit handlers and buffered output copied from the parent, which are the
    // parent's to run and flush.
    _exit(127);
  }
  // The parent must drop the browser's ends: while it held answers[1] itself, read() would never
  // report the end of the pipe after the browser died.
  close(commands[0]);
  close(answers[1]);
  to_browser_ = commands[1];
  from_browser_ = answers[0];
  signal(SIGPIPE, SIG_IGN);  // a browser that died is told by the write's error
}

Chromium::~Chromium() {
  try {
    Send("Browser.close", Json::object(), "", milliseconds(5000));
  } catch (const std::exception&) {
    // Ended below.
  }
  // waitpid has no timeout of its own, so it is polled. With the wait for the answer above,
  // closing can take about 10 s before the group is killed.
  const auto deadline = Clock::now() + milliseconds(5000);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0 && Clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(50));
  }
  kill(-pid_, SIGKILL);  // whatever of the group is left
  waitpid(pid_, &status, WNOHANG);
  close(to_browser_);
  close(from_browser_);
}

std::unique_ptr<Tab> Chromium::OpenTab(int width, int height, double device_pixel_ratio) {
  return std::make_unique<ChromiumTab>(*this, width, height, device_pixel_ratio);
}

void Chromium::Write(const Json& message) {
  std::string text = message.dump();
  // dump() escapes control characters inside strings, so this is the only NUL in the message and
  // cannot end it early.
  text.push_back('\0');
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t written = write(to_browser_, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw SystemError("writing to chromium");
    // A pipe may take only part of a long message; the next turn goes on from there.
    done += static_cast<std::size_t>(written);
  }
}

bool Chromium::Read(Clock::time_point deadline, Json* message) {
  for (;;) {
    const std::size_t end = unread_.find('\0');
    if (end != std::string::npos) {
      *message = Json::parse(unread_.substr(0, end));
      // One read can bring several messages or a piece of one. After {"id":1}, a NUL and {"me, the
      // first is returned and {"me stays for the next call.
      unread_.erase(0, end + 1);
      return true;
    }
    // Past the deadline, what has already come is still read.
    const auto left = std::max<long long>(0, std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count());
    pollfd readable{from_browser_, POLLIN, 0};
    const int ready = poll(&readable, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw SystemError("waiting for chromium");
    if (ready == 0) return false;
    char chunk[1 << 16];
    const ssize_t got = read(from_browser_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw SystemError("reading from chromium");
    // Zero bytes means that no process holds the writing end any more, so waiting longer would
    // bring nothing.
    if (got == 0) throw std::runtime_error("chromium has gone (see its log)");
    unread_.append(chunk, static_cast<std::size_t>(got));
  }
}

Json Chromium::Send(const std::string& method, const Json& params, const std::string& session, milliseconds timeout) {
  const int id = next_id_++;
  Json command = {{"id", id}, {"method", method}, {"params", params}};
  if (!session.empty()) command["sessionId"] = session;
  Write(command);
  const auto deadline = Clock::now() + timeout;
  Json message;
  while (Read(deadline, &message)) {
    // Ids are never reused, so a late answer to a command that timed out cannot pass for this one:
    // if 7 timed out and its answer comes while 8 is awaited, it matches nothing and is dropped.
    if (message.contains("id") && message["id"] == id) {
      if (message.contains("error")) throw std::runtime_error(method + ": " + message["error"].dump());
      return message.value("result", Json::object());
    }
    if (message.contains("method")) events_.push_back(std::move(message));
  }
  throw std::runtime_error(method + ": no answer within " + std::to_string(timeout.count()) + " ms");
}

Json Chromium::WaitForEvent(const std::string& method, const std::string& session, milliseconds timeout,
                            const std::function<bool(const Json&)>& match) {
  // Events of the browser itself carry no sessionId and so match an empty `session`.
  const auto fits = [&](const Json& event) {
    return event.value("method", "") == method && event.value("sessionId", "") == session &&
           (!match || match(event.value("params", Json::object())));
  };
  // The queue comes first, because the event may have been read while an earlier Send() waited for
  // its answer.
  for (auto it = events_.begin(); it != events_.end(); ++it) {
    if (fits(*it)) {
      Json event = std::move(*it);
      events_.erase(it);
      return event;
    }
  }
  const auto deadline = Clock::now() + timeout;
  Json message;
  while (Read(deadline, &message)) {
    if (!message.contains("method")) continue;
    if (fits(message)) return message;
    events_.push_back(std::move(message));
  }
  return nullptr;
}

std::deque<Json> Chromium::TakeEvents(const std::string& method, const std::string& session) {
  Json message;
  // A deadline of now makes Read() poll without waiting, so the loop ends once no whole message is
  // at hand.
  while (Read(Clock::now(), &message)) {
    if (message.contains("method")) events_.push_back(std::move(message));
  }
  std::deque<Json> taken;
  for (auto it = events_.begin(); it != events_.end();) {
    if (it->value("method", "") == method && it->value("sessionId", "") == session) {
      taken.push_back(std::move(*it));
      it = events_.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

}  // namespace web
