/*
 * Speaks sway's IPC over a Unix stream socket, with a fresh connection for each request. A
 * Connection connects in its constructor, and callers check connected() before they send. Send and
 * Receive put together and take apart the framed messages, on top of loops that carry on after
 * partial transfers. SwayRequest makes one exchange; SwayExit sends its command and then waits for
 * the end of the stream instead of a reply.
 */
#include "harness/sway_ipc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace e2e {
namespace {

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
// kMagic has no terminating NUL, so this is 6 + 4 + 4 = 14 bytes.
constexpr std::size_t kHeaderSize = sizeof kMagic + 8;

// A connected socket, closed when it goes.
class Connection {
 public:
  explicit Connection(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit with its NUL: Linux has 108 bytes here, so at most 107 characters. A
    // longer one leaves connected_ false, as a failed socket() does.
    if (fd_ >= 0 && path.size() < sizeof address.sun_path) {
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
  }
  ~Connection() {
    if (fd_ >= 0) close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool connected() const { return connected_; }

  bool Send(SwayMessage type, const std::string& payload) {
    char header[kHeaderSize];
    const std::uint32_t length = static_cast<std::uint32_t>(payload.size());
    const std::uint32_t code = static_cast<std::uint32_t>(type);
    std::memcpy(header, kMagic, sizeof kMagic);
    // The length lies at offset 6 and the type at 10, neither a multiple of 4, hence memcpy. For
    // "exit" the length is 4; an empty payload sends the header alone.
    std::memcpy(header + sizeof kMagic, &length, 4);
    std::memcpy(header + sizeof kMagic + 4, &code, 4);
    return WriteAll(header, sizeof header) && WriteAll(payload.data(), payload.size());
  }

  void AwaitClose(std::chrono::milliseconds timeout) {
    pollfd readable{fd_, POLLIN, 0};
    char ignored[256];
    // What arrives is thrown away. A read of 0 bytes is the peer's close and ends the loop, as
    // does a poll that times out or fails.
    while (poll(&readable, 1, static_cast<int>(timeout.count())) > 0 && read(fd_, ignored, sizeof ignored) > 0) {
    }
  }

  bool Receive(std::string* reply) {
    char header[kHeaderSize];
    // The reply's type is not looked at: a connection carries one request, so the first reply is
    // the answer to it.
    if (!ReadAll(header, sizeof header) || std::memcmp(header, kMagic, sizeof kMagic) != 0) return false;
    std::uint32_t length = 0;
    std::memcpy(&length, header + sizeof kMagic, 4);
    reply->resize(length);
    return ReadAll(reply->data(), length);
  }

 private:
  bool WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t n = write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }
  bool ReadAll(char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t n = read(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      // A 0 here means the stream ended with bytes still owed, so a cut-off reply counts as a
      // failure, not as a short one.
      if (n <= 0) return false;
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }

  int fd_;
  bool connected_ = false;
};

}  // namespace

bool SwayRequest(const std::string& socket_path, SwayMessage type, const std::string& payload, std::string* reply,
                 std::string* err) {
  Connection connection(socket_path);
  if (!connection.connected()) {
    *err = "cannot reach sway at " + socket_path + ": " + std::strerror(errno);
    return false;
  }
  if (!connection.Send(type, payload) || !connection.Receive(reply)) {
    *err = "sway ended the IPC connection";
    return false;
  }
  return true;
}

void SwayExit(const std::string& socket_path, std::chrono::milliseconds timeout) {
  Connection connection(socket_path);
  // Failures go unreported; SwaySession::Stop() judges by the process itself whether sway has
  // ended.
  if (connection.connected() && connection.Send(SwayMessage::kRunCommand, "exit")) connection.AwaitClose(timeout);
}

}  // namespace e2e
