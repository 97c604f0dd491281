/*
 * Turns steps into lines of text and back. FormatStep writes one step by switching first on its
 * kind and then, for SDL's own events, on the event type; ParseStep reads the first word of a line
 * and lets it choose how the remaining words fill the step. Both directions share one table of
 * window event names. ParseSteps and FormatSteps apply them to a whole text, line by line.
 * Failures in reading come back as false with the reason in the caller's error string.
 */
#include "tests/fuzz/event_list.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace tovan::fuzz {
namespace {

struct WindowEventName {
  const char* name;
  std::uint8_t event;
  bool sized;  // carries two numbers
};
// FormatStep searches this by event number and ParseStep by name, so an entry serves both ways.
// The sized flag must suit both too: it decides whether data1 and data2 are written, and whether
// two numbers are demanded on reading.
constexpr WindowEventName kWindowEvents[] = {
    {"shown", SDL_WINDOWEVENT_SHOWN, false},           {"hidden", SDL_WINDOWEVENT_HIDDEN, false},
    {"exposed", SDL_WINDOWEVENT_EXPOSED, false},       {"moved", SDL_WINDOWEVENT_MOVED, true},
    {"resized", SDL_WINDOWEVENT_RESIZED, true},        {"size_changed", SDL_WINDOWEVENT_SIZE_CHANGED, true},
    {"minimized", SDL_WINDOWEVENT_MINIMIZED, false},   {"maximized", SDL_WINDOWEVENT_MAXIMIZED, false},
    {"restored", SDL_WINDOWEVENT_RESTORED, false},     {"enter", SDL_WINDOWEVENT_ENTER, false},
    {"leave", SDL_WINDOWEVENT_LEAVE, false},           {"focus_gained", SDL_WINDOWEVENT_FOCUS_GAINED, false},
    {"focus_lost", SDL_WINDOWEVENT_FOCUS_LOST, false}, {"close", SDL_WINDOWEVENT_CLOSE, false},
    {"take_focus", SDL_WINDOWEVENT_TAKE_FOCUS, false},
};

std::string Hex(const char* text) {
  std::string out;
  char byte[3];
  for (const char* p = text; *p != '\0'; ++p) {
    // Without the cast a byte from 0x80 up could be a negative char, widened to ffffffc3 for 0xc3
    // and cut by the three-byte buffer to "ff".
    std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(*p));
    out += byte;
  }
  return out;
}

// `hex` into `text` (room for `size` bytes with the terminating 0); false where it is no
// even run of hexadecimal digits or does not fit, or holds a 0 byte (SDL's text never does).
bool Unhex(std::string hex, char* text, std::size_t size) {
  // A lone "-" stands for empty text, so that the line still has a word after its name.
  if (hex == "-") hex.clear();
  // The >= keeps a place for the terminating 0: a buffer of 32 takes 62 digits, which are 31
  // bytes, and refuses 64.
  if (hex.size() % 2 != 0 || hex.size() / 2 >= size) return false;
  std::size_t i = 0;
  for (; i < hex.size() / 2; ++i) {
    unsigned value = 0;
    // Reads at most two digits from place 2 * i: in "2b2c" the second turn starts at "2c" and
    // gives a comma. A 0 byte is refused because it would end the text early.
    if (std::sscanf(hex.c_str() + 2 * i, "%2x", &value) != 1 || value == 0) return false;
    text[i] = static_cast<char>(value);
  }
  text[i] = '\0';
  return true;
}

// The 0x prefix is what lets ParseStep, which reads numbers with base 0, recognise hexadecimal.
// Either form of a 64-bit value fits in the 32 bytes.
std::string Number(long long value, bool hex = false) {
  char text[32];
  std::snprintf(text, sizeof text, hex ? "0x%llx" : "%lld", value);
  return text;
}

}  // namespace

// Every kind but kSdl returns from the first switch; kSdl leaves it for the second, which goes by
// the event's type. Only what the line shows survives a round trip: other fields of the event come
// back as ParseStep sets them, mostly zero.
std::string FormatStep(const Step& step) {
  switch (step.kind) {
    case Step::Kind::kPump:
      return "pump";
    case Step::Kind::kClientSize:
      return "client " + Number(step.a[0]) + " " + Number(step.a[1]) + " " + Number(step.a[2]) + " " +
             Number(step.a[3]);
    case Step::Kind::kOrigin:
      return "origin " + Number(step.a[0]) + " " + Number(step.a[1]);
    case Step::Kind::kPointer:
      return step.known ? "pointer " + Number(step.a[0]) + " " + Number(step.a[1]) : "pointer none";
    case Step::Kind::kPressTime:
      // The clock's 32 bits are kept in an int, so times from 2147483648 on are negative there.
      // The cast writes them as unsigned: -1 becomes 4294967295.
      return "press_time " + Number(static_cast<std::uint32_t>(step.a[0]));
    case Step::Kind::kXEnter:
    case Step::Kind::kXLeave:
      return std::string(step.kind == Step::Kind::kXEnter ? "x enter " : "x leave ") + Number(step.a[0]) + " " +
             Number(step.a[1]) + " " + Number(step.a[2]) + " " + Number(step.a[3]) +
             (step.known ? "" : " other_screen");
    case Step::Kind::kXPress:
      return "x press " + Number(step.a[0]) + " " + Number(static_cast<std::uint32_t>(step.a[1]));
    case Step::Kind::kSdl:
      break;
  }
  const SDL_Event& e = step.sdl;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      std::string line = e.type == SDL_KEYDOWN ? "key down " : "key up ";
      line += e.key.keysym.sym == SDLK_ESCAPE ? "Escape" : Number(e.key.keysym.sym, true);
      if (e.key.keysym.mod != 0) line += " mod " + Number(e.key.keysym.mod, true);
      if (e.key.repeat != 0) line += " repeat";
      return line;
    }
    case SDL_TEXTINPUT:
      return "text " + (e.text.text[0] ? Hex(e.text.text) : std::string("-"));
    case SDL_TEXTEDITING:
      return "editing " + (e.edit.text[0] ? Hex(e.edit.text) : std::string("-"));
    case SDL_MOUSEMOTION: {
      std::string line = "motion " + Number(e.motion.x) + " " + Number(e.motion.y);
      if (e.motion.state != 0) line += " buttons " + Number(e.motion.state);
      if (e.motion.which == SDL_TOUCH_MOUSEID) line += " touch";
      return line;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      std::string line = e.type == SDL_MOUSEBUTTONDOWN ? "press " : "release ";
      // Presses and releases are the SDL events whose time stamp is written; on the others it is
      // dropped and reads back as 0.
      line += Number(e.button.button) + " " + Number(e.button.x) + " " + Number(e.button.y) + " " +
              Number(e.button.timestamp);
      // A single click goes unsaid, since ParseStep assumes 1 where the word is absent.
      if (e.button.clicks > 1) line += " clicks " + Number(e.button.clicks);
      return line;
    }
    case SDL_MOUSEWHEEL:
      return "wheel " + Number(e.wheel.x) + " " + Number(e.wheel.y);
    case SDL_WINDOWEVENT:
      for (const WindowEventName& w : kWindowEvents) {
        if (w.event != e.window.event) continue;
        std::string line = std::string("window ") + w.name;
        if (w.sized) line += " " + Number(e.window.data1) + " " + Number(e.window.data2);
        return line;
      }
      return "window " + Number(e.window.event);
    case SDL_QUIT:
      return "quit";
    case SDL_APP_TERMINATING:
      return "terminating";
    default:
      return "other " + Number(e.type, true);
  }
}

// Clears the step before reading, so fields the line does not mention are zero or their defaults.
// After a false return the step may be partly filled and should not be used.
bool ParseStep(const std::string& line, Step* step, std::string* error) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  *step = Step{};
  // A cleared step is a pump, so the SDL kind is set here for all the event words; the branches
  // for the other kinds replace it.
  step->kind = Step::Kind::kSdl;
  SDL_Event& e = step->sdl;
  auto fail = [&](const std::string& why) {
    *error = why + ": \"" + line + "\"";
    return false;
  };
  auto number = [&](long long* value) {
    std::string text;
    if (!(in >> text)) return false;
    char* end = nullptr;
    *value = std::strtoll(text.c_str(), &end, 0);
    // The whole word must be a number: "12x" stops at the x and is refused. Base 0 also means that
    // a leading 0 makes it octal, so "010" is 8.
    return end != text.c_str() && *end == '\0';
  };
  long long v[4] = {};
  if (word == "pump") {
    step->kind = Step::Kind::kPump;
  } else if (word == "client") {
    step->kind = Step::Kind::kClientSize;
    for (int i = 0; i < 4; ++i) {
      if (!number(&v[i])) return fail("a client size is four numbers");
      step->a[i] = static_cast<int>(v[i]);
    }
  } else if (word == "origin" || word == "pointer") {
    step->kind = word == "origin" ? Step::Kind::kOrigin : Step::Kind::kPointer;
    // With "none" no number is read, and the place stored below is 0 0 from the cleared array;
    // known tells it from a real 0 0.
    if (word == "pointer" && line.find("none") != std::string::npos) {
      step->known = false;
    } else if (!number(&v[0]) || !number(&v[1])) {
      return fail("a place is two numbers");
    }
    step->a[0] = static_cast<int>(v[0]);
    step->a[1] = static_cast<int>(v[1]);
  } else if (word == "press_time") {
    step->kind = Step::Kind::kPressTime;
    if (!number(&v[0])) return fail("a press time is a number");
    step->a[0] = static_cast<int>(static_cast<std::uint32_t>(v[0]));
  } else if (word == "x") {
    std::string what;
    in >> what;
    const int count = what == "press" ? 2 : 4;
    step->kind = what == "enter" ? Step::Kind::kXEnter : what == "leave" ? Step::Kind::kXLeave : Step::Kind::kXPress;
    if (what != "enter" && what != "leave" && what != "press") return fail("no such X report");
    for (int i = 0; i < count; ++i) {
      if (!number(&v[i])) return fail("an X report is " + std::to_string(count) + " numbers");
      // One conversion serves places and times alike: -5 wraps to 4294967291 and back to -5, while
      // a time past the int range keeps its 32 bits for FormatStep to write as unsigned.
      step->a[i] = static_cast<int>(static_cast<std::uint32_t>(v[i]));
    }
    std::string extra;
    if (in >> extra && extra == "other_screen") step->known = false;
  } else if (word == "key") {
    std::string updown, sym;
    in >> updown >> sym;
    e.type = updown == "down" ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = updown == "down" ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym == "Escape" ? SDLK_ESCAPE : static_cast<SDL_Keycode>(std::strtoll(sym.c_str(), nullptr, 0));
    // The optional words may come in either order; "mod" takes the word after it as its value.
    for (std::string extra; in >> extra;) {
      if (extra == "repeat") e.key.repeat = 1;
      if (extra == "mod" && number(&v[0])) e.key.keysym.mod = static_cast<std::uint16_t>(v[0]);
    }
  } else if (word == "text" || word == "editing") {
    std::string hex;
    in >> hex;
    e.type = word == "text" ? SDL_TEXTINPUT : SDL_TEXTEDITING;
    char* text = word == "text" ? e.text.text : e.edit.text;
    // The sizes are taken from the event's arrays, because sizeof on the pointer would give the
    // size of a pointer.
    if (!Unhex(hex, text, word == "text" ? sizeof e.text.text : sizeof e.edit.text)) {
      return fail("text is its bytes in hexadecimal, none 0, fewer than 32");
    }
  } else if (word == "motion") {
    e.type = SDL_MOUSEMOTION;
    if (!number(&v[0]) || !number(&v[1])) return fail("a motion is two numbers");
    e.motion.x = static_cast<int>(v[0]);
    e.motion.y = static_cast<int>(v[1]);
    for (std::string extra; in >> extra;) {
      if (extra == "touch") e.motion.which = SDL_TOUCH_MOUSEID;
      if (extra == "buttons" && number(&v[2])) e.motion.state = static_cast<std::uint32_t>(v[2]);
    }
  } else if (word == "press" || word == "release") {
    e.type = word == "press" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.state = word == "press" ? SDL_PRESSED : SDL_RELEASED;
    for (int i = 0; i < 4; ++i) {
      if (!number(&v[i])) return fail("a press is button, x, y and time");
    }
    e.button.button = static_cast<std::uint8_t>(v[0]);
    e.button.x = static_cast<int>(v[1]);
    e.button.y = static_cast<int>(v[2]);
    e.button.timestamp = static_cast<std::uint32_t>(v[3]);
    e.button.clicks = 1;
    std::string extra;
    // The button was stored above, so its slot in the array is free to take the click count.
    if (in >> extra && extra == "clicks" && number(&v[0])) e.button.clicks = static_cast<std::uint8_t>(v[0]);
  } else if (word == "wheel") {
    e.type = SDL_MOUSEWHEEL;
    if (!number(&v[0]) || !number(&v[1])) return fail("a wheel is two numbers");
    e.wheel.x = static_cast<int>(v[0]);
    e.wheel.y = static_cast<int>(v[1]);
  } else if (word == "window") {
    std::string name;
    in >> name;
    e.type = SDL_WINDOWEVENT;
    bool found = false;
    for (const WindowEventName& w : kWindowEvents) {
      if (name != w.name) continue;
      found = true;
      e.window.event = w.event;
      if (w.sized) {
        if (!number(&v[0]) || !number(&v[1])) return fail("this window event carries two numbers");
        e.window.data1 = static_cast<int>(v[0]);
        e.window.data2 = static_cast<int>(v[1]);
      }
    }
    if (!found) return fail("no such window event");
  } else if (word == "quit") {
    e.type = SDL_QUIT;
  } else if (word == "terminating") {
    e.type = SDL_APP_TERMINATING;
  } else if (word == "other") {
    if (!number(&v[0])) return fail("another event is its type");
    e.type = static_cast<std::uint32_t>(v[0]);
  } else {
    return fail("no such step");
  }
  return true;
}

// Appends to the caller's steps without clearing them; when a line fails, the steps of the lines
// before it stay there.
bool ParseSteps(const std::string& text, std::vector<Step>* steps, std::string* error) {
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank and comment lines are skipped, so the number in an error is the line's
    // place in the text.
    ++number;
    // Without a "#" find gives npos, and substr then keeps the whole line.
    line = line.substr(0, line.find('#'));
    // Counting "\r" as blank lets empty lines with Windows line ends be skipped; after other lines
    // the stream takes it for white space.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Step step;
    if (!ParseStep(line, &step, error)) {
      *error = "line " + std::to_string(number) + ": " + *error;
      return false;
    }
    steps->push_back(step);
  }
  return true;
}

// Ends every line, the last included, with a newline, so texts made here can be joined end to end
// and still be read by ParseSteps.
std::string FormatSteps(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& step : steps) text += FormatStep(step) + "\n";
  return text;
}

}  // namespace tovan::fuzz
