#pragma once
// A WebSocket client (RFC 6455) for a server on this machine's loopback: the opening
// handshake (its key and the server's accept checked), text messages out in one masked frame
// each, messages in as their fragments joined, pings answered, the closing handshake. No TLS,
// no extensions, no subprotocol: what a browser's remote agent on 127.0.0.1 speaks.

#include <chrono>
#include <string>

namespace web {

class WebSocket {
 public:
  using Clock = std::chrono::steady_clock;

  // Connects to ws://127.0.0.1:`port``path` and upgrades the connection. Throws where it
  // cannot connect, or the server does not accept the upgrade by `deadline`.
  WebSocket(int port, const std::string& path, Clock::time_point deadline);
  ~WebSocket();  // the closing handshake, if still open, then the connection closed
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  // Sends `text` as one text message. Throws where the connection has gone.
  void Send(const std::string& text);

  // The next whole message (text or binary, as its bytes), waiting until `deadline`: false
  // if none is whole by then. What has come already is read past the deadline. Throws where
  // the server closed the connection (after answering its close) or broke the protocol.
  bool Receive(Clock::time_point deadline, std::string* message);

  // Sends a close frame and waits a little for the server's.
  void Close();

 private:
  void SendFrame(int opcode, const std::string& payload);
  bool Fill(std::size_t bytes, Clock::time_point deadline);  // until `bytes` are unread; false at deadline
  void WriteAll(const std::string& bytes);

  int socket_ = -1;
  bool closed_ = false;    // a close frame sent or received
  std::string unread_;     // bytes read and not yet taken as frames
  std::string fragments_;  // a message begun in earlier frames
  bool in_message_ = false;
};

// SHA-1 of `bytes` (FIPS 180-4), 20 bytes: the handshake's proof that the server read the key.
std::string Sha1(const std::string& bytes);

}  // namespace web
