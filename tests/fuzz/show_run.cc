#include "tests/fuzz/show_run.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <sstream>

#include "app/tovan_kidney.h"
#include "platform/events/event_translator.h"
#include "tests/fuzz/reference_model.h"
#include "tests/fuzz/x_reports.h"

namespace tovan::fuzz {
namespace {

constexpr int kLoadingPumps = kSlideCount - 1;
constexpr float kLongestCount = 2000;  // steps of a count that is run

struct Ended {  // EndProgram, or Fatal with its message
  bool fatal;
  std::string message;
};
struct Parted {  // the show and the model disagree
  std::string what;
};
struct StepsDone {};

// The window as the steps script it, answering the translator's questions.
class ScriptedWindow final : public WindowQueries {
 public:
  ScreenPlace ClientOrigin() override { return {state.origin_x, state.origin_y}; }
  void ClientSize(int* w, int* h) override { *w = state.width, *h = state.height; }
  void ClientPixelSize(int* w, int* h) override { *w = state.pixel_width, *h = state.pixel_height; }
  std::optional<ScreenPlace> PointerOnScreen() override {
    if (!state.pointer_known) return std::nullopt;
    return ScreenPlace{state.pointer_x, state.pointer_y};
  }
  std::optional<std::uint32_t> TakeLeftPressTime() override {
    if (state.press_times.empty()) return std::nullopt;
    const std::uint32_t ms = state.press_times.front();
    state.press_times.pop_front();
    return ms;
  }
  PointerReport ReadPointerReport(const SDL_SysWMmsg& msg) override { return ReadXReport(msg); }

  // A step that tells of the window; false for any other.
  bool Take(const Step& step) {
    switch (step.kind) {
      case Step::Kind::kClientSize:
        state.width = step.a[0], state.height = step.a[1];
        state.pixel_width = step.a[2], state.pixel_height = step.a[3];
        return true;
      case Step::Kind::kOrigin:
        state.origin_x = step.a[0], state.origin_y = step.a[1];
        return true;
      case Step::Kind::kPointer:
        state.pointer_known = step.known;
        state.pointer_x = step.a[0], state.pointer_y = step.a[1];
        return true;
      case Step::Kind::kPressTime:
        state.press_times.push_back(static_cast<std::uint32_t>(step.a[0]));
        return true;
      default:
        return false;
    }
  }

  WindowState state;
};

// A platform that takes events in as SdlPlatform does: translated as a count gathers them or
// its pump begins, handed out by the pump. The steps up to a "pump" arrive during that count.
class ScriptedPlatform final : public Platform {
 public:
  explicit ScriptedPlatform(const std::vector<Step>& steps) : steps_(steps) {
    while (next_ < steps_.size() && window_.Take(steps_[next_])) ++next_;
    // As on X11 and Wayland: SDL's own moves are the pointer's.
    translator_.emplace(window_, ClickCounter(500, 32), /*system_reports_motion=*/false);
    translator_->WindowAppeared();
    model_.emplace(window_.state);
    for (int holder = 1; holder <= kSlideCount; ++holder) pictures_[holder - 1].holder = holder;
  }

  void Watch(const TovanKidney* show) { show_ = show; }
  // The coming cycle counts for real: its count must take floor(k) + 1 steps (none for a
  // negative k), but where a quit gathered during it cuts it short.
  void CountComing(bool counts) { count_coming_ = counts; }
  std::int64_t events() const { return events_; }
  const ReferenceModel& model() const { return *model_; }

  // The program has ended: the event being handled must be where the model ends too.
  void CheckEnd(const Ended& end) {
    if (end.fatal) Part("the program ended with an error: " + end.message);
    if (!groups_.empty()) HandleInModel(groups_.front());
    if (!model_->ended()) Part("the program ended; the model goes on");
    if (model_->cleared() && !cleared_) Part("the program ended without clearing the window");
    Compare("as the program ended");
  }

  Status TakePicture(int holder, PictureRef* picture) override {
    *picture = &pictures_[holder - 1];
    return Status::Ok();
  }
  Status ShowPicture(PictureRef picture) override {
    shown_ = picture->holder;
    return Status::Ok();
  }
  bool GatherEvents() override {
    if (batch_read_ || next_ >= steps_.size()) return false;
    const std::size_t before = ready_.size();
    ReadBatch();
    quit_gathered_ = std::any_of(ready_.begin() + static_cast<std::ptrdiff_t>(before), ready_.end(), IsQuit);
    return quit_gathered_;
  }
  Status ClearWindow() override {
    cleared_ = true;
    return Status::Ok();
  }
  [[noreturn]] void EndProgram() override { throw Ended{false, ""}; }
  [[noreturn]] void Fatal(const std::string& message) override { throw Ended{true, message}; }
  std::int64_t NowMicros() override { return now_; }
  void SpinUntil(std::int64_t deadline_micros) override {
    now_ = deadline_micros;
    ++counted_;
  }

 protected:
  void BeginPump() override {
    if (count_coming_) {
      const double k = model_->fields().k;  // as the count began: no handler has run since
      const std::int64_t steps = k < 0 ? 0 : static_cast<std::int64_t>(std::floor(k)) + 1;
      if (counted_ != steps && !(quit_gathered_ && counted_ < steps)) {
        Part("the count took " + std::to_string(counted_) + " steps for k = " + std::to_string(k));
      }
    }
    counted_ = 0;
    quit_gathered_ = false;
    if (++pumps_ > kLoadingPumps) {
      if (pumps_ == kLoadingPumps + 1) model_->StartUp();
      model_->Cycle();
      Compare("after the stepping rules");
      if (shown_ != model_->fields().l + 1) Part("the slide on screen is holder " + std::to_string(shown_));
    }
    if (!batch_read_) {
      if (next_ >= steps_.size()) throw StepsDone{};
      ReadBatch();
    }
    if (next_ < steps_.size()) ++next_;  // the pump that ends the batch
    batch_read_ = false;
  }

  bool NextEvent(Event* event) override {
    while (!groups_.empty() && groups_.front().left == 0) {
      HandleInModel(groups_.front());
      if (model_->ended()) Part("the program goes on; the model ended");
      Compare("after step " + std::to_string(groups_.front().step + 1));
      groups_.pop_front();
    }
    if (ready_.empty()) return false;
    *event = ready_.front();
    ready_.pop_front();
    --groups_.front().left;
    return true;
  }

 private:
  // One SDL event's share of the show's events, and what the model heard in it.
  struct Group {
    std::size_t step;
    int left;  // of the show's events, not yet handed out
    std::vector<Action> actions;
  };

  // The steps up to the next pump: the window's news taken, each event read by both.
  void ReadBatch() {
    batch_read_ = true;
    for (; next_ < steps_.size() && steps_[next_].kind != Step::Kind::kPump; ++next_) {
      const Step& step = steps_[next_];
      if (window_.Take(step)) continue;
      const bool x_report =
          step.kind == Step::Kind::kXEnter || step.kind == Step::Kind::kXLeave || step.kind == Step::Kind::kXPress;
      if (x_report && !XReportsRead()) continue;
      ++events_;
      Group group{next_, 0, {}};
      const std::size_t before = ready_.size();
      if (x_report) {
        model_->Read(ReportOf(step), &group.actions);
        TranslateXReport(step, *translator_, &ready_);
      } else {
        model_->Read(step.sdl, window_.state, &group.actions);
        translator_->Translate(step.sdl, &ready_);
      }
      group.left = static_cast<int>(ready_.size() - before);
      groups_.push_back(std::move(group));
    }
  }

  void HandleInModel(const Group& group) {
    for (const Action& action : group.actions) model_->Handle(action);
  }

  void Compare(const std::string& when) {
    const Fields want = model_->fields();
    const TovanKidney& s = *show_;
    std::ostringstream diff;
    auto field = [&](const char* name, auto have, auto should) {
      if (!(have == should)) diff << " " << name << " is " << have << ", should be " << should << ";";
    };
    field("l", s.l, want.l);
    field("n", s.n, want.n);
    field("m", s.m, want.m);
    field("mm", s.mm, want.mm);
    field("k", s.k, want.k);
    field("hl", s.hl, want.hl);
    field("nm", s.nm, want.nm);
    field("n1", s.n1, want.n1);
    field("mm1", s.mm1, want.mm1);
    field("m1", s.m1, want.m1);
    field("yyy", s.yyy, want.yyy);
    if (s.l < 0 || s.l > 23) diff << " l out of 0 .. 23;";
    if (!std::isfinite(s.k)) diff << " k not finite;";
    if (!diff.str().empty()) Part(when + ":" + diff.str());
  }

  [[noreturn]] void Part(const std::string& what) {
    std::ostringstream where;
    where << what << " (pump " << pumps_ << ")";
    throw Parted{where.str()};
  }

  const std::vector<Step>& steps_;
  std::size_t next_ = 0;
  bool batch_read_ = false;  // the coming pump's batch has been read, during its count
  ScriptedWindow window_;
  std::optional<EventTranslator> translator_;
  std::optional<ReferenceModel> model_;
  const TovanKidney* show_ = nullptr;
  std::deque<Event> ready_;
  std::deque<Group> groups_;
  Picture pictures_[kSlideCount];
  int shown_ = 0;
  int pumps_ = 0;
  bool cleared_ = false;
  std::int64_t now_ = 0;
  std::int64_t events_ = 0;
  bool count_coming_ = false;
  std::int64_t counted_ = 0;  // steps of the count before the coming pump
  bool quit_gathered_ = false;
};

}  // namespace

RunResult RunShow(const std::vector<Step>& steps) {
  ScriptedPlatform platform(steps);
  TovanKidney show(platform);
  platform.Watch(&show);
  RunResult result;
  try {
    try {
      // Form_Activate's own steps, each cycle with its real count where that is short; a long
      // one (up to some 10^10 steps, for a pointer far out of a small window) is left out,
      // since how long a cycle lasts is not what the model looks at.
      show.LoadSlideTable();
      show.StartUp();
      for (;;) {
        platform.CountComing(show.k < kLongestCount);
        if (show.k < kLongestCount) {
          show.RunCycle();
        } else {
          show.ApplySteppingRules();
          if (show.l < 0 || show.l >= kSlideCount) throw Parted{"l is " + std::to_string(show.l)};
          platform.ShowPicture(show.pics[show.l]);
          show.PumpEvents();
        }
      }
    } catch (const Ended& end) {
      result.ended = true;
      platform.CheckEnd(end);
      result.ended_by = platform.model().ended_by();
    } catch (const StepsDone&) {
    }
  } catch (const Parted& parted) {
    result.fault = parted.what;
  }
  result.events = platform.events();
  return result;
}

}  // namespace tovan::fuzz
