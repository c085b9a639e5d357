#pragma once
// Record editor engines for the tests: the tables of a record kind built
// through the record editor's own profile and build steps, without a window.
#include <QLineEdit>
#include <memory>

#include "engine/form_engine.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_descriptors.h"

namespace record_test {

// The engine of one record editor with its build hooks, as a window would run it.
class RecordTables : public engine::FormHost {
 public:
  explicit RecordTables(recordeditor::DescriptorRequest request) : request_(std::move(request)) {
    if (auto profile = recordeditor::RecordEditorProfile(request_)) {
      engine = std::make_unique<engine::FormEngine>(std::move(*profile), this);
      engine->BuildDescriptors();
    }
  }
  void FieldRowsBuilt(engine::FormEngine& e) override { recordeditor::RecordFieldRowsBuilt(e, request_, result); }
  void ColumnRowsBuilt(engine::FormEngine& e) override { recordeditor::RecordColumnRowsBuilt(e); }

  std::unique_ptr<engine::FormEngine> engine;  // nullptr: the kind is not in the catalogue
  recordeditor::DescriptorResult result;

 private:
  recordeditor::DescriptorRequest request_;
};

inline recordeditor::DescriptorRequest Settings() {
  recordeditor::DescriptorRequest r;
  r.settingsMode = true;
  r.sRVers = QStringLiteral("Настройки");
  return r;
}

// The parameters that open a record editor of a kind under a title.
inline recordeditor::EditorOpenParameters Parameters(const QString& kind, const QString& title = {}, int rejim = 0) {
  recordeditor::EditorOpenParameters p;
  p.sRVers = kind;
  p.formname = title;
  p.rejim = rejim;
  return p;
}

// The parameters with which the main window opens the settings window.
inline recordeditor::EditorOpenParameters SettingsParameters() {
  return Parameters(QStringLiteral("Настройки"), QStringLiteral("Настройки"), -1);
}

// The settings window as the owner of a nested record: the declarant field
// that keeps it, and the parameters that open the record's editor on it.
struct SettingsOwner {
  recordeditor::frmMDMulti window{SettingsParameters()};
  int keep = window.Engine().НомерЗакладки(QStringLiteral("МПЗаявительСведXML"));
  QLineEdit* box = qobject_cast<QLineEdit*>(window.Engine().Элемент(keep, engine::kRoleValue));

  recordeditor::EditorOpenParameters nested(const QString& kind) {
    recordeditor::EditorOpenParameters p = Parameters(kind);
    p.qMain = keep;
    p.owner = {&window.Engine(), false};
    return p;
  }
};

inline recordeditor::DescriptorRequest Nested(const QString& kind, recordeditor::RecordOwner owner = {},
                                              int qMain = -1, int kMain = -1, int rowMain = -1) {
  recordeditor::DescriptorRequest r;
  r.sRVers = kind;
  r.owner = owner;
  r.qMain = qMain;
  r.kMain = kMain;
  r.rowMain = rowMain;
  return r;
}

}  // namespace record_test
