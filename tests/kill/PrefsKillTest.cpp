// A child process writes preferences in a loop and is killed, a few hundred times, at moments
// drawn from a seeded random source: after every kill the file must load as it is (nothing
// damaged, nothing moved aside) and hold every value whose write had returned before the kill.
//   quizdelve_kill_test [KILLS] [SEED]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/data/PrefsStore.h"
#include "platform/log/LogStream.h"

namespace {

constexpr int keyCount = 7;

std::string Key(int n) { return "Key" + std::to_string(n); }

// The child: from `round`'s own range of values, each written value is reported on `acks` once
// SetInt has returned (the write is then committed).
[[noreturn]] void WriteForever(const std::filesystem::path& file, int round, int acks) {
  qd::PrefsStore store(file);
  for (int32_t i = 0;; ++i) {
    const int32_t value = round * 1000000 + i;
    store.SetInt(Key(i % keyCount), value);
    if (::write(acks, &value, sizeof value) != sizeof value) std::_Exit(3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 300;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 14;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qd-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "prefs.json";

  int problems = 0;
  qd::LogStream::Instance().Subscribe([&](const std::string& message, const std::string&, qd::LogType) {
    std::fprintf(stderr, "kill test: the store reported: %s\n", message.c_str());
    ++problems;
  });
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  std::map<std::string, int32_t> committed;
  for (int round = 1; round <= kills && problems == 0; ++round) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return 2;
    const pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
      ::close(pipeEnds[0]);
      WriteForever(file, round, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    int32_t value = 0;
    while (::read(pipeEnds[0], &value, sizeof value) == sizeof value)
      committed[Key(value % 1000000 % keyCount)] = value;
    ::close(pipeEnds[0]);

    const qd::PrefsStore after(file);
    for (const auto& [key, expected] : committed) {
      // The write in flight may have landed too: it carries a larger value.
      const int32_t found = after.GetInt(key, -1);
      if (found < expected) {
        std::fprintf(stderr, "kill test (seed %u, kill %d): %s is %d, but %d had been written\n", seed, round,
                     key.c_str(), found, expected);
        ++problems;
      }
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename() != "prefs.json" && entry.path().filename() != "prefs.json.tmp") {
        std::fprintf(stderr, "kill test (seed %u, kill %d): left %s\n", seed, round, entry.path().c_str());
        ++problems;
      }
    // What the next child starts from is what the file holds.
    for (const auto& [key, found] : after.All()) committed[key] = found;
  }
  std::filesystem::remove_all(folder);
  if (problems == 0) std::printf("%d kills (seed %u): every committed value was there\n", kills, seed);
  return problems == 0 ? 0 : 1;
}
