#pragma once
// Base64 (RFC 4648, with padding): how both browsers' protocols carry binary data, and how a
// WebSocket's handshake carries its key.

#include <string>

namespace web {

std::string ToBase64(const std::string& bytes);
// The bytes `text` stands for; characters outside the alphabet (padding, line ends) skipped.
std::string FromBase64(const std::string& text);

}  // namespace web
