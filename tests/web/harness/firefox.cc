#include "harness/firefox.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "harness/firefox_tab.h"

namespace web {
namespace {

std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

// Every service that would reach out on its own: updates, telemetry and studies, the captive
// portal and connectivity probes, safe browsing's lists, remote settings, push, the new tab's
// feeds, add-ons' metadata, search and region look-ups, speculative and prefetched
// connections, DNS over HTTPS, certificate checks. The page is on 127.0.0.1 and needs none of
// them.
constexpr const char* kPreferences[][2] = {
    {"app.update.disabledForTesting", "true"},
    {"app.update.auto", "false"},
    {"app.update.checkInstallTime", "false"},
    {"app.normandy.enabled", "false"},
    {"app.normandy.api_url", "\"\""},
    {"app.shield.optoutstudies.enabled", "false"},
    {"messaging-system.rsexperimentloader.enabled", "false"},
    {"browser.backup.enabled", "false"},
    {"toolkit.telemetry.enabled", "false"},
    {"toolkit.telemetry.unified", "false"},
    {"toolkit.telemetry.archive.enabled", "false"},
    {"toolkit.telemetry.server", "\"\""},
    {"toolkit.telemetry.reportingpolicy.firstRun", "false"},
    {"datareporting.healthreport.uploadEnabled", "false"},
    {"datareporting.policy.dataSubmissionEnabled", "false"},
    {"datareporting.usage.uploadEnabled", "false"},
    {"browser.ping-centre.telemetry", "false"},
    {"network.captive-portal-service.enabled", "false"},
    {"network.connectivity-service.enabled", "false"},
    {"captivedetect.canonicalURL", "\"\""},
    {"browser.safebrowsing.malware.enabled", "false"},
    {"browser.safebrowsing.phishing.enabled", "false"},
    {"browser.safebrowsing.downloads.enabled", "false"},
    {"browser.safebrowsing.downloads.remote.enabled", "false"},
    {"browser.safebrowsing.blockedURIs.enabled", "false"},
    {"browser.safebrowsing.provider.google4.updateURL", "\"\""},
    {"browser.safebrowsing.provider.mozilla.updateURL", "\"\""},
    {"privacy.trackingprotection.enabled", "false"},
    {"services.settings.server", "\"data:,#remote-settings-dummy/v1\""},
    {"security.remote_settings.intermediates.enabled", "false"},
    {"security.remote_settings.crlite_filters.enabled", "false"},
    {"security.certerrors.mitm.priming.enabled", "false"},
    {"security.OCSP.enabled", "0"},
    {"dom.push.connection.enabled", "false"},
    {"dom.push.serverURL", "\"\""},
    {"browser.newtabpage.enabled", "false"},
    {"browser.newtab.preload", "false"},
    {"browser.newtabpage.activity-stream.feeds.system.topstories", "false"},
    {"browser.newtabpage.activity-stream.feeds.section.topstories", "false"},
    {"browser.newtabpage.activity-stream.showSponsoredTopSites", "false"},
    {"browser.topsites.contile.enabled", "false"},
    {"browser.startup.page", "0"},
    {"browser.startup.homepage", "\"about:blank\""},
    {"browser.startup.homepage_override.mstone", "\"ignore\""},
    {"startup.homepage_welcome_url", "\"about:blank\""},
    {"startup.homepage_welcome_url.additional", "\"\""},
    {"browser.shell.checkDefaultBrowser", "false"},
    {"browser.discovery.enabled", "false"},
    {"extensions.update.enabled", "false"},
    {"extensions.getAddons.cache.enabled", "false"},
    {"extensions.systemAddon.update.enabled", "false"},
    {"extensions.blocklist.enabled", "false"},
    {"extensions.pocket.enabled", "false"},
    {"browser.search.update", "false"},
    {"browser.region.network.url", "\"\""},
    {"browser.region.update.enabled", "false"},
    {"geo.provider.network.url", "\"\""},
    {"media.gmp-manager.url", "\"\""},
    {"media.gmp-gmpopenh264.enabled", "false"},
    {"browser.translations.enable", "false"},
    {"browser.ml.enable", "false"},
    {"identity.fxaccounts.enabled", "false"},
    {"signon.management.page.breach-alerts.enabled", "false"},
    {"browser.urlbar.quicksuggest.enabled", "false"},
    {"browser.urlbar.speculativeConnect.enabled", "false"},
    {"browser.places.speculativeConnect.enabled", "false"},
    {"network.http.speculative-parallel-limit", "0"},
    {"network.dns.disablePrefetch", "true"},
    {"network.prefetch-next", "false"},
    {"network.predictor.enabled", "false"},
    {"network.trr.mode", "5"},
    {"network.proxy.type", "0"},
    {"network.manage-offline-status", "false"},
    // No spare content process started ahead of need: its start-up would count as a page's
    // work.
    {"dom.ipc.processPrelaunch.enabled", "false"},
    // A page is never taken for hung, nor its tab unloaded.
    {"dom.max_script_run_time", "0"},
    {"dom.ipc.reportProcessHangs", "false"},
    {"browser.tabs.unloadOnLowMemory", "false"},
    {"browser.sessionstore.resume_from_crash", "false"},
    {"browser.tabs.warnOnClose", "false"},
};

void WritePreferences(const std::string& profile_dir) {
  std::filesystem::create_directories(profile_dir);
  std::ofstream file(std::filesystem::path(profile_dir) / "user.js");
  for (const auto& [name, value] : kPreferences) file << "user_pref(\"" << name << "\", " << value << ");\n";
  if (!file) throw std::runtime_error("cannot write the profile's preferences");
}

// The port the remote agent says it listens on, from the browser's log: 0 until it has.
int ListeningPort(const std::string& log_path) {
  std::ifstream log(log_path);
  const std::string marker = "WebDriver BiDi listening on ws://127.0.0.1:";
  for (std::string line; std::getline(log, line);) {
    const std::size_t at = line.find(marker);
    if (at != std::string::npos) return std::atoi(line.c_str() + at + marker.size());
  }
  return 0;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

Firefox::Firefox(const std::string& program, const std::string& profile_dir, const std::string& log_path) {
  WritePreferences(profile_dir);
  // The window as large as any view a tab sets; 0 lets the system pick the agent's port.
  const std::vector<std::string> arguments = {program,
                                              "--headless",
                                              "--no-remote",
                                              "--profile",
                                              profile_dir,
                                              "--window-size=1400,1100",
                                              "--remote-debugging-port=0",
                                              "about:blank"};
  // Emptied before the browser starts: the port is read from it.
  const int log = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (log < 0) throw SystemError("opening " + log_path);
  pid_ = fork();
  if (pid_ < 0) throw SystemError("fork");
  if (pid_ == 0) {
    setpgid(0, 0);  // a group of its own: the browser's content processes are ended with it
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    dup2(nothing, 0);
    dup2(log, 1);
    dup2(log, 2);
    setenv("MOZ_CRASHREPORTER_DISABLE", "1", 1);
    // Connections beyond the loopback refused, and host names not looked up: what the
    // preferences miss (remote settings keeps its own server otherwise) cannot stall on a
    // machine without a network.
    setenv("MOZ_DISABLE_NONLOCAL_CONNECTIONS", "1", 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(log);
  group_ = pid_;
  setpgid(pid_, group_);  // as the child does, whichever runs first
  signal(SIGPIPE, SIG_IGN);

  try {
    Connect(log_path);
  } catch (const std::exception&) {
    End();
    throw;
  }
}

void Firefox::Connect(const std::string& log_path) {
  const auto deadline = Clock::now() + milliseconds(60000);
  int port = 0;
  while ((port = ListeningPort(log_path)) == 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;  // reaped: its group's other processes are still ended
      throw std::runtime_error("firefox ended as it started: " + ReadText(log_path));
    }
    if (Clock::now() > deadline) throw std::runtime_error("firefox's remote agent did not start within 60 s");
    std::this_thread::sleep_for(milliseconds(50));
  }
  socket_ = std::make_unique<WebSocket>(port, "/session", deadline);
  Send("session.new", {{"capabilities", {{"alwaysMatch", {{"acceptInsecureCerts", false}}}}}});
  Send("session.subscribe", {{"events", {"log.entryAdded", "network.beforeRequestSent"}}});
}

Firefox::~Firefox() {
  try {
    if (socket_ != nullptr) Send("browser.close", Json::object(), milliseconds(5000));
  } catch (const std::exception&) {
    // Ended below.
  }
  End();
}

void Firefox::End() {
  socket_.reset();
  const auto deadline = Clock::now() + milliseconds(5000);
  int status = 0;
  while (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0 && Clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(50));
  }
  if (group_ > 0) kill(-group_, SIGKILL);  // whatever of the group is left, the browser gone or not
  if (pid_ > 0) waitpid(pid_, &status, WNOHANG);
  pid_ = -1;
}

std::unique_ptr<Tab> Firefox::OpenTab(int width, int height, double device_pixel_ratio) {
  return std::make_unique<FirefoxTab>(*this, width, height, device_pixel_ratio);
}

void Firefox::ReadOne(Clock::time_point deadline, Json* message, bool* got) {
  std::string text;
  *got = socket_->Receive(deadline, &text);
  if (*got) *message = Json::parse(text);
}

Json Firefox::Send(const std::string& method, const Json& params, milliseconds timeout) {
  const int id = next_id_++;
  socket_->Send(Json{{"id", id}, {"method", method}, {"params", params}}.dump());
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    Json message;
    bool got = false;
    ReadOne(deadline, &message, &got);
    if (!got) break;
    if (message.value("type", "") == "event") {
      events_.push_back(std::move(message));
      continue;
    }
    if (message.contains("id") && message["id"] == id) {
      if (message.value("type", "") == "error") {
        throw std::runtime_error(method + ": " + message.value("error", "") + ": " + message.value("message", ""));
      }
      return message.value("result", Json::object());
    }
  }
  throw std::runtime_error(method + ": no answer within " + std::to_string(timeout.count()) + " ms");
}

std::deque<Json> Firefox::TakeEvents(const std::string& method, const std::function<bool(const Json&)>& match) {
  for (;;) {
    Json message;
    bool got = false;
    ReadOne(Clock::now(), &message, &got);
    if (!got) break;
    if (message.value("type", "") == "event") events_.push_back(std::move(message));
  }
  std::deque<Json> taken;
  for (auto it = events_.begin(); it != events_.end();) {
    if (it->value("method", "") == method && match((*it)["params"])) {
      taken.push_back(std::move((*it)["params"]));
      it = events_.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

std::vector<std::pair<pid_t, double>> Firefox::ContentMainThreadSeconds() const {
  std::vector<std::pair<pid_t, double>> seconds;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // The process's own stat: its group, field 5; a content process is one of the browser's
    // group started as one ("-contentproc", its type "tab" last).
    const std::string stat = ReadText("/proc/" + name + "/task/" + name + "/stat");
    const std::size_t after_name = stat.rfind(')');
    if (after_name == std::string::npos) continue;
    std::istringstream fields(stat.substr(after_name + 2));
    std::string state;
    long parent = 0, group = 0;
    fields >> state >> parent >> group;
    if (group != group_) continue;
    // Its words apart by NULs, or by blanks where the fork server has written them anew.
    std::string command = ReadText("/proc/" + name + "/cmdline");
    if (command.find("-contentproc") == std::string::npos) continue;
    const std::string apart("\0 ", 2);
    command.erase(command.find_last_not_of(apart) + 1);
    if (command.substr(command.find_last_of(apart) + 1) != "tab") continue;
    // Fields 14 and 15 of the main thread's stat (its user and system time, in ticks): the
    // eight fields from 6 on skipped.
    std::string skip;
    for (int i = 0; i < 8; ++i) fields >> skip;
    long user = 0, system = 0;
    fields >> user >> system;
    seconds.emplace_back(static_cast<pid_t>(std::stol(name)), (user + system) / tick);
  }
  return seconds;
}

}  // namespace web
