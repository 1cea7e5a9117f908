#pragma once
#include "platform/widgets/LinearLayoutGroup.h"

namespace qd {

// Lays out its active children top to bottom (see LinearLayoutGroup).
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}

  static void Register();
};

}  // namespace qd
