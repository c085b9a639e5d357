#pragma once
// The two windows that edit grids, shown and active offscreen, and a grid of
// each: the main window on a tab of a section or on a document of its own,
// the record editor of a kind; the mouse's click on a cell and its wheel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>

#include "common/scripted_ui.h"
#include "engine/form_engine.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/frm_md_multi.h"
#include "window_files.h"

namespace shown_grids {

inline platform::FlexGrid* GridOf(engine::FormEngine& e, const QString& key) {
  return qobject_cast<platform::FlexGrid*>(
      e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(key)), engine::kRoleValue));
}

// Shows and activates w, adds the first instance of section and shows its
// tab; the grid of field key there.
inline platform::FlexGrid* MainWindowGrid(Form1& w, const QString& section, const QString& key) {
  w.resize(1100, 800);
  w.show();
  QApplication::setActiveWindow(&w);
  engine::FormEngine& e = w.Engine();
  QString added = section;
  e.ДобавитьРаздел(added, true);
  for (int i = 0; i < e.TS1->count(); ++i)
    if (e.TabKey(i) == section) e.SelectTab(i);
  return GridOf(e, key);
}

// A document of the lines given (after the file's first line), opened in the
// shown main window on the tab of section; Saved() saves it with Ctrl+S and
// reads the file back.
struct OpenedDocument {
  testing_ui::ScriptedUi ui;
  QTemporaryDir folder;
  QString path = folder.filePath(QStringLiteral("Документ.trv"));
  Form1 w;
  engine::FormEngine& e = w.Engine();

  OpenedDocument(const QString& lines, const QString& section) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
      f.write(platform::encodeAnsi(QStringLiteral("\"Verizad:DezuduraverOraziv\"\r\n") + lines));
    f.close();
    w.resize(1200, 900);
    w.show();
    QApplication::setActiveWindow(&w);
    w.Открыть(path, false);
    for (int i = 0; i < e.TS1->count(); ++i)
      if (e.TabKey(i) == section) e.SelectTab(i);
    QApplication::processEvents();
  }
  QString Saved() {
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
    return platform::decodeAnsi(window_files::Bytes(path));
  }
  // The grid of table key of section, brought into view on the page.
  platform::FlexGrid* GridInView(const QString& section, const QString& key) {
    const int s = e.НомерРаздела(section);
    e.VS1->setValue(e.НомерЗакладки(key) - e.iRazdStart[static_cast<size_t>(s)]);
    QApplication::processEvents();
    return GridOf(e, key);
  }
};

// Shows and activates the record editor w; the grid of field key.
inline platform::FlexGrid* RecordEditorGrid(recordeditor::frmMDMulti& w, const QString& key) {
  w.resize(1000, 700);
  w.show();
  QApplication::setActiveWindow(&w);
  return GridOf(w.Engine(), key);
}

// The cell clicked with the mouse.
inline void ClickCell(platform::FlexGrid* grid, int r, int c) {
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(r, c).center());
}

// Notches of the wheel over w (down with a negative delta), where the mouse stands.
inline void Wheel(QWidget* w, int notches) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  for (int i = 0; i < std::abs(notches); ++i) {
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
  }
}

}  // namespace shown_grids
