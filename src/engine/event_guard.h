#pragma once
// The engine's handlers run from Qt's event loop, which no exception may
// leave: each one runs its body through Guarded.
namespace engine {

// Runs f; an exception it throws ends there.
template <class F>
void Guarded(F&& f) noexcept {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace engine
