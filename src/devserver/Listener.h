#pragma once
// The accept loop both development servers share (inside the servers only).
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Tessarine::DevServer {

std::chrono::steady_clock::duration Seconds(double seconds);

// Accepts on 127.0.0.1 with the connection limit: each connection taken holds a slot until the
// slot's last copy goes; one past the limit is closed at once. An accept error (out of
// descriptors, say) pauses the loop, longer each time in a row, instead of spinning.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  using Slot = std::shared_ptr<void>;
  using OnAccept = std::function<void(boost::asio::ip::tcp::socket, Slot)>;

  // socketExecutor: where the accepted sockets run; none: a strand of their own each.
  Listener(boost::asio::io_context& io, uint16_t port, int maxConnections, OnAccept onAccept,
           std::optional<boost::asio::any_io_executor> socketExecutor = std::nullopt);
  uint16_t port() const { return port_; }
  void Start();
  // Closes the acceptor and forgets onAccept; returns at once.
  void Stop();

 private:
  void Accept();

  boost::asio::io_context& io_;
  boost::asio::strand<boost::asio::io_context::executor_type> strand_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer pause_;
  std::chrono::milliseconds nextPause_{0};
  int maxConnections_;
  OnAccept onAccept_;
  std::optional<boost::asio::any_io_executor> socketExecutor_;
  std::shared_ptr<std::atomic<int>> open_ = std::make_shared<std::atomic<int>>(0);
  uint16_t port_ = 0;
};

}  // namespace Tessarine::DevServer
