// The main window's event wiring: which handler each event reaches.
#include "app/tovan_kidney.h"

namespace tovan {

void TovanKidney::PumpEvents() {
  platform_.PumpEvents([this](const Event& event) { Dispatch(event); });
}

void TovanKidney::Dispatch(const Event& event) {
  switch (event.type) {
    case Event::Type::kKeyPress: {
      char16_t key_code = event.character;
      Picture1_KeyPress(key_code);
      break;
    }
    case Event::Type::kMouseMove:
      Picture1_MouseMove(event.button, event.shift, event.x, event.y);
      break;
    case Event::Type::kClick:
      Picture1_Click();
      break;
    case Event::Type::kDblClick:
      Picture1_DblClick();
      break;
    case Event::Type::kClose:
      // No handler of the window's own: closing from the frame ends the program, so no
      // busy-counting process outlives its window.
      platform_.EndProgram();
  }
}

void TovanKidney::Check(const Status& status) {
  if (!status.ok()) platform_.Fatal(status.message());
}

}  // namespace tovan
