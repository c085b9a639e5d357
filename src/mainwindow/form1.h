#pragma once
// The main window: hosts the document's tabs and the status bar `SB1`.
#include <QMainWindow>

#include "app/chooser_owner.h"
#include "engine/form_engine.h"
#include "mainwindow/commands.h"

class QLabel;
class QMenu;
class QToolBar;

class Form1 : public QMainWindow, public Module1::ChooserOwner, public engine::FormHost {
  Q_OBJECT
 public:
  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

  // The first panel of the status bar, where operations report their result.
  void SetStatus(const QString& text) override;
  QString StatusText() const;

  // The form engine of the document's tabs and fields.
  engine::FormEngine& Engine() { return formEngine_; }
  // What the engine asks of its window.
  Module1::ChooserOwner* ChooserWindow() override { return this; }
  void ShowStatus(const QString& text) override { SetStatus(text); }

  // The remembered folders (picture/attachment files, XML files, print
  // templates) and the program folder.
  QString sAppPath;
  QString sOpenRisPath;
  QString sOpenXMLPath;
  QString sTmpPath;

  // The shared file and folder choosers reach the window through these.
  Module1::CommonDialogState* CommonDialog1() override { return &commonDialog1_; }
  Module1::RememberedFolders Folders() override { return {sAppPath, sOpenRisPath, sOpenXMLPath, sTmpPath}; }

  // The command dispatchers: a toolbar button by its key, a drop-down menu
  // item by its key (position counted from 1 in its owner's menu), and a key
  // with its shift state (1 Shift, 2 Ctrl, 4 Alt), which sets the code to 0
  // when it takes the key from the control in focus.
  void Toolbar1_ButtonClick(const QString& key);
  void Toolbar1_ButtonMenuClick(const QString& ownerKey, const QString& itemKey, int position, const QString& caption);
  void Form_KeyDown(int& keyCode, int shift);
  void RunCommand(mainwindow::Command command);
  // Puts the recent documents (User\LastFiles0..9) under the `Open` menu.
  void FillRecentFiles();
  QToolBar* Toolbar1() const { return toolbar1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A resize of the central area (the window, or the bars around it) lays
  // the page out again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void CreateToolbar();
  void Form_Unload();

  QLabel* sb1Panel1_ = nullptr;
  QToolBar* toolbar1_ = nullptr;
  QMenu* openMenu_ = nullptr;
  QWidget* pageArea_ = nullptr;  // the central area holding the tabs and the page
  engine::FormEngine formEngine_;
  Module1::CommonDialogState commonDialog1_;
  bool unloaded_ = false;
  bool frameCorrected_ = false;
};
