/*
 * Drives coroutines through their waits. Launch gives each one a state that the scheduler owns,
 * and Resume runs a single step, during which an awaitable records through Suspend or AwaitOther
 * what to wait for. Two walks over the states resume those whose wait is over: RunDue for time,
 * conditions and the next frame, RunEndOfFrame for end-of-frame waits. Finish ends a sequence and
 * resumes its waiters directly, so steps can nest. Ended states stay in the list, marked, until
 * Compact sweeps them out.
 */
#include "platform/time/SequenceScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Failure.h"
#include "platform/log/OperationScope.h"

namespace qd {

SequenceScheduler::~SequenceScheduler() { Clear(); }

void SequenceScheduler::Clear() {
  for (auto& state : states)
    if (state->coroutine) state->coroutine.destroy();
  states.clear();
  byId.clear();
}

SequenceState* SequenceScheduler::Launch(Component* host, Sequence sequence, const char* name) {
  auto coroutine = sequence.Release();
  if (!coroutine) return nullptr;
  auto state = std::make_unique<SequenceState>();
  state->id = nextId++;
  state->coroutine = coroutine;
  state->scheduler = this;
  state->host = host;
  state->name = name;
  // The awaitables reach the scheduler through this pointer, so it must be set before the first
  // resume; the promise's initial suspend leaves room for that.
  coroutine.promise().state = state.get();
  SequenceState* raw = state.get();
  states.push_back(std::move(state));
  byId.emplace(raw->id, raw);
  if (host) host->runningSequences++;
  return raw;
}

SequenceHandle SequenceScheduler::Start(Component* host, Sequence sequence, const char* name) {
  SequenceState* state = Launch(host, std::move(sequence), name);
  if (state == nullptr) return {};
  uint64_t id = state->id;
  Resume(*state);
  return SequenceHandle(this, id);
}

bool SequenceScheduler::IsRunning(uint64_t id) const { return byId.count(id) != 0; }

void SequenceScheduler::Stop(uint64_t id) {
  auto it = byId.find(id);
  if (it == byId.end()) return;
  SequenceState& state = *it->second;
  // A sequence cannot be torn down while its own step runs; it ends when that step suspends.
  if (state.running)
    state.stopRequested = true;
  else
    Finish(state);
}

void SequenceScheduler::StopAll(Component* host) {
  if (host == nullptr || host->runningSequences == 0) return;
  // Ids are collected first because Stop can resume waiters, and these may start sequences and
  // grow `states` during the walk.
  std::vector<uint64_t> ids;
  for (auto& state : states)
    if (state->host == host && !state->finished) ids.push_back(state->id);
  for (uint64_t id : ids) Stop(id);
}

void SequenceScheduler::Suspend(SequenceState& state, WaitKind kind, double due) {
  state.wait = kind;
  state.due = due;
  state.suspendFrame = time.frameCount;
  state.suspendedAtEnd = inEndOfFramePass;
  if (kind == WaitKind::ScaledTime)
    nextScaledDue = std::min(nextScaledDue, due);
  else if (kind == WaitKind::RealTime)
    nextRealDue = std::min(nextRealDue, due);
  else if (kind == WaitKind::NextFrame || kind == WaitKind::Condition)
    frameWaiters = true;
  else if (kind == WaitKind::EndOfFrame)
    endOfFrameWaiters = true;
}

bool SequenceScheduler::AwaitChild(SequenceState& parent, Sequence child) {
  SequenceState* state = Launch(parent.host, std::move(child), parent.name);
  if (state == nullptr) return false;
  uint64_t childId = state->id;
  // The child runs its first step inside the parent's co_await. If it ends there, its id is
  // already gone, AwaitOther returns false and the parent goes on without suspending.
  Resume(*state);
  return AwaitOther(parent, childId);
}

bool SequenceScheduler::AwaitOther(SequenceState& parent, uint64_t targetId) {
  auto it = byId.find(targetId);
  if (it == byId.end() || it->second == &parent) return false;
  parent.wait = WaitKind::Sequence;
  parent.awaitedId = targetId;
  parent.suspendFrame = time.frameCount;
  it->second->waiters.push_back(parent.id);
  return true;
}

// The frame test makes even a zero wait last into a later frame: WaitSeconds(0) begun in frame 10
// is due in frame 11 at the earliest. Conditions and end-of-frame waits are tested by the walks
// themselves, and a wait on another sequence is ended by Finish.
bool SequenceScheduler::IsDue(const SequenceState& state) const {
  switch (state.wait) {
    case WaitKind::ScaledTime:
      return time.frameCount > state.suspendFrame && time.time + Time::dueTolerance >= state.due;
    case WaitKind::RealTime:
      return time.frameCount > state.suspendFrame && time.realtimeSinceStartup + Time::dueTolerance >= state.due;
    case WaitKind::NextFrame:
      return time.frameCount > state.suspendFrame;
    default:
      return false;
  }
}

void SequenceScheduler::Resume(SequenceState& state) {
  state.wait = WaitKind::None;
  state.condition = nullptr;
  state.running = true;
  {
    OperationScope scope(state.host ? state.host->TypeName() : "Sequence", state.name);
    state.coroutine.resume();
    state.running = false;
    // An exception ends only the sequence it left: the error is reported here, and the waiters
    // resume as after a normal end.
    if (auto error = state.coroutine.promise().error) {
      state.coroutine.promise().error = nullptr;
      Failure::Report(error);
      Finish(state);
      return;
    }
  }
  if (state.coroutine.done() || state.stopRequested) Finish(state);
}

void SequenceScheduler::Finish(SequenceState& state) {
  if (state.finished) return;
  state.finished = true;
  state.wait = WaitKind::None;
  // Out of `byId` before the waiters run, so they see this sequence as ended; its coroutine, with
  // its locals, is destroyed by then too.
  byId.erase(state.id);
  if (state.host) state.host->runningSequences--;
  if (state.coroutine) state.coroutine.destroy();
  state.coroutine = {};
  finishedSinceCompact++;
  // A sequence waiting on this one carries on at once, as if the wait were a call.
  auto waiters = std::move(state.waiters);
  for (uint64_t waiterId : waiters) {
    // Looked up again by id, since a waiter may have been stopped during its wait or by a waiter
    // resumed just before it.
    auto it = byId.find(waiterId);
    if (it == byId.end()) continue;
    SequenceState& waiter = *it->second;
    if (waiter.wait == WaitKind::Sequence && waiter.awaitedId == state.id && !waiter.running) Resume(waiter);
  }
}

void SequenceScheduler::RunDue() {
  if (!frameWaiters && time.time + Time::dueTolerance < nextScaledDue &&
      time.realtimeSinceStartup + Time::dueTolerance < nextRealDue)
    return;
  const double inf = std::numeric_limits<double>::infinity();
  // Suspend and the notes only lower these bounds, so they are rebuilt on each walk. A bound left
  // from a wait that has ended would lie in the past and force a walk every frame.
  nextScaledDue = nextRealDue = inf;
  frameWaiters = false;
  // Taken before the walk: sequences started by a step have run their first step already and wait
  // for the next walk. States are reached by index, since such a start can reallocate the vector.
  const size_t count = states.size();
  for (size_t i = 0; i < count; ++i) {
    SequenceState& state = *states[i];
    if (state.finished) continue;
    // Each state is noted after its own turn; Suspend() notes the ones that wait anew.
    struct Note {
      SequenceScheduler& s;
      SequenceState& st;
      ~Note() {
        if (st.finished) return;
        if (st.wait == WaitKind::ScaledTime)
          s.nextScaledDue = std::min(s.nextScaledDue, st.due);
        else if (st.wait == WaitKind::RealTime)
          s.nextRealDue = std::min(s.nextRealDue, st.due);
        else if (st.wait == WaitKind::NextFrame || st.wait == WaitKind::Condition)
          s.frameWaiters = true;
      }
    } note{*this, state};
    if (state.wait == WaitKind::Condition) {
      if (time.frameCount <= state.suspendFrame) continue;
      bool holds = false;
      {
        OperationScope scope(state.host ? state.host->TypeName() : "Sequence", state.name);
        try {
          holds = state.condition();
        } catch (...) {
          Failure::ReportCurrent();
          Finish(state);
          continue;
        }
      }
      if (holds) Resume(state);
    } else if (IsDue(state)) {
      Resume(state);
    }
  }
  Compact();
}

void SequenceScheduler::RunEndOfFrame() {
  if (!endOfFrameWaiters) {
    Compact();
    return;
  }
  // Cleared before the walk, so that a step awaiting the end of frame again sets it for the next
  // pass.
  endOfFrameWaiters = false;
  inEndOfFramePass = true;
  const size_t count = states.size();
  for (size_t i = 0; i < count; ++i) {
    SequenceState& state = *states[i];
    if (state.finished || state.wait != WaitKind::EndOfFrame) continue;
    // A sequence late in the list can be resumed by an earlier one's end and await EndOfFrame
    // within this pass. It is held for a later frame, while one suspended before the pass resumes
    // now.
    if (state.suspendedAtEnd && time.frameCount <= state.suspendFrame) {
      endOfFrameWaiters = true;
      continue;
    }
    Resume(state);
  }
  inEndOfFramePass = false;
  Compact();
}

// Called once no walk is under way, because the walks and Finish still use states that have just
// ended.
void SequenceScheduler::Compact() {
  if (finishedSinceCompact == 0) return;
  std::erase_if(states, [](const std::unique_ptr<SequenceState>& s) { return s->finished; });
  finishedSinceCompact = 0;
}

// --- awaitables -----------------------------------------------------------

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  SequenceState& state = *h.promise().state;
  // The due time counts from the clock of the current frame: 0.5 s awaited at 12.0 falls due at
  // 12.5.
  state.scheduler->Suspend(state, WaitKind::ScaledTime, state.scheduler->Clock().time + seconds);
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  SequenceState& state = *h.promise().state;
  state.scheduler->Suspend(state, WaitKind::RealTime, state.scheduler->Clock().realtimeSinceStartup + seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  SequenceState& state = *h.promise().state;
  state.scheduler->Suspend(state, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  SequenceState& state = *h.promise().state;
  state.scheduler->Suspend(state, WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  SequenceState& state = *h.promise().state;
  state.condition = std::move(condition);
  state.scheduler->Suspend(state, WaitKind::Condition);
}

bool Sequence::Awaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  SequenceState& state = *h.promise().state;
  return state.scheduler->AwaitChild(state, std::move(child));
}

bool SequenceHandle::Awaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  SequenceState& state = *h.promise().state;
  return state.scheduler->AwaitOther(state, target.Id());
}

bool SequenceHandle::IsRunning() const { return scheduler != nullptr && scheduler->IsRunning(id); }

}  // namespace qd
