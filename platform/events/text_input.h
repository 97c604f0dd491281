#pragma once
// Typed text as the window system delivers it (UTF-8) in the 16-bit character codes the
// keyboard handler takes.

#include <string>
#include <string_view>

namespace tovan {

// Each character in order, as UTF-16: a character beyond 16 bits becomes its two surrogate
// codes, and each malformed byte becomes U+FFFD. None of those is a command key, so they
// change nothing.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace tovan
