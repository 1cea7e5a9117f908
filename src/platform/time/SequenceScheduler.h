#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/time/Sequence.h"
#include "platform/time/Time.h"

namespace qd {

// Runs the timed sequences of one world. Sequences resume in the order they were started.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : time(time) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs the first step at once; the handle reads as not running if it already ended.
  SequenceHandle Start(Component* host, Sequence sequence, const char* name);
  void Stop(uint64_t id);
  void StopAll(Component* host);
  // Drops every sequence without resuming anything (the world is going away).
  void Clear();
  bool IsRunning(uint64_t id) const;
  size_t RunningCount() const { return byId.size(); }

  // Frame steps: waits on time, conditions and the next frame; then the end-of-frame waits.
  void RunDue();
  void RunEndOfFrame();

  // Used by the awaitables.
  const Time& Clock() const { return time; }
  void Suspend(SequenceState& state, WaitKind kind, double due = 0);
  bool AwaitChild(SequenceState& parent, Sequence child);
  bool AwaitOther(SequenceState& parent, uint64_t targetId);

 private:
  SequenceState* Launch(Component* host, Sequence sequence, const char* name);
  void Resume(SequenceState& state);
  void Finish(SequenceState& state);
  bool IsDue(const SequenceState& state) const;
  void Compact();

  const Time& time;
  uint64_t nextId = 1;
  std::vector<std::unique_ptr<SequenceState>> states;  // start order; finished ones swept out
  std::unordered_map<uint64_t, SequenceState*> byId;
  size_t finishedSinceCompact = 0;
  bool inEndOfFramePass = false;
  // Lower bounds on the next due times of the suspended sequences, so a frame where nothing
  // can be due skips the walk over them. Kept conservative: too early only costs one walk.
  double nextScaledDue = 0;
  double nextRealDue = 0;
  bool frameWaiters = true;  // someone waits on the next frame or a condition
  bool endOfFrameWaiters = true;
};

}  // namespace qd
