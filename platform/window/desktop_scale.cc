/*
 * Tries each source of the scale in turn and returns the first that parses and lies in range, so a
 * malformed or extreme value falls through to the next.
 */
#include "platform/window/desktop_scale.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tovan {
namespace {

constexpr double kLayoutDpi = 96;

bool Usable(double scale) { return scale >= kSmallestDesktopScale && scale <= kLargestDesktopScale; }

// A number and nothing else but blanks around it; false for anything else.
bool ParseNumber(const char* text, bool whole, double* value) {
  if (text == nullptr) return false;
  char* end = nullptr;
  // Cleared first, since strtol and strtod set errno on overflow but never reset it.
  errno = 0;
  *value = whole ? static_cast<double>(std::strtol(text, &end, 10)) : std::strtod(text, &end);
  if (end == text || errno != 0 || !std::isfinite(*value)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

}  // namespace

double DesktopScale(const ScaleSettings& settings) {
  double value = 0;
  if (ParseNumber(settings.gdk_scale, true, &value) && Usable(value)) return value;
  if (ParseNumber(settings.xft_dpi, false, &value) && Usable(value / kLayoutDpi)) return value / kLayoutDpi;
  // A monitor DPI left at 0 gives 0, below the smallest scale, and so ends at 1.
  if (Usable(settings.monitor_dpi / kLayoutDpi)) return settings.monitor_dpi / kLayoutDpi;
  return 1;
}

}  // namespace tovan
