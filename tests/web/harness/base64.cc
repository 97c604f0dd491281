/*
 * Converts bytes to base64 text in groups of three, and back six bits at a time, with one digit
 * table serving both directions.
 */
#include "harness/base64.h"

#include <array>

namespace web {
namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string ToBase64(const std::string& bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes make 2 groups, so 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // The cast keeps bytes from 0x80 up from being sign-extended over their neighbours.
    unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
    if (left > 1) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (left > 2) value |= static_cast<unsigned char>(bytes[i + 2]);
    text.push_back(kDigits[(value >> 18) & 63]);
    text.push_back(kDigits[(value >> 12) & 63]);
    text.push_back(left > 1 ? kDigits[(value >> 6) & 63] : '=');
    text.push_back(left > 2 ? kDigits[value & 63] : '=');
  }
  return text;
}

std::string FromBase64(const std::string& text) {
  static const auto kValues = [] {
    std::array<int, 256> values;
    values.fill(-1);
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kDigits[i])] = i;
    return values;
  }();
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  // A byte is ready once `bits` reaches 0. For "TQ==", T (19) gives -2, then Q (16) gives 4, and
  // 1232 >> 4 is 77, "M"; the 4 spare bits are dropped.
  int value = 0, bits = -8;
  for (const char c : text) {
    const int digit = kValues[static_cast<unsigned char>(c)];
    if (digit < 0) continue;
    value = ((value << 6) | digit) & 0xFFFFFF;  // the bits not yet taken, and no more
    bits += 6;
    if (bits >= 0) {
      bytes.push_back(static_cast<char>((value >> bits) & 0xFF));
      bits -= 8;
    }
  }
  return bytes;
}

}  // namespace web
