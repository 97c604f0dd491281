#pragma once
// The Debian package that the build tree makes, read the way dpkg reads it: its control
// fields, the entries of its data archive, and its files unpacked into a directory.

#include <string>
#include <vector>

namespace packaging {

// Runs `command` through the shell and returns its exit status (-1 if it could not be run or
// did not exit); *output gets its standard output, and its standard error too.
int RunShell(const std::string& command, std::string* output);

// `text` quoted for the shell.
std::string Quoted(const std::string& text);

// One line of `dpkg-deb --contents`, as tar lists it.
struct Entry {
  std::string mode;   // "-rwxr-xr-x"; the first letter is the type: d, -, l, ...
  std::string owner;  // "root/root"
  std::string path;   // "usr/bin/tovan": without the leading "./", directories without a "/"
};

class DebPackage {
 public:
  // The one .deb in `dir`; fails the calling test unless there is exactly one.
  explicit DebPackage(const std::string& dir);

  const std::string& path() const { return path_; }

  // A control field's value as `dpkg-deb --field` prints it; empty if the field is missing.
  std::string Field(const std::string& name) const;

  std::vector<Entry> Contents() const;

  // Unpacks the data archive into `root` (made if need be) with `dpkg-deb -x`: what
  // installing would put on the system, without root and without touching it.
  bool ExtractTo(const std::string& root, std::string* err) const;

 private:
  std::string path_;
};

}  // namespace packaging
