#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "combat/KRQuestion.h"

namespace qd {

class PrefsStore;

// Every question the game can ask: the bundled bank and the player's packs, each kept with its
// file name, and the switches (preferences) that leave packs and categories out. A category is
// a questionType.
class QuestionBank {
 public:
  struct Pack {
    std::string file;  // the bundled bank's content path, or the pack's file name
    bool bundled = false;
    std::vector<KRQuestion> questions;
  };

  // Adds a pack; each question learns its sourceFile.
  void Add(Pack pack);
  // Reads every "<folder>/*.json" (name order; a missing folder holds none). A pack that
  // cannot be used is left out with one warning line naming it with its line and column.
  void AddPacksFrom(const std::filesystem::path& folder, std::vector<std::string>& warnings);

  const std::vector<Pack>& Packs() const { return packs; }
  // The categories of every pack, sorted, each once.
  std::vector<std::string> Categories() const;

  // Preference keys, 1 (the default) on, 0 off.
  static std::string PackKey(const std::string& file) { return "QuestionPack:" + file; }
  static std::string CategoryKey(const std::string& category) { return "QuestionCategory:" + category; }
  static bool IsOn(const PrefsStore* prefs, const std::string& key);

  // The questions of the packs and categories switched on, packs in order. When the switches
  // leave nothing to ask, every question: a fight always has one.
  std::vector<KRQuestion> Selected(const PrefsStore* prefs) const;
  // True unless switching the category off would leave no category on that has a question in
  // a pack switched on.
  bool CanSwitchOff(const PrefsStore* prefs, const std::string& category) const;

  // The folder of a data folder that players drop their packs in.
  static std::filesystem::path PackFolder(const std::filesystem::path& dataDir) { return dataDir / "questions"; }

 private:
  std::vector<Pack> packs;
};

}  // namespace qd
