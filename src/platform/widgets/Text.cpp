/*
 * Describes a label to the type system: the fields shared by graphics first, then the label's own,
 * on one builder.
 */
#include "platform/widgets/Text.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void Text::Register() {
  TypeBuilder<Text> builder("Text");
  RegisterGraphicFields(builder);
  builder.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize);
}

}  // namespace qd
