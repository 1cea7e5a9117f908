#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qd {

// How much the attribution service writes about itself to the log stream, from most to none.
enum class AttributionLogLevel : int32_t {
  Verbose = 1,
  Debug = 2,
  Info = 3,
  Warn = 4,
  Error = 5,
  Assert = 6,
  Suppress = 7,
};

// What the attribution service is started with. The app token identifies the app to the
// service and is kept out of every log line and file.
class AttributionConfig {
 public:
  static constexpr std::string_view environmentProduction = "production";
  static constexpr std::string_view environmentSandbox = "sandbox";

  // `allowSuppressLogLevel`: whether SetLogLevel(Suppress) may silence the service entirely.
  AttributionConfig(std::string appToken, std::string environment, bool allowSuppressLogLevel);

  // Levels outside 1..7 are clamped; Suppress without permission becomes Assert.
  void SetLogLevel(AttributionLogLevel level);
  void SetSendInBackground(bool value) { sendInBackground = value; }

  const std::string& AppToken() const { return appToken; }
  const std::string& Environment() const { return environment; }
  bool AllowSuppressLogLevel() const { return allowSuppressLogLevel; }
  AttributionLogLevel LogLevel() const { return logLevel; }
  bool SendInBackground() const { return sendInBackground; }

  // 12 characters, each a lowercase letter or a digit.
  static bool IsValidAppToken(std::string_view token);
  static bool IsValidEnvironment(std::string_view environment);

 private:
  std::string appToken;
  std::string environment;
  bool allowSuppressLogLevel;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  bool sendInBackground = false;
};

}  // namespace qd
