/*
 * Shows and hides the explanation card and keeps the flag that IsOpen reports. Awake hides the
 * card, Show fills and reveals it, Dismiss hides it again.
 */
#include "ui/QFExplanationCard.h"

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Text.h"

namespace qd {

void QFExplanationCard::Register() {
  TypeBuilder<QFExplanationCard>("QFExplanationCard")
      .Field("card", &QFExplanationCard::card)
      .Field("explanationText", &QFExplanationCard::explanationText)
      .Op("Show", &QFExplanationCard::Show)
      .Op("Dismiss", &QFExplanationCard::Dismiss);
}

void QFExplanationCard::Awake() {
  if (Object* shown = card.Get()) shown->SetActive(false);
}

void QFExplanationCard::Show(const std::string& explanation) {
  // Filled before the card is activated, so it does not appear with the previous text.
  if (Text* text = explanationText.Get()) text->text = explanation;
  if (Object* shown = card.Get()) shown->SetActive(true);
  // Set even when the card is missing, so Dismiss is still needed to clear it.
  open = true;
}

void QFExplanationCard::Dismiss() {
  if (Object* shown = card.Get()) shown->SetActive(false);
  open = false;
}

}  // namespace qd
