#pragma once
// A private directory under $TMPDIR (or /tmp) that lives as long as its owner: the X server,
// window manager and player get their HOME and XDG folders here, so a test run writes nothing
// into the real home and leaves nothing behind.

#include <string>

namespace e2e {

class TempDir {
 public:
  TempDir();   // aborts the test program if no directory can be made: nothing could run
  ~TempDir();  // removes the directory and everything in it
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace e2e
