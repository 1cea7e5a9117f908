#pragma once
#include "platform/widgets/LinearLayoutGroup.h"

namespace qd {

// Lays out its active children left to right (see LinearLayoutGroup).
class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}

  static void Register();
};

}  // namespace qd
