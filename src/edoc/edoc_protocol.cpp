/*
 * Wraps Module1's protocol writer, fixing the protocol kind and the document stem for every call.
 * Start opens the protocol, and Add writes free-text lines with severity 0 for errors, 1 for
 * warnings and 2 for notes.
 */
#include "edoc/edoc_protocol.h"

#include <QFileInfo>

#include "app/path_parts.h"
#include "app/openers.h"
#include "app/protocol.h"
#include "platform/ansi_text.h"

namespace edoc {

EdocProtocol::EdocProtocol(int kind, const QString& documentName)
    : kind_(kind), documentName_(Module1::DocumentStem(documentName)) {}

void EdocProtocol::Start() {
  Module1::WriteProtocol(true, QString(), 0, 0, true, false, documentName_, false, false,
                         kind_ == Module1::kProtocolSignature, -1, kind_);
}

void EdocProtocol::Add(const QString& text, int severity) const {
  Module1::WriteProtocol(false, text, Module1::kMessageFreeText, severity, true, false, documentName_, false, false,
                         kind_ == Module1::kProtocolSignature, -1, kind_);
}

// The counts come from Module1's shared counters, not from state held by this object.
int EdocProtocol::Errors() const { return Module1::iErrCount; }
int EdocProtocol::Warnings() const { return Module1::iWarnCount; }
QString EdocProtocol::Path() const { return Module1::ProtocolFilePath(kind_, -1); }

// Nothing opens when the protocol file cannot be read; its lines are rejoined with CRLF before
// they go to the editor.
void EdocProtocol::Show() const {
  const platform::AnsiReadResult text = platform::readAnsiLines(Path());
  if (text.ok)
    Module1::OpenXmlEditor(text.lines.join(QStringLiteral("\r\n")), QFileInfo(Path()).absolutePath(),
                           QFileInfo(Path()).fileName(), true, false, 0, false);
}

}  // namespace edoc
