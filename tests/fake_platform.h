#pragma once
// A scripted platform for tests: it records what the window showed and how long it counted,
// hands out scripted events at chosen pumps, runs a clock that moves only when the count waits
// on it, and can make any operation fail. Ending the program throws ProgramEnded, which
// unwinds to the test.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tovan {

// What EndProgram (status 0) and Fatal (status 1, with its message) throw.
struct ProgramEnded {
  int status;
  std::string message;
};

// Thrown when a pump chosen with StopAt begins: the way a test ends a show that never ends.
struct StopRun {};

// Events as the platform delivers them.
Event KeyEvent(char16_t character);
Event MoveEvent(float x, float y);
Event ClickEvent();
Event DblClickEvent();
Event CloseEvent();

class FakePlatform final : public Platform {
 public:
  FakePlatform();

  // --- Script ---
  // Handed out by pump number `pump` (the first pump is 1; loading makes pumps 1 .. 23).
  void At(int pump, const Event& event) { scripted_[pump].push_back(event); }
  // Handed out by the next pump.
  void Queue(const Event& event) { queue_.push_back(event); }
  // Reaches the window system after `step` steps of the next count: gathered during the count,
  // handed out by the pump that ends it.
  void DuringCount(std::int64_t step, const Event& event) { arriving_.push_back({step, event}); }
  // Pump number `pump` throws StopRun as it begins.
  void StopAt(int pump) { stop_at_pump_ = pump; }
  void FailTakePicture(int holder) { failing_holder_ = holder; }
  void FailShowPicture(int call) { failing_show_ = call; }  // the call-th ShowPicture fails
  void FailClearWindow() { clear_fails_ = true; }
  // Called after every counting step, and as each pump begins.
  std::function<void()> on_step;
  std::function<void()> on_pump;

  // --- Record ---
  const std::vector<int>& shown_holders() const { return shown_; }
  int pumps() const { return pumps_; }
  int gathers() const { return static_cast<int>(gather_steps_.size()); }
  // For each gather during a count, how many steps of that count had passed.
  const std::vector<std::int64_t>& gather_steps() const { return gather_steps_; }
  std::int64_t steps() const { return steps_; }  // counting steps so far, all counts
  std::int64_t now() const { return now_; }
  bool cleared() const { return cleared_; }
  const Picture& picture(int holder) const { return pictures_[holder - 1]; }

  // --- Platform ---
  Status TakePicture(int holder, PictureRef* picture) override;
  Status ShowPicture(PictureRef picture) override;
  bool GatherEvents() override;  // true when a quit waits in the queue
  Status ClearWindow() override;
  [[noreturn]] void EndProgram() override;
  [[noreturn]] void Fatal(const std::string& message) override;
  std::int64_t NowMicros() override { return now_; }
  void SpinUntil(std::int64_t deadline_micros) override;

 protected:
  void BeginPump() override;
  bool NextEvent(Event* event) override;

 private:
  void Gather();  // what has reached the window system joins the queue

  struct Arrival {
    std::int64_t step;
    Event event;
  };

  std::vector<Picture> pictures_;
  std::map<int, std::vector<Event>> scripted_;
  std::deque<Event> queue_;        // gathered, waiting for a pump
  std::vector<Arrival> arriving_;  // not yet at the window system
  std::int64_t count_start_step_ = 0;
  int stop_at_pump_ = -1;
  int failing_holder_ = 0;
  int failing_show_ = 0;
  bool clear_fails_ = false;

  std::vector<int> shown_;
  int shows_ = 0;
  int pumps_ = 0;
  std::vector<std::int64_t> gather_steps_;
  std::int64_t steps_ = 0;
  std::int64_t now_ = 1'000'000;  // any start will do; not 0, to catch counts that assume it
  bool cleared_ = false;
};

}  // namespace tovan
