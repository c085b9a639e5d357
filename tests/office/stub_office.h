#pragma once
// A stand-in for soffice: a shell script that writes its arguments, one a
// line, to a log and behaves as STUB_MODE says: "ok" writes the converted
// file (or the join output), "fail" exits with 3, "hang" never ends by
// itself, "nooutput" succeeds without writing anything, "sayserror" exits
// with 0 after the office's own error line, "locale" logs its locale
// variables as a second call. A conversion to odt
// copies its source (a test's Word template is an ODF package under a Word
// name); any other output says what it was made from. TRV_SOFFICE (and
// TRV_PYTHON) name it while the object lives, and the office profile (with
// its lock) is a private one in the stub's folder, so that a test with the
// stub never waits for a real office of another test.
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace office_test {

class StubOffice {
 public:
  explicit StubOffice(const QByteArray& mode = "ok") {
    script_ = dir_.filePath("soffice");
    QFile f(script_);
    f.open(QIODevice::WriteOnly);
    f.write(R"(#!/bin/sh
for a in "$@"; do printf '%s\n' "$a" >> "$STUB_LOG"; done
echo "--end--" >> "$STUB_LOG"
case "$STUB_MODE" in
  fail) echo "general error" >&2; exit 3 ;;
  hang) exec sleep 3600 ;;
  nooutput) exit 0 ;;
  sayserror) echo "Error: source file could not be loaded"; exit 0 ;;
  locale) printf '%s\n' "LANG=$LANG" "LC_ALL=$LC_ALL" "LC_CTYPE=$LC_CTYPE" "--end--" >> "$STUB_LOG"; exit 0 ;;
esac
fmt=""; outdir=""; out=""; last=""
while [ $# -gt 0 ]; do
  case "$1" in
    --convert-to) fmt="$2"; shift ;;
    --outdir) outdir="$2"; shift ;;
    --output) out="$2"; shift ;;
  esac
  last="$1"; shift
done
if [ -n "$fmt" ]; then b=$(basename "$last"); out="$outdir/${b%.*}.$fmt"; fi
if [ "$fmt" = odt ]; then cp "$last" "$out"; exit $?; fi
[ -n "$out" ] && printf 'made from %s\n' "$last" > "$out"
exit 0
)");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TRV_SOFFICE", script_.toLocal8Bit());
    qputenv("TRV_PYTHON", script_.toLocal8Bit());
    qputenv("STUB_LOG", log().toLocal8Bit());
    qputenv("STUB_MODE", mode);
    savedCache_ = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", dir_.filePath("cache").toLocal8Bit());
  }
  ~StubOffice() {
    if (savedCache_.isEmpty()) qunsetenv("XDG_CACHE_HOME");
    else qputenv("XDG_CACHE_HOME", savedCache_);
    qunsetenv("TRV_SOFFICE");
    qunsetenv("TRV_PYTHON");
    qunsetenv("STUB_MODE");
  }
  QString path() const { return script_; }
  QString log() const { return dir_.filePath("log.txt"); }
  // The argument lists of the calls so far.
  std::vector<QStringList> calls() const {
    QFile f(log());
    std::vector<QStringList> out(1);
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
      if (line == "--end--") out.emplace_back();
      else out.back() << line;
    }
    out.pop_back();
    return out;
  }
  // The calls once there are at least count of them, for calls started
  // detached; the bound only keeps a broken test from waiting forever.
  std::vector<QStringList> callsOnceThereAre(size_t count) const {
    const QDeadlineTimer bound(120000);
    std::vector<QStringList> seen = calls();
    while (seen.size() < count && !bound.hasExpired()) {
      QThread::msleep(10);
      seen = calls();
    }
    return seen;
  }
  QString folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QString script_;
  QByteArray savedCache_;
};

}  // namespace office_test
