/*
 * A small blocking WebSocket client for a server on the loopback address. The constructor connects
 * and performs the HTTP upgrade, checking the server's accept value with Sha1; after that, Send
 * writes masked frames and Receive joins incoming frames into whole messages. Everything read from
 * the socket passes through Fill into unread_, which the handshake and Receive both consume from
 * the front, so bytes that arrive early are kept for the next reader. Close and Receive share
 * closed_, which keeps a second close frame from being sent.
 */
#include "harness/websocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>

#include "harness/base64.h"

namespace web {
namespace {

// Opcodes with the 0x8 bit set are control frames, which may arrive between the fragments of a
// message; the others carry message data.
constexpr int kContinuation = 0x0, kText = 0x1, kBinary = 0x2, kClose = 0x8, kPing = 0x9, kPong = 0xA;

// The handshake's fixed suffix to the key (RFC 6455, 1.3).
constexpr const char* kAcceptSuffix = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// Reads errno, so it must be called before any other call that could change it.
std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

// A deadline already past gives 0, which makes poll return at once; a negative timeout would make
// it wait forever. The upper bound keeps the count within an int.
int MillisecondsLeft(WebSocket::Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WebSocket::Clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
}

// `bits` must be 1 to 31, since shifting a 32-bit value by 32 is undefined.
std::uint32_t RotateLeft(std::uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

}  // namespace

// Returns the digest as 20 raw bytes, not hex, ready for ToBase64. The input is padded to whole
// 64-byte blocks: the handshake's 60 bytes (a 24-character key and the 36-character suffix) become
// 61 with the 0x80, 120 with zeros and 128 with the length, so two blocks.
std::string Sha1(const std::string& bytes) {
  std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  std::string padded = bytes;
  padded.push_back(static_cast<char>(0x80));
  while (padded.size() % 64 != 56) padded.push_back('\0');
  const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  for (int shift = 56; shift >= 0; shift -= 8) padded.push_back(static_cast<char>((bits >> shift) & 0xFF));
  for (std::size_t block = 0; block < padded.size(); block += 64) {
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
      const auto byte = [&](int k) {
        // Through unsigned char, because a signed char of 0x80 or more would extend its sign into
        // the upper bits and corrupt the word.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(padded[block + 4 * i + k]));
      };
      w[i] = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
    }
    // Each word depends on earlier ones, so they must be filled in ascending order.
    for (int i = 16; i < 80; ++i) w[i] = RotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
      std::uint32_t f, k;
      if (i < 20) {
        f = (b & c) | (~b & d), k = 0x5A827999;
      } else if (i < 40) {
        f = b ^ c ^ d, k = 0x6ED9EBA1;
      } else if (i < 60) {
        f = (b & c) | (b & d) | (c & d), k = 0x8F1BBCDC;
      } else {
        f = b ^ c ^ d, k = 0xCA62C1D6;
      }
      const std::uint32_t next = RotateLeft(a, 5) + f + e + k + w[i];
      // Assigned from e back to a, so that each variable takes its neighbour's value before that
      // neighbour is overwritten; `next` is worked out first for the same reason.
      e = d, d = c, c = RotateLeft(b, 30), b = a, a = next;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e;
  }
  std::string digest;
  for (const std::uint32_t word : h) {
    for (int shift = 24; shift >= 0; shift -= 8) digest.push_back(static_cast<char>((word >> shift) & 0xFF));
  }
  return digest;
}

WebSocket::WebSocket(int port, const std::string& path, Clock::time_point deadline) {
  // SOCK_CLOEXEC keeps programs that this process starts from inheriting the connection.
  socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) throw SystemError("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // Built before close(), which could change errno.
    const std::runtime_error error = SystemError("connecting to 127.0.0.1:" + std::to_string(port));
    close(socket_);
    throw error;
  }
  const int on = 1;
  setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // each command goes at once

  std::random_device random;
  std::string nonce;
  // 16 random bytes give a key of 24 base64 characters.
  for (int i = 0; i < 16; ++i) nonce.push_back(static_cast<char>(random() & 0xFF));
  const std::string key = ToBase64(nonce);
  // No Origin: the agent refuses connections that a web page could have opened.
  WriteAll("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
           "\r\nSec-WebSocket-Version: 13\r\n\r\n");
  std::size_t end;
  // Asks for at least one byte more than is held, then searches the whole buffer again, so an end
  // of headers split across two reads is still found.
  while ((end = unread_.find("\r\n\r\n")) == std::string::npos) {
    if (!Fill(unread_.size() + 1, deadline)) throw std::runtime_error("no answer to the WebSocket upgrade in time");
  }
  // Keeps the last header's line break, so that every line of `head`, the status line included,
  // ends in one.
  std::string head = unread_.substr(0, end + 2);
  unread_.erase(0, end + 4);  // a first frame may have come with the answer
  if (head.rfind("HTTP/1.1 101", 0) != 0) {
    throw std::runtime_error("the WebSocket upgrade was refused: " + head.substr(0, head.find("\r\n")));
  }
  // Header names are matched without regard to case, but the base64 value is case-sensitive.
  // Lowering changes no lengths, so a position found in `lower` also holds in `head`, where the
  // value is compared.
  std::string lower = head;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string expected = ToBase64(Sha1(key + kAcceptSuffix));
  const std::size_t at = lower.find("\r\nsec-websocket-accept:");
  if (at == std::string::npos) throw std::runtime_error("the WebSocket upgrade has no accept");
  std::size_t value = head.find(':', at) + 1;
  while (value < head.size() && head[value] == ' ') ++value;
  if (head.compare(value, expected.size(), expected) != 0) throw std::runtime_error("the WebSocket accept is wrong");
}

// Close can throw when the connection is already broken, and an exception must not leave a
// destructor. It may also wait about a second for the server's answer.
WebSocket::~WebSocket() {
  try {
    Close();
  } catch (const std::exception&) {
    // Gone already.
  }
  close(socket_);
}

void WebSocket::WriteAll(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
    // into an error return instead of a SIGPIPE that would end the process.
    const ssize_t written = send(socket_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw SystemError("writing to the WebSocket");
    done += static_cast<std::size_t>(written);
  }
}

// Waits until unread_ holds at least `bytes` in total, not that many more; it may read beyond
// that. On false the deadline has passed, and what did arrive stays in unread_ for a later call.
bool WebSocket::Fill(std::size_t bytes, Clock::time_point deadline) {
  while (unread_.size() < bytes) {
    pollfd readable{socket_, POLLIN, 0};
    const int ready = poll(&readable, 1, MillisecondsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw SystemError("waiting on the WebSocket");
    if (ready == 0) return false;
    char chunk[1 << 16];
    const ssize_t got = recv(socket_, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw SystemError("reading the WebSocket");
    if (got == 0) throw std::runtime_error("the WebSocket's server has gone");
    unread_.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

// Sends the payload as one unfragmented frame. The length takes the shortest of three forms, high
// byte first: 5 bytes are written as 5 itself, 300 as 126 followed by 0x01 0x2C, and 65536 or more
// as 127 followed by 8 bytes.
void WebSocket::SendFrame(int opcode, const std::string& payload) {
  std::string frame;
  frame.push_back(static_cast<char>(0x80 | opcode));  // the final fragment
  const std::uint64_t size = payload.size();
  if (size < 126) {
    frame.push_back(static_cast<char>(0x80 | size));  // masked, as a client's frames must be
  } else if (size < 65536) {
    frame.push_back(static_cast<char>(0x80 | 126));
    frame.push_back(static_cast<char>(size >> 8));
    frame.push_back(static_cast<char>(size & 0xFF));
  } else {
    frame.push_back(static_cast<char>(0x80 | 127));
    for (int shift = 56; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((size >> shift) & 0xFF));
  }
  static std::mt19937 random{std::random_device{}()};
  char mask[4];
  for (char& byte : mask) byte = static_cast<char>(random() & 0xFF);
  frame.append(mask, 4);
  const std::size_t start = frame.size();
  frame += payload;
  // Only the payload is masked; the header and the mask itself go out as they are.
  for (std::size_t i = 0; i < payload.size(); ++i) frame[start + i] ^= mask[i % 4];
  WriteAll(frame);
}

void WebSocket::Send(const std::string& text) {
  if (closed_) throw std::runtime_error("the WebSocket is closed");
  SendFrame(kText, text);
}

// Returns true with one whole message, text or binary alike, and false once the deadline passes. A
// frame is removed from unread_ only when complete, and earlier fragments stay in fragments_, so a
// call after a timeout carries on where the last one stopped.
bool WebSocket::Receive(Clock::time_point deadline, std::string* message) {
  for (;;) {
    if (!Fill(2, deadline)) return false;
    // Indexes unread_ afresh at each use, so it stays valid after Fill has grown the buffer.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(unread_[i]); };
    const bool final = byte(0) & 0x80;
    const int opcode = byte(0) & 0x0F;
    if (byte(0) & 0x70) throw std::runtime_error("a WebSocket frame uses an extension none was agreed on");
    if (byte(1) & 0x80) throw std::runtime_error("a WebSocket frame from the server is masked");
    std::uint64_t size = byte(1) & 0x7F;
    std::size_t header = 2;
    // 126 and 127 are not sizes but say that the size follows in 2 or 8 bytes, high byte first:
    // 0x01 0x2C gives 1 * 256 + 44 = 300.
    if (size == 126 || size == 127) {
      const std::size_t length_bytes = size == 126 ? 2 : 8;
      if (!Fill(header + length_bytes, deadline)) return false;
      size = 0;
      for (std::size_t i = 0; i < length_bytes; ++i) size = (size << 8) | byte(header + i);
      header += length_bytes;
    }
    if (!Fill(header + size, deadline)) return false;
    std::string payload = unread_.substr(header, size);
    unread_.erase(0, header + size);
    switch (opcode) {
      case kPing:
        // Answered here and the loop goes on, leaving a half-received message untouched.
        SendFrame(kPong, payload);
        continue;
      case kPong:
        continue;
      case kClose:
        // When Close sent its frame first, closed_ is already set and this is the server's answer,
        // which gets no reply.
        if (!closed_) SendFrame(kClose, payload.substr(0, 2));  // its status code echoed
        closed_ = true;
        throw std::runtime_error("the WebSocket's server closed the connection");
      case kText:
      case kBinary:
        if (in_message_) throw std::runtime_error("a WebSocket message began inside another");
        fragments_ = std::move(payload);
        in_message_ = true;
        break;
      case kContinuation:
        if (!in_message_) throw std::runtime_error("a WebSocket continuation with no message begun");
        fragments_ += payload;
        break;
      default:
        throw std::runtime_error("a WebSocket frame of unknown opcode " + std::to_string(opcode));
    }
    // Without the final bit, the loop goes on to the next frame of the same message.
    if (final) {
      in_message_ = false;
      *message = std::move(fragments_);
      fragments_.clear();
      return true;
    }
  }
}

// Calling it again does nothing. closed_ is set before the wait so that Receive does not answer
// the server's close with another; the wait ends when Receive times out or throws.
void WebSocket::Close() {
  if (closed_) return;
  SendFrame(kClose, std::string("\x03\xE8", 2));  // 1000: a normal closure
  closed_ = true;
  // The server's close ends it; whatever else comes meanwhile is dropped.
  const auto deadline = Clock::now() + std::chrono::milliseconds(1000);
  std::string ignored;
  try {
    while (Receive(deadline, &ignored)) {
    }
  } catch (const std::exception&) {
    // Its close, or its going.
  }
}

}  // namespace web
