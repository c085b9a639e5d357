#pragma once
// A program-wide place to send a status text to. The helpers of Module1 know
// no window; the main window connects its status bar here when it loads.
#include <QString>
#include <functional>

namespace Module1 {

// Installs the receiver of status texts; an empty function disconnects it.
void SetStatusSink(std::function<void(const QString&)> sink);

// Passes the text to the receiver, when one is installed.
void ReportStatus(const QString& text);

}  // namespace Module1
