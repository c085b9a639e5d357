#pragma once
// The form engine shared by the main window and every record editor: the
// descriptor tables, the section instance state, the registry of field
// controls, element addressing and the lookups by key. Each window owns one
// FormEngine; record editors nest, so nothing here is program-wide.
//
// What differs between the windows is the HostProfile given at construction
// and the FormHost virtuals; an engine constructed without a host (tests)
// runs with one that does nothing.
#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "engine/control_registry.h"
#include "engine/descriptor_tables.h"
#include "engine/form_host.h"
#include "engine/host_profile.h"
#include "engine/section_state.h"

class QObject;
class QWidget;

namespace engine {

inline constexpr int kRazdStartSize = 101;  // iRazdStart has entries 0..100

class FormEngine {
 public:
  explicit FormEngine(HostProfile profile, FormHost* host = nullptr);
  FormEngine(const FormEngine&) = delete;
  FormEngine& operator=(const FormEngine&) = delete;

  const HostProfile& profile() const { return profile_; }
  FormHost& host() const { return *host_; }

  // ---- Descriptor tables (filled by BuildDescriptors) ----
  std::vector<SectionDescriptor> sections;  // section kinds, index order
  std::vector<FieldDescriptor> fields;      // field table, by field row
  std::vector<ColumnDescriptor> columns;    // grid-column table, by column row
  std::vector<DictionaryEntry> dictionary;  // dictionary table; run-time entries follow iSprMax
  // First field row of each section; entry sections.size() holds the number
  // of field rows, the rest 0. Rows of section s: iRazdStart[s] .. iRazdStart[s + 1] - 1.
  std::array<int, kRazdStartSize> iRazdStart{};
  int iAvtoFailRow = -1;  // field row of the auto-save setting, -1 when none
  int iSprMax = -1;       // last dictionary row as built

  // ---- Section instances, controls, flags ----
  SectionState state;
  ControlRegistry controls;
  // Set by Элемент whenever the element asked for is a grid field, whatever
  // the role; never cleared here (its readers lower it).
  bool tbl = false;

  // Builds every table from the profile, applies the layout file's height
  // lines, links every grid field to its first column and applies the
  // layout file's width lines. Runs once, before any control exists.
  void BuildDescriptors();

  // Applies the width lines of the layout file to iWt.
  void ЗагрузитьНастройкиТаблиц();

  // Cuts the dictionary back to its compiled rows 0..iSprMax.
  void TrimDictionaries();
  // Appends the run-time dictionaries of the factors of the present
  // instances of "Факторы": "dFactor" and one "dQFactor" + identifier per
  // qualitative factor. Call TrimDictionaries first.
  void BuildFactorDictionaries();

  // ---- Element addressing ----
  // The family of the control that Элемент(n, role) gives, or none: n is -1
  // or beyond the 300 instances, the row is not in the field table (role 0),
  // the kind has no value control (role 0) or the role is unknown.
  std::optional<ControlFamily> ControlFamilyOf(int n, int role) const;

  // The control of element n in its role (ElementRole), or nullptr when it
  // has none or it has not been created. A "Расчет" field has no control:
  // role 0 gives nullptr; its value is sRaschet(n).
  QWidget* Элемент(int n, int role);

  // The element index of a field control, or -1 (nullptr, a widget that is
  // no field control).
  int ЭлементНомер(const QObject* control) const;

  // The value of a "Расчет" element ("" until set).
  QString sRaschet(int n) const;
  void SetRaschet(int n, const QString& value);

  // The value text of element n: the text of its text box or combo box (or
  // caption label), or sRaschet for a "Расчет" field; "" when it has none.
  QString ElementText(int n) const;

  // ---- Lookups by key (case-insensitive, Cyrillic included) ----
  // Field key to the first field row with it, or -1.
  int НомерЗакладки(const QString& key);
  // Table key to the column row of the table's first column, or nothing.
  // The search starts at the previous hit (reset: at row 0) and wraps.
  std::optional<int> НомерНачальныйТаблицы(const QString& tableKey, bool reset);
  // Position of a column within its table (1 for the first column, also its
  // grid column number), or 0; table and column keys compared exactly.
  int НомерГрафы(const QString& tableKey, const QString& columnKey);
  // Section key to section index, or -1. The search starts at the previous hit.
  int НомерРаздела(const QString& key);
  // The column row of the n-th column (from 1) of the grid field of fieldRow, or -1.
  int GetTableColumn(int fieldRow, int n) const;

  // The layout file beside the program (found without regard to case), or ""
  // when it does not exist.
  QString LayoutFilePath() const;

 private:
  void buildSectionStarts();
  void applyLayoutHeights();
  void linkGrids();
  bool keepSection(const QString& key) const;
  const FieldDescriptor* fieldAt(int row) const;

  HostProfile profile_;
  FormHost* host_;
  QHash<int, QString> raschet_;  // values of "Расчет" elements by element index
  int iTablLast_ = 0;            // where the table-key search starts
  int iRazdLast_ = 0;            // where the section-key search starts
};

// Bounds of heights read from a layout file, so that a damaged file cannot
// break the page: a grid shows 1..25 rows, any other field 1..50 lines.
inline constexpr int kMinHeight = 1;
inline constexpr int kMaxGridHeight = 25;
inline constexpr int kMaxFieldHeight = 50;

}  // namespace engine
