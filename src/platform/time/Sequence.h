#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/time/Coroutine.h"

namespace qd {

class Component;
class SequenceScheduler;
struct SequenceState;

enum class WaitKind : uint8_t {
  None,        // running or ready
  ScaledTime,  // until scaled game time reaches `due` [seconds]
  RealTime,    // until real time since start reaches `due` [seconds]
  NextFrame,
  EndOfFrame,
  Condition,  // until `condition()` holds, checked once a frame from the next frame on
  Sequence,   // until another sequence ends
};

// A timed sequence: a coroutine owned by its host component. The first step runs inside
// StartSequence, up to the first co_await.
class Sequence {
 public:
  struct promise_type {
    SequenceState* state = nullptr;
    std::exception_ptr error;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Sequence() = default;
  explicit Sequence(std::coroutine_handle<promise_type> h) : coroutine(h) {}
  Sequence(Sequence&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (coroutine) coroutine.destroy();
      coroutine = std::exchange(other.coroutine, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (coroutine) coroutine.destroy();
  }
  std::coroutine_handle<promise_type> Release() { return std::exchange(coroutine, {}); }

  // `co_await Child()` inside a sequence runs the child on the same host and waits for its end.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  std::coroutine_handle<promise_type> coroutine;
};

// Identifies one started sequence; stays safe to hold after the sequence has ended.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle(SequenceScheduler* s, uint64_t i) : scheduler(s), id(i) {}
  bool IsRunning() const;
  uint64_t Id() const { return id; }
  explicit operator bool() const { return IsRunning(); }

  struct Awaiter;
  Awaiter operator co_await() const;

 private:
  SequenceScheduler* scheduler = nullptr;
  uint64_t id = 0;
};

// The state of one running sequence, owned by the scheduler.
struct SequenceState {
  uint64_t id = 0;
  std::coroutine_handle<Sequence::promise_type> coroutine;
  SequenceScheduler* scheduler = nullptr;
  Component* host = nullptr;
  const char* name = "Sequence";
  WaitKind wait = WaitKind::None;
  double due = 0;
  int64_t suspendFrame = 0;
  std::function<bool()> condition;
  uint64_t awaitedId = 0;
  std::vector<uint64_t> waiters;  // sequences waiting for this one to end
  bool suspendedAtEnd = false;    // suspended during the end-of-frame pass itself
  bool running = false;           // inside a step right now
  bool stopRequested = false;
  bool finished = false;
};

// --- awaitables -----------------------------------------------------------

struct WaitAwaiterBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

struct WaitSeconds : WaitAwaiterBase {
  explicit WaitSeconds(double seconds) : seconds(seconds) {}  // [seconds of scaled time]
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  double seconds;
};

struct WaitRealSeconds : WaitAwaiterBase {
  explicit WaitRealSeconds(double seconds) : seconds(seconds) {}  // [seconds of real time]
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  double seconds;
};

struct NextFrame : WaitAwaiterBase {
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
};

struct EndOfFrame : WaitAwaiterBase {
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
};

struct WaitUntil : WaitAwaiterBase {
  explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  std::function<bool()> condition;
};

struct Sequence::Awaiter {
  Sequence child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  void await_resume() const noexcept {}
};

struct SequenceHandle::Awaiter {
  SequenceHandle target;
  bool await_ready() const noexcept { return !target.IsRunning(); }
  bool await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  void await_resume() const noexcept {}
};

inline Sequence::Awaiter Sequence::operator co_await() && { return Awaiter{std::move(*this)}; }
inline SequenceHandle::Awaiter SequenceHandle::operator co_await() const { return Awaiter{*this}; }

}  // namespace qd
