#pragma once
// Program start: splash, file-type registration, then the main window.
#include <QWidget>
#include <functional>

namespace Module1 {

// Runs once before any window exists. makeMainWindow creates the main window
// (which loads itself); Main shows it modeless and returns.
void Main(const std::function<QWidget*()>& makeMainWindow);

}  // namespace Module1
