#pragma once
// What the drivers of desktop systems share: the program is a process of this machine, which
// ends with an exit status, and shows the slides as the player's own decoder gives them.

#include "driver.h"
#include "harness/child_process.h"

namespace e2e {

class ProcessDriver : public Driver {
 public:
  const Image& Reference(int slot) override;
  bool WaitForEnd(milliseconds timeout, std::string* how) override;
  bool Running() override;

 protected:
  // The program's process; null before Launch().
  virtual ChildProcess* process() = 0;
};

}  // namespace e2e
