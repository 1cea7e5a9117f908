#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class Button;
class QFCombatTimer;
class QFGameController;
class QFUnitInfo;
class Sprite;

// The interface manager: screens, panels, answer-button looks and the settings popup.
class QFUIManager : public Component {
 public:
  enum class ButtonColor : int32_t { Blue = 0, Red = 1, Green = 2, Yellow = 3 };
  enum class AnswerMark { None, Right, Wrong };

  static Ref<QFUIManager> Instance;  // the first instance created; a second one is left alive
  Ref<QFCombatTimer> timer;
  Ref<QFUnitInfo> playerInfoWorld;  // the hero's panel while walking the level
  Ref<QFUnitInfo> playerInfo;
  Ref<QFUnitInfo> enemyInfo;
  Ref<Animator> worldScreenAnimator;
  Ref<Animator> combatScreenAnimator;
  Ref<Object> dragToMoveText;
  Ref<QFGameController> gameController;
  Ref<Object> settingsPopup;
  Ref<Object> settingsPopupBG;
  Ref<Animator> settingsPopupAnimator;
  Ref<Object> settingsButton;

  static void Register();
  void Awake() override;
  void ChangeButtonColor(Button* btn, ButtonColor color);
  // A check mark (right) or a cross (wrong) on an answer button beside its colour, so that the
  // verdict does not rest on colour alone; None takes it away. The mark is the button's child
  // "Mark", made on first use; the label keeps clear of it while it shows.
  void MarkAnswer(Button* btn, AnswerMark mark);
  void EnableButton(Button* btn);
  void DisableButton(Button* btn, bool showDisabledColor);
  void QuestionPop();
  void AnimateCorrectAnswer(Button* btn);
  void AnimateWrongAnswer(Button* btn);
  void ShowDamage();
  void DisableOnboardingHand();
  void EnableDragToMoveText();
  void DisableDragToMoveText();
  void OpenSettingsPopup();
  void CloseSettingsPopup();
  void ShowSettingsButton();
  void HideSettingsButton();

 private:
  // The close of the settings popup: its "Outro" plays, then the popup goes [1 s scaled time].
  Sequence CloseSettingsSequence();

  Ref<Animator> questionAnimator;
  Ref<Sprite> blueButtonSprite;
  Ref<Sprite> greenButtonSprite;
  Ref<Sprite> redButtonSprite;
  Ref<Sprite> yellowButtonSprite;
  Ref<Animator> damageIndicatorAnimator;
  Ref<Object> onboardingHand;
};

}  // namespace qd
