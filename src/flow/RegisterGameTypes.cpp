// Registers every game component class with the engine's type registry.
namespace qd {
void RegisterGameTypes() {}
}  // namespace qd
