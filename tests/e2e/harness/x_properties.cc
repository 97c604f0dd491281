/*
 * Reads typed window properties through one helper, Read(), which rejects a wrong type or format.
 * The public readers choose the type and copy the value out before their local Property frees
 * Xlib's buffer.
 */
#include "harness/x_properties.h"

#include <X11/Xatom.h>

namespace e2e {
namespace {

// Owns what XGetWindowProperty returns.
struct Property {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned char* data = nullptr;
  ~Property() {
    if (data != nullptr) XFree(data);
  }
};

bool Read(Display* display, Window window, const char* name, Atom type, int format, Property* property) {
  // Counted in 32-bit units, so at most 4 MiB of a value are read.
  constexpr long kMaxLongs = 1 << 20;
  unsigned long bytes_after = 0;
  if (XGetWindowProperty(display, window, AtomNamed(display, name), 0, kMaxLongs, False, type, &property->type,
                         &property->format, &property->count, &bytes_after, &property->data) != Success) {
    return false;
  }
  // Success alone is not enough: Xlib also returns it for a missing property, with type None, and
  // for one of another type, with no items. An empty property of the right type passes, so readers
  // that need an item check the count.
  return property->data != nullptr && property->type == type && property->format == format;
}

}  // namespace

// False creates the atom if it does not exist yet, so an unused name leads to a missing property,
// not to the atom None.
Atom AtomNamed(Display* display, const char* name) { return XInternAtom(display, name, False); }

bool ReadWindowProperty(Display* display, Window window, const char* name, Window* value) {
  std::vector<Window> list;
  if (!ReadWindowListProperty(display, window, name, &list) || list.empty()) return false;
  *value = list[0];
  return true;
}

bool ReadWindowListProperty(Display* display, Window window, const char* name, std::vector<Window>* value) {
  Property property;
  if (!Read(display, window, name, XA_WINDOW, 32, &property)) return false;
  // Format 32 comes back as an array of long, whatever the size of long.
  const long* items = reinterpret_cast<const long*>(property.data);
  value->assign(items, items + property.count);
  return true;
}

bool ReadCardinalProperty(Display* display, Window window, const char* name, unsigned long* value) {
  Property property;
  if (!Read(display, window, name, XA_CARDINAL, 32, &property) || property.count < 1) return false;
  *value = static_cast<unsigned long>(reinterpret_cast<const long*>(property.data)[0]);
  return true;
}

bool ReadTextProperty(Display* display, Window window, const char* name, const char* type, std::string* value) {
  Property property;
  if (!Read(display, window, name, AtomNamed(display, type), 8, &property)) return false;
  // The length comes from the count, so zero bytes inside the text are kept.
  value->assign(reinterpret_cast<const char*>(property.data), property.count);
  return true;
}

}  // namespace e2e
