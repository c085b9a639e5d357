#pragma once
// What differs between the windows that run a FormEngine (the main window and
// every record editor), as plain data. Behaviour that differs goes through
// the FormHost virtuals instead.
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/descriptor_tables.h"

namespace engine {

struct HostProfile {
  // The section kinds, in index order (at most kSectionSlots). The record
  // editor passes the one section of the record kind it edits.
  std::vector<SectionDescriptor> sections;

  // The DescriptorTexts of the field, grid-column and dictionary tables
  // (line feeds between rows are allowed).
  QString fieldText;
  QString columnText;
  QString dictionaryText;

  // How the cells of a row map onto the members (15 cells per field row in
  // the main window, 17 in the record editor).
  FieldCells fieldCells = FieldCells::MainWindow();
  ColumnCells columnCells = ColumnCells::MainWindow();

  // Keep only the field and column rows whose section key is one of
  // `sections` (exact comparison); the record editor filters its texts so.
  bool keepListedSectionsOnly = false;

  // The layout file beside the program whose height and width lines the
  // build applies: "ini" + lower-case sExt + ".txt" for the main window,
  // "iniM" + lower-case sExt + ".txt" for the record editor.
  QString layoutFileName;

  // The field key whose row becomes iAvtoFailRow; empty when the host has none.
  QString autoSaveFieldKey;

  // EditorKind words shown in a text box (Text when the height is 1 or the
  // kind is "ТекстН", else TextM) and in a date or time picker.
  QStringList textKinds;
  QStringList dateKinds;
  // Text kinds whose box shows "*" for every character.
  QStringList passwordKinds;
  // Kinds whose value box is never shown: the value is edited through the
  // field's button alone (the record editor's nested records).
  QStringList hiddenValueKinds;
  // Text kinds chosen through a "Выбрать..." button that is never disabled.
  QStringList chooserKinds;

  // Code prefix of the entries that the combos of the document dictionaries
  // (ids containing "dAllDocuments") list, "" for every entry: a record
  // editor's document-code filter.
  QString comboCodeFilter;

  // The chooser of an applied file ("Обзор" fields of browse kind "12"):
  // its status while open, its filter and the one it opens on, its status after a choice.
  struct FileChooserTexts {
    QString choosing = QStringLiteral("Выберите XML-файл...");
    QString filter = QStringLiteral("Все файлы (*.*)|*.*|XML-файл|*.xml");
    int filterIndex = 2;
    QString chosen = QStringLiteral("XML-файл успешно выбран.");
  };
  FileChooserTexts xmlFileChooser;

  // Stems of the list files beside the program (stem + lower-case sExt +
  // ".txt"): the combo fields' items and the grid columns' items.
  QString listFileStem = QStringLiteral("list");
  QString tableListFileStem = QStringLiteral("listt");
};

// The main window's profile: its 13 sections, its compiled tables, initrv.txt.
HostProfile MainWindowProfile();

// A section kind: key, long caption, tab caption, mandatory, several instances.
SectionDescriptor section(const QString& key, const QString& caption, const QString& tabCaption, bool mandatory,
                          bool several);

// The main window's section list (index order).
std::vector<SectionDescriptor> MainWindowSections();

// A compiled descriptor text (a Qt resource such as ":/tables/fields.txt"),
// UTF-8, as stored (SplitDescriptorText drops its line feeds); "" when it
// cannot be read.
QString LoadDescriptorResource(const QString& resourcePath);

}  // namespace engine
