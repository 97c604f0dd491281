#pragma once
// Reading window properties the way a window manager or pager does. Each reader returns
// false when the property is missing or not of the expected type and format.

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace e2e {

Atom AtomNamed(Display* display, const char* name);

// A WINDOW property holding one window (_NET_SUPPORTING_WM_CHECK).
bool ReadWindowProperty(Display* display, Window window, const char* name, Window* value);

// A WINDOW property holding a list (_NET_CLIENT_LIST).
bool ReadWindowListProperty(Display* display, Window window, const char* name, std::vector<Window>* value);

// A CARDINAL property holding one number (_NET_WM_PID).
bool ReadCardinalProperty(Display* display, Window window, const char* name, unsigned long* value);

// An 8-bit text property of the given type ("UTF8_STRING" for _NET_WM_NAME, "STRING" for
// WM_NAME), byte for byte, without any conversion.
bool ReadTextProperty(Display* display, Window window, const char* name, const char* type, std::string* value);

}  // namespace e2e
