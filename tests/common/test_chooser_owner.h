#pragma once
// A window for the shared choosers in tests: it keeps every status text, has
// a common dialog (or not) and its own remembered folders; and a scripted Ui
// that also notes where each file or folder dialog started and what the
// current folder was while it was open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <vector>

#include "app/chooser_owner.h"
#include "common/scripted_ui.h"
#include "platform/program_folder.h"

namespace testing_ui {

class TestChooserOwner : public Module1::ChooserOwner {
 public:
  TestChooserOwner() : sAppPath(platform::programFolder()) {}

  void SetStatus(const QString& text) override { statuses << text; }
  Module1::CommonDialogState* CommonDialog1() override { return hasDialog ? &dialog : nullptr; }
  Module1::RememberedFolders Folders() override { return {sAppPath, sOpenRisPath, sOpenXMLPath, sTmpPath}; }
  QString FieldText(int n) override { return fieldTexts.value(n); }
  QString FieldKey(int n) override { return fieldKeys.value(n); }

  QString status() const { return statuses.isEmpty() ? QString() : statuses.last(); }

  QStringList statuses;
  bool hasDialog = true;
  Module1::CommonDialogState dialog;
  QString sAppPath, sOpenRisPath, sOpenXMLPath, sTmpPath;
  QHash<int, QString> fieldTexts, fieldKeys;
};

class RecordingUi : public ScriptedUi {
 public:
  std::optional<QString> folder(const QString& title, const QString& startFolder) override {
    folderStarts.push_back(startFolder);
    currentAtDialog.push_back(QDir::currentPath());
    return ScriptedUi::folder(title, startFolder);
  }
  platform::FileResult file(const platform::FileRequest& request) override {
    currentAtDialog.push_back(QDir::currentPath());
    return ScriptedUi::file(request);
  }

  std::vector<QString> folderStarts;
  std::vector<QString> currentAtDialog;
};

// An accepted file dialog with these files.
inline platform::FileResult Chosen(const QStringList& files, int filterIndex = 1) {
  platform::FileResult r;
  r.accepted = true;
  r.files = files;
  r.filterIndex = filterIndex;
  return r;
}

// A cancelled file dialog.
inline platform::FileResult Cancelled() { return {}; }

// A path beside the program.
inline QString InProgram(const QString& name) { return platform::joinPath(platform::programFolder(), name); }

// Makes an empty file.
inline void TouchFile(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

}  // namespace testing_ui
