/*
 * Makes the vertical group's settings and its SetDirty operation reachable by name; the class
 * itself declares none of them, so they are inherited from LinearLayoutGroup or its bases.
 */
#include "platform/widgets/VerticalLayoutGroup.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void VerticalLayoutGroup::Register() {
  TypeBuilder<VerticalLayoutGroup>("VerticalLayoutGroup")
      .Field("padding", &VerticalLayoutGroup::padding)
      .Field("childAlignment", &VerticalLayoutGroup::childAlignment)
      .Field("spacing", &VerticalLayoutGroup::spacing)
      .Field("fillWidth", &VerticalLayoutGroup::fillWidth)
      .Field("fillHeight", &VerticalLayoutGroup::fillHeight)
      .Op("SetDirty", &VerticalLayoutGroup::SetDirty);
}

}  // namespace qd
