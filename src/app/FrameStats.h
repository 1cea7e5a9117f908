#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace qd {

// Frame timings of a window run: game logic and rendering kept apart, so one can be judged
// without the other. Written as one JSON object with the median and the 99th percentile of each.
class FrameStats {
 public:
  struct Summary {
    double median = 0;  // [ms]
    double p99 = 0;     // [ms]
  };

  // [s of real time] one frame's logic and rendering.
  void Add(double logicSeconds, double renderSeconds);
  size_t Count() const { return logic.size(); }

  // Nearest-rank percentile (0 < p <= 100) of `samples` [s], in milliseconds; 0 for none.
  static double PercentileMs(std::vector<double> samples, double p);
  Summary Logic() const { return {PercentileMs(logic, 50), PercentileMs(logic, 99)}; }
  Summary Render() const { return {PercentileMs(render, 50), PercentileMs(render, 99)}; }

  // {"frames":N,"seconds":S,"logicMs":{"median":..,"p99":..},"renderMs":{...},"renderer":"..."}.
  // False with `error` set when the file cannot be written.
  bool Write(const std::filesystem::path& file, double seconds, const std::string& renderer, std::string& error) const;

 private:
  std::vector<double> logic;
  std::vector<double> render;
};

}  // namespace qd
