#pragma once
// sway's IPC (sway-ipc(7)): a message is "i3-ipc", the payload's length and the message type
// (both 32-bit, native byte order), then the payload; the reply has the same form.

#include <chrono>
#include <cstdint>
#include <string>

namespace e2e {

enum class SwayMessage : std::uint32_t {
  kRunCommand = 0,
  kGetOutputs = 3,
  kGetTree = 4,
};

// One request on a connection of its own, and its reply (JSON). False, with the reason in
// *err, if sway could not be reached or ended the connection.
bool SwayRequest(const std::string& socket_path, SwayMessage type, const std::string& payload, std::string* reply,
                 std::string* err);

// Sends the command "exit" and waits, at most `timeout`, for sway to close the connection as
// it ends (it ends before it would answer). The connection stays open meanwhile: sway drops
// the message of a client that has hung up before it read it.
void SwayExit(const std::string& socket_path, std::chrono::milliseconds timeout);

}  // namespace e2e
