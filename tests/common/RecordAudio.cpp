#include "platform/audio/AudioSource.h"

namespace qd::test {
namespace {

// Tests check what sources were asked to play; the game itself keeps no such record.
const bool recordingPlays = (AudioSource::recordPlays = true);

}  // namespace
}  // namespace qd::test
