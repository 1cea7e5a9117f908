#include "ui/RateGame.h"

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Button.h"

namespace qd {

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
      .Op("ShowLater", &RateGame::ShowLater)
      .NotYetBuilt();
}

void RateGame::ShowRateGame() {}

void RateGame::RateUs() {}

void RateGame::HideRateGame() {}

void RateGame::ShowLater() {}

}  // namespace qd
