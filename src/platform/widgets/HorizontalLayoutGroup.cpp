/*
 * Registers the row layout's fields and its SetDirty operation by name; the placing is inherited
 * and runs along axis 0, which the constructor passes on.
 */
#include "platform/widgets/HorizontalLayoutGroup.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void HorizontalLayoutGroup::Register() {
  TypeBuilder<HorizontalLayoutGroup>("HorizontalLayoutGroup")
      .Field("padding", &HorizontalLayoutGroup::padding)
      .Field("childAlignment", &HorizontalLayoutGroup::childAlignment)
      .Field("spacing", &HorizontalLayoutGroup::spacing)
      .Field("fillWidth", &HorizontalLayoutGroup::fillWidth)
      .Field("fillHeight", &HorizontalLayoutGroup::fillHeight)
      .Op("SetDirty", &HorizontalLayoutGroup::SetDirty);
}

}  // namespace qd
