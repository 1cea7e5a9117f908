#pragma once

namespace qd {

// Registers every game component class with the type registry (defined by the game, in
// src/flow). Call once per process, after the engine's own registrations.
void RegisterGameTypes();

}  // namespace qd
