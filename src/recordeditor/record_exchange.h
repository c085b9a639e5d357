#pragma once
// The record of a record editor going in and out of its source: the open
// reads it from the owner's field or grid row (or, in settings mode, from the
// settings store) into the page; the save checks it, builds its XML (or its
// settings values) and writes it back. The functions below the class are the
// steps a nested-record command can use on their own.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/value_cipher.h"
#include "recordeditor/frm_md_multi.h"

namespace platform {
class FlexGrid;
}

namespace recordeditor {

// What one editor window's record keeps between its open and its saves.
struct RecordState {
  // The declarant type: 0 person (or the first of four), 1 organisation, 2
  // governance, 3 foreign organisation; -1 when none is marked.
  int declarantType = 0;
  // A record text that did not parse: kept, and asked about before a save
  // writes over it.
  QString damagedText;
  // Stored (encrypted) passwords by element: kept when the user does not
  // type the password again.
  std::map<int, QString> storedPasswords;
  bool openedModified = false;  // filled from the stored declarant text
  bool newPage = false;         // the page is made empty, not opened
};

// One exchange may serve several windows (a nested editor handed its
// opener's): each window keeps its own state here.
class RecordExchange : public RecordIo {
 public:
  // The open's value step, or the empty page of the command "New".
  void FillValues(frmMDMulti& editor) override;
  bool SaveRecord(frmMDMulti& editor) override;
  bool OpenedModified(const frmMDMulti& editor) const override;
  int DeclarantType(const frmMDMulti& editor) const override;
  void SetDeclarantType(frmMDMulti& editor, int type) override { State(editor).declarantType = type; }

  // Makes an empty record page with the default table rows of tablM.txt.
  void NewPage(frmMDMulti& editor);

  RecordState& State(const frmMDMulti& editor);

 private:
  void openNested(frmMDMulti& editor, RecordState& state);
  void openSettings(frmMDMulti& editor, RecordState& state);
  std::map<const frmMDMulti*, RecordState> states_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The record text kept by the owner: its grid row's last cell, or its field.
QString ReadOwnerRecord(const EditorOpenParameters& p, const platform::FlexGrid* fgOwner);
// Stores the record text into the owner and marks the owner modified; false
// (and error) when the place to store it does not exist.
bool WriteOwnerRecord(const EditorOpenParameters& p, platform::FlexGrid* fgOwner, const QString& text,
                      QString* error = nullptr);

// Watches the password boxes of a freshly built page: a password counts as
// typed again only after the user's own edit, whatever the program writes
// into the box later.
void WatchPasswordEdits(engine::FormEngine& e);
// Whether the user has edited the password box since the page was built or saved.
bool PasswordTyped(const QWidget* box);
void ForgetPasswordTyped(QWidget* box);

// Fills the page of an engine from a record text; false when the text is
// not empty and does not parse. Passwords found go to passwords.
bool FillFromRecordText(engine::FormEngine& e, const QString& text, std::map<int, QString>* passwords = nullptr);

// What a save builds: the record's text (no declarations), or the settings
// values in settings mode; problems that forbid storing it.
struct BuiltRecord {
  QString xml;         // "" when the record has no content
  bool hasContent = false;
  std::vector<std::pair<QString, QString>> settings;  // key, value
  QStringList errors;  // each a protocol line
  QStringList warnings;  // each a protocol line: stored, but worth a look
  QString neighbours;  // cadastral numbers of the neighbours' column
  std::map<int, QString> passwords;  // stored form of each password field, by element
};
struct BuildOptions {
  bool settingsMode = false;
  QString recordKind;
  int declarantType = 0;
  bool bDeclarant = false;
  const std::map<int, QString>* storedPasswords = nullptr;
  // How a typed password is encrypted; empty: ModuleEDS::EncryptValue.
  std::function<ModuleEDS::CipherResult(const QString&)> encrypt;
};
BuiltRecord BuildRecord(engine::FormEngine& e, const BuildOptions& options);

// Shows the save protocol in the XML text editor, when it holds anything.
void ShowSaveProtocol();

// The declarant field rule: whether field id takes part for the type.
bool DeclarantAdmits(const QString& id, bool fourTypes, int type);

}  // namespace recordeditor
