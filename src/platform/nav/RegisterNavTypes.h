#pragma once

namespace qd {

// Registers the navigation component classes (agent, obstacle). A second call changes nothing.
void RegisterNavTypes();

}  // namespace qd
