#pragma once
// What a save of the XML editor writes: the very bytes a file was opened
// with while its text is the one they gave; after an edit, the text in the
// file's own encoding, every line the edit left as it was in its old bytes.
#include <QByteArray>
#include <QString>
#include <optional>

#include "xmltools/editor_text.h"

namespace xmltools {

// The text an editor shows and where it came from.
struct OpenedText {
  bool read = false;  // read from a file's bytes, not handed over as text
  QByteArray bytes;   // the file's bytes as read
  QString text;       // the text they gave, or the text handed over
  QString encoding = QStringLiteral("UTF-8");  // read in; for a text handed over, to write it in
  bool byteOrderMark = false;
  bool crlf = false;         // the text's "\n" are CR LF in the file
  bool unsupported = false;  // no library reads the encoding the file names
  QString declaredOtherwise;  // the file's declaration names another encoding than its first bytes show
};

// The text of bytes as they were decoded; read: from a file.
OpenedText OpenedFrom(DecodedText decoded, QByteArray bytes, bool read);

struct SavedBytes {
  QByteArray bytes;
  QString encoding;        // written in
  bool unchanged = false;  // the very bytes opened
  // As the written bytes read back: lines not valid in their encoding, and
  // a declaration that names another encoding than the first bytes show.
  QString invalidIn;
  int invalidLine = 0;
  QString declaredOtherwise;
};

// The bytes a save writes of text. The encoding is the one the file was
// read in while its XML declaration names the same as before, else the one
// the declaration now names. Nothing when the encoding cannot be written, a
// character has no bytes in it, or the bytes would not read back as the text
// (nor as XML, where libxml2 read the file): *error then says why, in Russian.
std::optional<SavedBytes> BytesToSave(const QString& text, const OpenedText& opened, QString* error);

}  // namespace xmltools
