#pragma once
// The processor time and peak memory of the benchmark process (VmHWM of /proc/self/status) in
// kilobytes, and what it holds now, so that a benchmark can report what a step raised it by.
#include <QByteArray>
#include <QFile>
#include <ctime>

#include <malloc.h>

namespace bench {

inline long StatusKb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray name = QByteArray(key) + ':';
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
  return 0;
}

inline long PeakKb() { return StatusKb("VmHWM"); }
// The memory the process holds now.
inline long RssKb() { return StatusKb("VmRSS"); }

// The peak starts again from what the process holds now (Linux: "5" into
// /proc/self/clear_refs), so that a step's peak is not hidden by an earlier
// one's; memory that earlier steps freed goes back to the system first, so
// that a step that reuses it still counts it. The memory held now, in kilobytes.
inline long StartPeak() {
  malloc_trim(0);
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
  return RssKb();
}

// Milliseconds of processor time the process has used (user and system, so
// a file write counts): ratios between a step and its baseline taken from it
// hold on a machine that other work loads, where the wall clock does not.
inline double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace bench
