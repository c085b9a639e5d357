#pragma once
// What the tests of the document's file look at: a text field of the main
// window's first instance, by its key, and a file's bytes; and a click on a
// toolbar button or on an item of its drop-down.
#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QToolBar>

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

// Clicks the toolbar button, or with item given the item of its drop-down
// that shows that caption.
inline void ClickToolbar(Form1& w, const char* button, const QString& item = QString()) {
  QAction* owner = w.Toolbar1()->findChild<QAction*>(QString::fromLatin1(button));
  ASSERT_NE(owner, nullptr) << button;
  if (item.isEmpty()) {
    owner->trigger();
    return;
  }
  ASSERT_NE(owner->menu(), nullptr) << button;
  for (QAction* a : owner->menu()->actions())
    if (a->text() == item) {
      a->trigger();
      return;
    }
  ADD_FAILURE() << item.toStdString();
}

}  // namespace window_files
