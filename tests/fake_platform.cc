/*
 * Plays scripted input and a stepped clock through one event queue. SpinUntil advances the step
 * count, which decides when a pending arrival joins the queue, either in a gather during the count
 * or in the pump that ends it. BeginPump then adds that pump's scripted events, and NextEvent
 * drains the queue in order.
 */
#include "tests/fake_platform.h"

#include <algorithm>

namespace tovan {

Event KeyEvent(char16_t character) {
  Event event;
  event.type = Event::Type::kKeyPress;
  event.character = character;
  return event;
}

Event MoveEvent(float x, float y) {
  Event event;
  event.type = Event::Type::kMouseMove;
  event.x = x;
  event.y = y;
  return event;
}

Event ClickEvent() {
  Event event;
  event.type = Event::Type::kClick;
  return event;
}

Event DblClickEvent() {
  Event event;
  event.type = Event::Type::kDblClick;
  return event;
}

Event CloseEvent() {
  Event event;
  event.type = Event::Type::kClose;
  return event;
}

FakePlatform::FakePlatform() {
  // No pixels: the tests look at which holder is shown, not at what it looks like.
  for (int holder = 1; holder <= kSlideCount; ++holder) {
    // The vector never grows after this, so the pointers TakePicture hands out stay valid.
    pictures_.push_back(Picture{holder});
  }
}

Status FakePlatform::TakePicture(int holder, PictureRef* picture) {
  if (holder < 1 || holder > kSlideCount) return Status::Error("no such holder");
  if (holder == failing_holder_) return Status::Error("holder " + std::to_string(holder) + " failed");
  *picture = &pictures_[holder - 1];
  return Status::Ok();
}

Status FakePlatform::ShowPicture(PictureRef picture) {
  // Failed calls count too, and the count starts at 1, so a failing_show_ of 0 matches no call.
  if (++shows_ == failing_show_) return Status::Error("show failed");
  if (picture == nullptr) return Status::Error("no picture");
  shown_.push_back(picture->holder);
  return Status::Ok();
}

bool FakePlatform::GatherEvents() {
  gather_steps_.push_back(steps_ - count_start_step_);
  Gather();
  return std::any_of(queue_.begin(), queue_.end(), IsQuit);
}

void FakePlatform::Gather() {
  const std::int64_t step = steps_ - count_start_step_;
  auto arrived = [&](const Arrival& a) { return a.step <= step; };
  for (const Arrival& a : arriving_) {
    if (arrived(a)) queue_.push_back(a.event);
  }
  // An arrival not yet due keeps its step for the next count: one set for step 10, when a pump
  // comes after 4, joins 10 steps after that pump.
  arriving_.erase(std::remove_if(arriving_.begin(), arriving_.end(), arrived), arriving_.end());
}

void FakePlatform::BeginPump() {
  ++pumps_;
  if (pumps_ == stop_at_pump_) throw StopRun{};
  if (on_pump) on_pump();
  // Must run before count_start_step_ moves, or arrivals due in the ended count would look early.
  Gather();
  for (const Event& event : scripted_[pumps_]) queue_.push_back(event);
  scripted_.erase(pumps_);
  count_start_step_ = steps_;  // the next count starts after this pump
}

bool FakePlatform::NextEvent(Event* event) {
  if (queue_.empty()) return false;
  *event = queue_.front();
  queue_.pop_front();
  return true;
}

Status FakePlatform::ClearWindow() {
  if (clear_fails_) return Status::Error("clear failed");
  cleared_ = true;
  return Status::Ok();
}

void FakePlatform::EndProgram() { throw ProgramEnded{0, ""}; }

void FakePlatform::Fatal(const std::string& message) { throw ProgramEnded{1, message}; }

void FakePlatform::SpinUntil(std::int64_t deadline_micros) {
  ++steps_;
  // A deadline already past leaves the clock alone but still counts as a step.
  now_ = std::max(now_, deadline_micros);
  if (on_step) on_step();
}

}  // namespace tovan
