#pragma once
// The network work in flight in this process: HTTPS requests until their replies reach the main
// thread, websocket connections from their start until they end or their owner closes them. A
// headless clock follows real time while any is in flight, so that a server's reply comes after
// as much game time as it took.
#include <atomic>

namespace Tessarine::Platform {

class NetworkActivity {
 public:
  // Whether any work is in flight now.
  static bool Busy();

  // One piece of work: in flight from Begin (or construction with true) until End or
  // destruction. Begin and End may come from any thread; each counts once.
  class Mark {
   public:
    explicit Mark(bool begin = true);
    ~Mark() { End(); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;
    void Begin();
    void End();

   private:
    std::atomic<bool> held_{false};
  };
};

}  // namespace Tessarine::Platform
