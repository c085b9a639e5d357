#pragma once
// The processor time and peak memory of the benchmark process (VmHWM of /proc/self/status) in
// kilobytes, and what it holds now, so that a benchmark can report what a step raised it by. Run a
// benchmark alone (--benchmark_filter) for a figure that earlier steps of the
// same process do not hide.
#include <QByteArray>
#include <QFile>
#include <ctime>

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

// Milliseconds of processor time the process has used (user and system, so
// a file write counts): ratios between a step and its baseline taken from it
// hold on a machine that other work loads, where the wall clock does not.
inline double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace bench
