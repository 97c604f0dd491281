#pragma once
// One run of the real show on a list of steps (event_list.h): the player's own event
// translation reads SDL's events from a scripted window, the main window loads, starts and
// cycles as Form_Activate has it (with its real counts, but for long ones), and after every
// event's handlers, and after every cycle's stepping, the fields are held against the
// reference model's.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/event_list.h"

namespace tovan::fuzz {

struct RunResult {
  std::int64_t events = 0;  // SDL events read before the run ended
  bool ended = false;       // the program ended (as the model says it should)
  std::string ended_by;     // Escape, a double click, a close or quit
  std::string fault;        // where the show and the model part, and how; empty where they agree
};

RunResult RunShow(const std::vector<Step>& steps);

}  // namespace tovan::fuzz
