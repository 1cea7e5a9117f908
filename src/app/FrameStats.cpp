/*
 * Gathers one logic and one render time per frame in seconds, and reduces each list to percentiles
 * in milliseconds only when a summary is asked for or the JSON is written.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace qd {

void FrameStats::Add(double logicSeconds, double renderSeconds) {
  logic.push_back(logicSeconds);
  render.push_back(renderSeconds);
}

double FrameStats::PercentileMs(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // The small allowance keeps 0.99 * 100 at rank 99 despite rounding.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(samples.size()) - 1e-9);
  // Ranks count from 1 and indexes from 0: ten samples at p = 99 give ceil(9.9) = 10, so index 9,
  // the largest; p = 0 gives the smallest.
  const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return samples[std::min(index, samples.size() - 1)] * 1000.0;
}

bool FrameStats::Write(const std::filesystem::path& file, double seconds, const std::string& renderer,
                       std::string& error) const {
  auto summary = [](const Summary& s) {
    nlohmann::ordered_json j;
    j["median"] = s.median;
    j["p99"] = s.p99;
    return j;
  };
  nlohmann::ordered_json doc;
  doc["frames"] = Count();
  doc["seconds"] = seconds;
  doc["logicMs"] = summary(Logic());
  doc["renderMs"] = summary(Render());
  doc["renderer"] = renderer;
  std::ofstream out(file);
  out << doc.dump(2) << '\n';
  // Closing flushes the buffer first, so the test below catches a failed write as well as a failed
  // open.
  out.close();
  if (!out) {
    error = file.string() + ": cannot write the frame statistics";
    return false;
  }
  return true;
}

}  // namespace qd
