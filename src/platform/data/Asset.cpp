#include "platform/data/Asset.h"

namespace qd {

Asset::~Asset() = default;

}  // namespace qd
