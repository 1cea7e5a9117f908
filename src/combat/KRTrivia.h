#pragma once
#include <vector>

#include "combat/KRQuestion.h"

namespace qd {

// The root of the question file: its questions in file order.
struct KRTrivia {
  std::vector<KRQuestion> trivia;

  static void Reflect(RecordBuilder<KRTrivia>& fields);
};

}  // namespace qd
