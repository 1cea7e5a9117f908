#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Button;

// The rate-the-game prompt.
class RateGame : public Component {
 public:
  std::string iOS_URL;
  std::string Android_URL;
  int32_t coolDownMinutes = 0;
  int32_t FirstShowInMinutes = 0;
  bool dontShowAgain = false;
  Ref<Button> buttonRateUs;
  Ref<Button> buttonLater;
  Ref<Object> ratePanel;

  static void Register();
  void ShowRateGame();
  void RateUs();
  void HideRateGame();
  void ShowLater();

 private:
  std::string lastShown;  // local date and time of the last ShowLater, "YYYY-MM-DD HH:MM:SS"
};

}  // namespace qd
