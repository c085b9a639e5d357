/*
 * Wraps WriteProtocol for one protocol kind and document. Start writes the file anew and clears
 * the shared counters, Add appends findings, and Errors and Warnings read those counters, so they
 * describe whichever protocol was started last. Show, StatusNote and MessageText each branch on
 * ProtocolFailure: a protocol written whole is pointed to, and otherwise the reason and findings
 * are given instead.
 */
#include "app/protocol_writer.h"

#include <QFileInfo>

#include "app/path_parts.h"
#include "app/openers.h"
#include "app/protocol.h"
#include "platform/ansi_text.h"

namespace Module1 {

ProtocolWriter::ProtocolWriter(int kind, const QString& documentName)
    : kind_(kind), documentName_(DocumentStem(documentName)) {}

void ProtocolWriter::Start() const { Write(true, QString(), 0); }

void ProtocolWriter::Add(const QString& text, int severity) const { Write(false, text, severity); }

void ProtocolWriter::Write(bool start, const QString& text, int severity) const {
  // Only kind_ drives the call: the print and signature flags follow it, export and save stay
  // false, every line is free text and no archive number is passed.
  WriteProtocol(start, text, kMessageFreeText, severity, true, false, documentName_, kind_ == kProtocolPrint, false,
                kind_ == kProtocolSignature, -1, kind_);
}

int ProtocolWriter::Errors() const { return iErrCount; }
int ProtocolWriter::Warnings() const { return iWarnCount; }
QString ProtocolWriter::Path() const { return ProtocolFilePath(kind_, -1); }

void ProtocolWriter::Show() const {
  if (!ProtocolFailure().isEmpty()) return;
  const platform::AnsiReadResult text = platform::readAnsiLines(Path());
  if (text.ok)
    OpenXmlEditor(text.lines.join(QStringLiteral("\r\n")), QFileInfo(Path()).absolutePath(),
                  QFileInfo(Path()).fileName(), true, false, 0, false);
}

QString ProtocolWriter::StatusNote() const {
  const QString failure = ProtocolFailure();
  if (failure.isEmpty()) return QStringLiteral(" (см. протокол).");
  return QStringLiteral(". Протокол не записан: ") + failure + u'.';
}

QString ProtocolWriter::MessageText(const QString& status) const {
  if (ProtocolFailure().isEmpty()) return status + QStringLiteral("\nПротокол: ") + Path();
  // The text below says that the protocol was not written: the status's note need not.
  const QString note = StatusNote();
  // With status "Ошибок: 2. Протокол не записан: X." the note is cut off and a period put back,
  // giving "Ошибок: 2." above the unwritten-protocol text.
  const QString counts = status.endsWith(note) ? status.chopped(note.size()) + u'.' : status;
  return counts + u'\n' + UnwrittenProtocolText();
}

}  // namespace Module1
