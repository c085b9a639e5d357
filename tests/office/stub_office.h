#pragma once
// A stand-in for soffice: a shell script that writes its arguments, one a
// line, to a log and behaves as STUB_MODE says: "ok" writes the converted
// file (or the join output), "fail" exits with 3, "hang" sleeps, "nooutput"
// succeeds without writing anything. TRV_SOFFICE (and TRV_PYTHON) name it
// while the object lives.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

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
  hang) sleep 20; exit 0 ;;
  nooutput) exit 0 ;;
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
[ -n "$out" ] && printf 'made from %s\n' "$last" > "$out"
exit 0
)");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TRV_SOFFICE", script_.toLocal8Bit());
    qputenv("TRV_PYTHON", script_.toLocal8Bit());
    qputenv("STUB_LOG", log().toLocal8Bit());
    qputenv("STUB_MODE", mode);
  }
  ~StubOffice() {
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
  QString folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QString script_;
};

}  // namespace office_test
