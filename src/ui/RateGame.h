#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Button;
class PrefsStore;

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
  void Awake() override;
  // Activates ratePanel while the prompt is offered: "SHOWRATEUS" is exactly 1 and
  // dontShowAgain is clear.
  void ShowRateGame();
  // While offered: opens Android_URL through the URL opener, then never offers again
  // (dontShowAgain, "SHOWRATEUS" 0). Leaves the panel as it is.
  void RateUs();
  void HideRateGame();
  void ShowLater();

 private:
  PrefsStore* Prefs() const;
  bool IsOffered() const;
  void BindControl(Button* control, std::initializer_list<const char*> operations);

  std::string lastShown;  // local date and time of the last ShowLater, "YYYY-MM-DD HH:MM:SS"
};

}  // namespace qd
