#pragma once
// A main-window page offscreen, with the document file of its engine, and
// document texts written the way the file holds them.
#include <QCheckBox>
#include <QDateEdit>
#include <QStringList>

#include "document/document_file.h"
#include "engine/page_test_support.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"

namespace doc_test {

// A line of quoted fields, each quote doubled, as the file holds it.
inline QString Line(const QStringList& fields) {
  QString out;
  for (const QString& f : fields) {
    if (!out.isEmpty()) out += u',';
    QString d = f;
    d.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    out += u'"' + d + u'"';
  }
  return out;
}

// The bytes of a file of these lines, each ended by CR LF.
inline QByteArray File(const QStringList& lines) {
  QString text;
  for (const QString& l : lines) text += l + QStringLiteral("\r\n");
  return platform::encodeAnsi(text);
}

inline const QString kHeader = QStringLiteral("\"Verizad:DezuduraverOraziv\"");

struct Doc {
  std::unique_ptr<page_test::Page> page = page_test::MainPage();
  document::DocumentFile file{*page->engine};
  engine::FormEngine& e() { return *page->engine; }

  Doc() { page->engine->СоздатьФайл(); }

  // Reads the bytes into the page; the parse result for inspection.
  document::ParseResult Open(const QByteArray& bytes) {
    document::ParseResult r = document::ParseDocument(e(), bytes);
    if (r.error == document::ParseError::None) file.Apply(r.content);
    return r;
  }
  QByteArray Saved() const { return file.Bytes(); }

  int Row(const QString& key) { return e().НомерЗакладки(key); }
  QWidget* Control(const QString& key, int instance = 1) {
    return e().Элемент(engine::ElementIndex(instance, Row(key)), engine::kRoleValue);
  }
  QString Text(const QString& key, int instance = 1) { return e().ElementText(engine::ElementIndex(instance, Row(key))); }
  platform::FlexGrid* Grid(const QString& key, int instance = 1) {
    return qobject_cast<platform::FlexGrid*>(Control(key, instance));
  }
  int Section(const QString& key) { return e().НомерРаздела(key); }
};

}  // namespace doc_test
