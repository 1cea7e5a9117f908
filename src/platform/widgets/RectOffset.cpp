/*
 * Ties each margin to its key in files, so the keys here must match the saved data.
 */
#include "platform/widgets/RectOffset.h"

#include "platform/data/RecordCodec.h"

namespace qd {

void RectOffset::Reflect(RecordBuilder<RectOffset>& fields) {
  fields.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

}  // namespace qd
