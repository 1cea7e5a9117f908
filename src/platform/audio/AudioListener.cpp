#include "platform/audio/AudioListener.h"

namespace qd {

float AudioListener::volume = 1;

}  // namespace qd
