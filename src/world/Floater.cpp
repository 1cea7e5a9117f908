#include "world/Floater.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void Floater::Register() {
  TypeBuilder<Floater>("Floater")
      .Field("offset", &Floater::offset)
      .Field("speed", &Floater::speed)
      .Field("range", &Floater::range)
      .NotYetBuilt();
}

}  // namespace qd
