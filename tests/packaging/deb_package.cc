/*
 * Turns dpkg-deb's command-line output into values that tests can compare. The constructor settles
 * on one package path, and each later query quotes that path into a shell command and judges it by
 * its exit status. Output and error text share one string, so a failed command's string holds its
 * diagnostics.
 */
#include "deb_package.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace packaging {

int RunShell(const std::string& command, std::string* output) {
  output->clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  // Reading to the end before pclose keeps a command with much output from blocking on a full
  // pipe.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output->append(buffer, n);
  const int status = pclose(pipe);
  // A command killed by a signal has no exit status and gives -1.
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote closes the string, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

DebPackage::DebPackage(const std::string& dir) {
  std::vector<std::string> found;
  std::error_code ec;
  // With ec, a directory that cannot be opened yields no entries instead of throwing, so the count
  // check reports it as 0 found.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".deb") found.push_back(entry.path().string());
  }
  if (found.size() != 1) {
    ADD_FAILURE() << "expected one .deb in " << dir << ", found " << found.size()
                  << " (the packaging.deb_builds test makes it)";
    return;
  }
  path_ = found.front();
}

std::string DebPackage::Field(const std::string& name) const {
  std::string value;
  if (RunShell("dpkg-deb --field " + Quoted(path_) + " " + Quoted(name), &value) != 0) return "";
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

std::vector<Entry> DebPackage::Contents() const {
  std::string listing;
  if (RunShell("dpkg-deb --contents " + Quoted(path_), &listing) != 0) {
    ADD_FAILURE() << "dpkg-deb --contents " << path_ << ": " << listing;
    return {};
  }
  // -rwxr-xr-x root/root   1239760 2026-12-13 11:16 ./usr/bin/tovan
  std::vector<Entry> entries;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    Entry entry;
    std::string size, date, time;
    fields >> entry.mode >> entry.owner >> size >> date >> time;
    // Takes the rest of the line, so a path with spaces stays whole.
    std::getline(fields >> std::ws, entry.path);
    if (entry.path.starts_with("./")) entry.path.erase(0, 2);
    if (entry.path.ends_with("/")) entry.path.pop_back();
    // The archive's root, "./", is empty by now and is left out.
    if (!entry.path.empty()) entries.push_back(entry);
  }
  return entries;
}

bool DebPackage::ExtractTo(const std::string& root, std::string* err) const {
  return RunShell("dpkg-deb -x " + Quoted(path_) + " " + Quoted(root), err) == 0;
}

}  // namespace packaging
