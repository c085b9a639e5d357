#pragma once
// What the tests of the document's file look at: a text field of the main
// window's first instance, by its key, and a file's bytes.
#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QString>

#include "engine/form_engine.h"
#include "mainwindow/form1.h"

namespace window_files {

inline QLineEdit* Box(Form1& w, const char* key) {
  engine::FormEngine& e = w.Engine();
  return qobject_cast<QLineEdit*>(
      e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QString::fromUtf8(key))), engine::kRoleValue));
}

inline QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace window_files
