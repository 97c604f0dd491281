/*
 * Serves files over HTTP from a thread of its own, which the constructor starts once the socket
 * listens and the destructor joins. That thread accepts a connection, reads one request head,
 * sends the answer, records the request and closes, so a slow client holds up the next. The
 * request list is shared with the test's thread under mutex_, and stopping_ is the signal to end.
 */
#include "harness/static_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace web {
namespace {

std::string TypeOf(const std::string& path) {
  const auto ends_with = [&](const std::string& suffix) {
    return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (ends_with(".html")) return "text/html; charset=utf-8";
  if (ends_with(".js")) return "text/javascript";
  if (ends_with(".wasm")) return "application/wasm";
  if (ends_with(".png")) return "image/png";
  if (ends_with(".jpg")) return "image/jpeg";
  return "application/octet-stream";
}

void SendAll(int connection, const std::string& data) {
  for (std::size_t done = 0; done < data.size();) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a connection the
    // browser has dropped an error here rather than a SIGPIPE that ends the test program.
    const ssize_t sent = send(connection, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return;
    done += static_cast<std::size_t>(sent);
  }
}

}  // namespace

StaticServer::StaticServer(std::string folder) : folder_(std::move(folder)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port was left 0, so bind picks a free one and getsockname reads back which.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listener_);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

StaticServer::~StaticServer() {
  stopping_ = true;
  // The join comes before the close, so Serve does not use a closed descriptor. An idle server
  // notices the flag within about 100 ms; one in the middle of an answer finishes it first.
  thread_.join();
  close(listener_);
}

std::vector<Request> StaticServer::requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void StaticServer::Serve() {
  while (!stopping_) {
    pollfd incoming{listener_, POLLIN, 0};
    if (poll(&incoming, 1, 100) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

void StaticServer::Answer(int connection) {
  std::string head;
  char chunk[4096];
  // The head may arrive in several pieces. A client that closes early or sends nothing for 5 s
  // gets no answer and leaves no record.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd readable{connection, POLLIN, 0};
    if (poll(&readable, 1, 5000) <= 0) return;
    const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) return;
    head.append(chunk, static_cast<std::size_t>(got));
  }
  std::istringstream request_line(head.substr(0, head.find("\r\n")));
  std::string method, target;
  request_line >> method >> target;
  // The query is dropped for finding the file but stays in the recorded target: "/show/?a=1" is
  // served from "/show/index.html".
  std::string path = target.substr(0, target.find_first_of("?#"));
  if (!path.empty() && path.back() == '/') path += "index.html";
  int status = 200;
  std::string body;
  if (method != "GET" && method != "HEAD") {
    status = 405;
  } else if (path.empty() || path[0] != '/' || path.find("..") != std::string::npos) {
    status = 403;
  } else if (std::ifstream file(folder_ + path, std::ios::binary); file) {
    std::ostringstream content;
    content << file.rdbuf();
    body = content.str();
  } else {
    status = 404;
  }
  std::ostringstream answer;
  answer << "HTTP/1.1 " << status << (status == 200 ? " OK" : " Not served") << "\r\n"
         << "Content-Type: " << (status == 200 ? TypeOf(path) : "text/plain") << "\r\n"
         << "Content-Length: " << body.size() << "\r\n"
         << "Connection: close\r\n\r\n";
  SendAll(connection, answer.str());
  // HEAD gets the same headers, with the file's real length, and no body.
  if (method == "GET") SendAll(connection, body);
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.push_back({target, status});
}

}  // namespace web
