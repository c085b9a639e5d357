/*
 * Keeps one receiver in a function-local static, created at first use; ReportStatus drops texts
 * while none is set.
 */
#include "app/status_sink.h"

namespace Module1 {
namespace {

std::function<void(const QString&)>& Sink() {
  static std::function<void(const QString&)> sink;
  return sink;
}

}  // namespace

void SetStatusSink(std::function<void(const QString&)> sink) { Sink() = std::move(sink); }

void ReportStatus(const QString& text) {
  if (Sink()) Sink()(text);
}

}  // namespace Module1
