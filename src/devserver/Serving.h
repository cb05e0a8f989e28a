#pragma once
// What both development servers stand on: one fixed pool of I/O threads and the limits that keep
// a server's threads and memory bounded.
#include <cstddef>
#include <memory>

namespace boost::asio {
class io_context;
}

namespace Tessarine::DevServer {

// The limits of the servers; the programs read each from a setting and print them at their start.
struct ServerLimits {
  // The largest message taken or relayed; the game's own limit is the same.
  size_t maxMessageBytes = 64 * 1024;
  // Open connections per server; one past it is closed at once.
  int maxConnections = 1000;
  // Bytes waiting to be sent to one websocket; a connection past it is closed with 1008.
  size_t queueBytes = 1024 * 1024;
  // The latest frames the match server's record (and its --log file) keeps, and the latest
  // requests the services' record keeps.
  size_t recordLength = 1000;
  double tlsHandshakeSeconds = 10;
  double requestReadSeconds = 15;
  double upgradeSeconds = 10;
  double signInSeconds = 15;
  // A websocket that has sent nothing this long is pinged halfway and closed at the end.
  double idleSeconds = 60;
};

// A frame of a connection that has not signed in is recorded cut to this many bytes.
inline constexpr size_t UNSIGNED_FRAME_RECORD_BYTES = 256;

// A fixed pool of threads running one I/O context, for one or both servers.
class IoPool {
 public:
  // The number of cores, at most 4.
  static int DefaultThreads();
  explicit IoPool(int threads = DefaultThreads());
  // Stops the context and joins the threads; handlers not yet run are destroyed.
  ~IoPool();
  IoPool(const IoPool&) = delete;
  IoPool& operator=(const IoPool&) = delete;

  boost::asio::io_context& context();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Tessarine::DevServer
