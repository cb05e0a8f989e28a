/*
 * Runs the I/O threads the servers share and accepts their TCP connections on loopback. The pool's
 * threads run one context side by side, so the listener keeps its acceptor, pause timer and
 * callback on a strand, and Start and Stop post to it. One accept is pending at a time, and its
 * handler begins the next. A socket is handed over with a slot that counts against the connection
 * limit.
 */
#include "devserver/Serving.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <thread>
#include <vector>

#include "devserver/Listener.h"

namespace Tessarine::DevServer {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

constexpr std::chrono::milliseconds FIRST_PAUSE{50};
constexpr std::chrono::milliseconds LONGEST_PAUSE{1000};

}  // namespace

std::chrono::steady_clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

int IoPool::DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when it cannot tell, which becomes 1.
  return static_cast<int>(std::clamp(cores, 1u, 4u));
}

struct IoPool::Impl {
  asio::io_context io;
  // Keeps run() from returning, and the threads from ending, while no work is queued.
  asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(io)};
  std::vector<std::thread> threads;
};

IoPool::IoPool(int threads) : impl_(std::make_unique<Impl>()) {
  for (int i = 0; i < std::max(threads, 1); ++i) impl_->threads.emplace_back([io = &impl_->io] { io->run(); });
}

IoPool::~IoPool() {
  impl_->work.reset();
  // Ends run() even with operations pending. The pool must not be destroyed on one of its own
  // threads, as a thread cannot join itself.
  impl_->io.stop();
  for (auto& t : impl_->threads) t.join();
}

asio::io_context& IoPool::context() { return impl_->io; }

Listener::Listener(asio::io_context& io, uint16_t port, int maxConnections, OnAccept onAccept,
                   std::optional<asio::any_io_executor> socketExecutor)
    : io_(io),
      strand_(asio::make_strand(io)),
      acceptor_(strand_),
      pause_(strand_),
      maxConnections_(maxConnections),
      onAccept_(std::move(onAccept)),
      socketExecutor_(std::move(socketExecutor)) {
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(tcp::acceptor::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(asio::socket_base::max_listen_connections);
  // Read back after the bind, since port 0 lets the system choose.
  port_ = acceptor_.local_endpoint().port();
}

void Listener::Start() {
  asio::post(strand_, [self = shared_from_this()] { self->Accept(); });
}

void Listener::Stop() {
  asio::post(strand_, [self = shared_from_this()] {
    boost::system::error_code ignored;
    self->acceptor_.close(ignored);
    self->pause_.cancel();
    // Frees what the callback captured, and an accept handler that runs later sees it empty and
    // ends the loop.
    self->onAccept_ = nullptr;
  });
}

void Listener::Accept() {
  // Without a given executor each socket gets its own strand, so one connection's handlers never
  // overlap while different connections run in parallel.
  const asio::any_io_executor executor = socketExecutor_ ? *socketExecutor_ : asio::any_io_executor(asio::make_strand(io_));
  acceptor_.async_accept(executor, [self = shared_from_this()](const boost::system::error_code& e, tcp::socket socket) {
    if (!self->acceptor_.is_open() || !self->onAccept_) return;
    if (e) {
      // Successive failures wait 50, 100, 200, 400, 800, then 1000 ms; a lasting error would
      // otherwise spin the loop.
      self->nextPause_ = std::min(std::max(self->nextPause_ * 2, FIRST_PAUSE), LONGEST_PAUSE);
      self->pause_.expires_after(self->nextPause_);
      self->pause_.async_wait([self](const boost::system::error_code& waited) {
        if (!waited) self->Accept();
      });
      return;
    }
    self->nextPause_ = std::chrono::milliseconds(0);
    if (self->open_->load() >= self->maxConnections_) {
      boost::system::error_code ignored;
      socket.close(ignored);
    } else {
      self->open_->fetch_add(1);
      // The deleter holds the counter, not the listener.
      Slot slot(nullptr, [open = self->open_](void*) { open->fetch_sub(1); });
      self->onAccept_(std::move(socket), std::move(slot));
    }
    self->Accept();
  });
}

}  // namespace Tessarine::DevServer
