#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "combat/KRTrivia.h"
#include "combat/QuestionBank.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class PrefsStore;
class QFTriviaCombat;

// Loads the question file into the trivia combat's question list, once, in its creation work,
// together with every pack a player dropped in <data>/questions/*.json, less the packs and
// categories switched off in the preferences. The whole file is read first: a file that cannot
// be used leaves the list as it was and writes one error line naming the file, the line and the
// column; a pack that cannot be used is skipped with one warning saying so.
class JSONReader : public Component {
 public:
  Ref<QFTriviaCombat> triviaCombat;
  // The question file, relative to the world's content folder (Services::contentDir); while
  // that is unknown nothing loads and an error says so.
  std::string jsonFile = "questions/questions.json";

  static void Register();

  void Awake() override;

  // The bundled bank and every pack of <data>/questions, as loaded.
  const QuestionBank& Bank() const { return bank; }
  // Refills the combat's list after a pack or category switch changed: the questions switched
  // on, shuffled, asked from the first.
  void ApplySelection();

  // Why the file could not be used, as the error line said; empty when it loaded (or before).
  const std::string& LoadError() const { return loadError; }

  // Parses a whole question file (see ParseQuestionFile) after checking it is within
  // JsonLimits::maxBytes. fileName only labels the lines.
  static bool ParseQuestions(std::string_view text, const std::string& fileName, KRTrivia& out, std::string& error,
                             std::vector<std::string>& warnings);

  // Reads <contentRoot>/<path> and parses it as above; the size is checked before reading. A
  // path that is absolute or steps out with ".." is refused.
  static bool LoadQuestions(const std::filesystem::path& contentRoot, const std::string& path, KRTrivia& out,
                            std::string& error, std::vector<std::string>& warnings);

  // Reads any question file (a player's pack) and parses it as above; fileName labels the lines.
  static bool LoadQuestionFile(const std::filesystem::path& file, const std::string& fileName, KRTrivia& out,
                               std::string& error, std::vector<std::string>& warnings);

 private:
  PrefsStore* Prefs() const;

  std::string loadError;
  QuestionBank bank;
};

}  // namespace qd
