#pragma once
// The engine's loading flag raised for the life of the guard: the program
// itself fills the window's controls.
#include "engine/form_engine.h"

namespace engine {

class LoadingGuard {
 public:
  explicit LoadingGuard(FormEngine& e) : e_(e) { e_.bLoading = true; }
  ~LoadingGuard() { e_.bLoading = false; }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

 private:
  FormEngine& e_;
};

}  // namespace engine
