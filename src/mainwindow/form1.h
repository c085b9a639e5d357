#pragma once
// The main window: hosts the document's tabs and the status bar `SB1`.
#include <QMainWindow>

#include "app/chooser_owner.h"
#include "engine/form_engine.h"

class QLabel;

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

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A resize of the central area (the window, or the bars around it) lays
  // the page out again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void Form_Unload();

  QLabel* sb1Panel1_ = nullptr;
  QWidget* pageArea_ = nullptr;  // the central area holding the tabs and the page
  engine::FormEngine formEngine_;
  Module1::CommonDialogState commonDialog1_;
  bool unloaded_ = false;
  bool frameCorrected_ = false;
};
