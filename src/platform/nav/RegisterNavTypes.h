#pragma once

namespace qd {

// Registers the navigation component classes (agent, obstacle, floor surface, wall). A second
// call changes nothing.
void RegisterNavTypes();

}  // namespace qd
