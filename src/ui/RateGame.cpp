#include "ui/RateGame.h"

#include <chrono>
#include <ctime>

#include "flow/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/TypeBuilder.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"
#include "platform/widgets/Button.h"

namespace qd {

namespace {

// Local date and time as "YYYY-MM-DD HH:MM:SS".
std::string LocalNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  char text[32];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text, length);
}

}  // namespace

void RateGame::Register() {
  TypeBuilder<RateGame>("RateGame")
      .Field("iOS_URL", &RateGame::iOS_URL)
      .Field("Android_URL", &RateGame::Android_URL)
      .Field("coolDownMinutes", &RateGame::coolDownMinutes)
      .Field("FirstShowInMinutes", &RateGame::FirstShowInMinutes)
      .Field("dontShowAgain", &RateGame::dontShowAgain)
      .Field("buttonRateUs", &RateGame::buttonRateUs)
      .Field("buttonLater", &RateGame::buttonLater)
      .Field("ratePanel", &RateGame::ratePanel)
      .Field("lastShown", &RateGame::lastShown)
      .Op("ShowRateGame", &RateGame::ShowRateGame)
      .Op("RateUs", &RateGame::RateUs)
      .Op("HideRateGame", &RateGame::HideRateGame)
      .Op("ShowLater", &RateGame::ShowLater);
}

PrefsStore* RateGame::Prefs() const {
  Services* services = Services::Find(GetWorld());
  return services != nullptr ? services->prefs : nullptr;
}

bool RateGame::IsOffered() const {
  const PrefsStore* prefs = Prefs();
  return !dontShowAgain && (prefs != nullptr ? prefs->GetInt(PrefKeys::ShowRateUs, 1) : 1) == 1;
}

void RateGame::Awake() {
  // Scenes usually bind the two controls themselves; a control bound to nothing of the prompt
  // gets the fitting pair, so the prompt can always be answered and closed.
  BindControl(buttonRateUs.Get(), {"RateUs", "HideRateGame"});
  BindControl(buttonLater.Get(), {"ShowLater", "HideRateGame"});
}

void RateGame::BindControl(Button* control, std::initializer_list<const char*> operations) {
  if (control == nullptr) return;
  for (const EventBinding& binding : control->onClick.Bindings())
    if (binding.target.Get() == &GetObject() && binding.type == &Type()) return;
  for (const char* operation : operations) control->onClick.AddBinding(&GetObject(), TypeName(), operation);
}

void RateGame::ShowRateGame() {
  if (!IsOffered()) return;
  // Once per launch at most: a player retrying a level is not asked again and again, and
  // "Later" means a later launch.
  if (Services* services = Services::Find(GetWorld());
      services != nullptr && !services->launchMarks.insert("RatePromptShown").second)
    return;
  if (Object* panel = ratePanel.Get()) panel->SetActive(true);
}

void RateGame::RateUs() {
  if (!IsOffered()) return;
  // Refused addresses are reported by the opener; the player has answered either way.
  UrlOpener::OpenOn(GetWorld(), Android_URL);
  dontShowAgain = true;
  if (PrefsStore* prefs = Prefs()) prefs->SetInt(PrefKeys::ShowRateUs, 0);
}

void RateGame::HideRateGame() {
  if (Object* panel = ratePanel.Get()) panel->SetActive(false);
}

void RateGame::ShowLater() { lastShown = LocalNow(); }

}  // namespace qd
