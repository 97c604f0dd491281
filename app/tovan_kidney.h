#pragma once
// TovanKidney, the program's one window: it owns the show's state fields and the slide table,
// and its handlers are what the platform calls when the viewer acts. The bodies live with their
// subsystem: loading in app/slide_table.cc, the rules and the loop in playback/, the handlers
// in input/.

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace tovan {

class TovanKidney {
 public:
  // The platform must outlive the window. Every field starts at 0.
  explicit TovanKidney(Platform& platform) : platform_(platform) {}
  TovanKidney(const TovanKidney&) = delete;
  TovanKidney& operator=(const TovanKidney&) = delete;

  // First activation: loading, start-up, then the show until a handler ends the program.
  [[noreturn]] void Form_Activate();

  // The handlers, called only from inside a pump.
  void Picture1_Click();
  void Picture1_DblClick();                    // ends the program
  void Picture1_KeyPress(char16_t& key_code);  // read, never changed
  void Picture1_MouseMove(int button, int shift, float X, float Y);

  // The named steps of Form_Activate, public so that tests can run them one at a time.
  void LoadSlideTable();      // pics from the holders; slide 1 shown; a pump after each further slot
  void StartUp();             // the start-up forward run at one slide per 1,000,001 steps
  void RunCycle();            // rules, show the slide at l, Delay
  void ApplySteppingRules();  // the only place where l moves
  void Delay();               // the pacing count, then one pump
  void PumpEvents();          // runs the handlers of every pending event

  // State fields. Integer fields hold small values only; k and yyy are 32-bit floats.
  int l = 0;    // slide position: the slot of pics on screen, 0 .. 23
  int n = 0;    // run state (1 running, 0 stopped) or a pending command code (3, -1, 2, -2)
  int m = 0;    // backward-run flag
  int mm = 0;   // forward-run flag, set only by the run-forward command
  float k = 0;  // pacing count: each cycle counts floor(k) + 1 steps (none when k < 0)
  int hl = 0;   // page of the slide table; one page of 24 slides, so always 0
  int nm = 0;   // mouse mode: 0 speed mode, 1 scrub mode
  int n1 = 0;   // n, mm and m as they were when scrub mode was entered
  int mm1 = 0;
  int m1 = 0;
  float yyy = 0;  // the last vertical pointer position seen in scrub mode

  // Slot i holds the picture of holder Image<i + 1>. Filled once by loading, then only read.
  std::array<PictureRef, kSlideCount> pics{};

 private:
  void Dispatch(const Event& event);
  void Check(const Status& status);  // a failed platform operation ends the program

  Platform& platform_;
};

}  // namespace tovan
