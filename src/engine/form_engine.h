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
#include <QPointer>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/control_registry.h"
#include "engine/descriptor_tables.h"
#include "engine/form_host.h"
#include "engine/grid_events.h"
#include "engine/host_profile.h"
#include "engine/section_state.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QObject;
class QScrollBar;
class QTabBar;
class QWidget;

namespace platform {
class FlexGrid;
}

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
  // Writes the text of the text box of element n (a chooser's or dialog's result).
  void SetElementText(int n, const QString& text);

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
  // Whether the last read of this list or layout file beside the program could
  // not take it whole (a damaged first line, a read error). What it holds is
  // in no control, so a save that writes it from the window would lose it:
  // the writers leave such a file as it is.
  bool UnreadFile(const QString& path) const { return unreadFiles_.contains(path); }
  // Notes how a read of such a file went: failure "" when it was read whole;
  // else the message that tells the user, shown the first time only.
  void NoteFileRead(const QString& path, const QString& failure);

  // ---- Browse buttons of fields (browse_buttons.cpp) ----
  // The floating text box of grid cells, hidden together with the browse
  // buttons; set by the window that creates it.
  QPointer<QLineEdit> txtEdit;
  // Hides the browse buttons of instances 1 to 30 (the layout hides those of
  // the rows it hides) and txtEdit, whose maximum length goes back to none.
  void HideBrowseButtons();
  // The click of the browse button of element n: by the field's kind, browse
  // kind and key, opens the fitting chooser of the host's chooser window and
  // writes a choice into the field's text box.
  void OnCmdClick(int n);
  // An existing XML file, or the address-base file, for the field of element n.
  void ChooseXMLFile(int n);
  void ChooseKladrFile(int n);
  // ---- end of browse buttons ----

  // ---- Section instances, tabs and cell editors ----
  // (section_tabs.cpp, cell_editors.cpp, new_document.cpp, list_files.cpp)

  // The tab switch. Leaving a tab remembers the page scroll value of the tab
  // entered last; entering a tab hides the tab left and lays the new one out
  // from its remembered scroll value, then offers to add an absent instance
  // unless state.bAddRazd is set.
  void TS1_BeforeClick();
  void TS1_Click();
  // Connects the user's tab changes of TS1 to the tab switch; call once after
  // TS1 exists. Rebuilding the tabs must block TS1's signals.
  void ConnectTabStrip();
  // Selects tab index from code: the tab switch has run when it returns, also
  // when the tab was selected already. An index outside the strip does nothing.
  void SelectTab(int index);
  // The last (rightmost) tab whose tag is key (exact), or -1.
  int LastTabOf(const QString& key) const;
  // Tag (section key) and instance number of a tab; "" and 1 for no tab.
  QString TabKey(int index) const;
  int TabInstanceAt(int index) const;

  // Section commands. An empty key means the section of the selected tab and
  // is written back. Adding refuses beyond 255 tabs (message unless silent),
  // a second instance of a single-instance section and beyond 300 instances.
  void ДобавитьРаздел(QString& key, bool silent);
  // With key "" the selected tab, asked and reported in message boxes; with a
  // key, no message box and the question counts as answered Yes.
  void DeleteSection(QString& key);
  // Empties the values of instance n of the section key (exact comparison).
  void очиститьВкладку(const QString& key, int n);
  // Leaves one empty, numbered data row; header and widths stay.
  void ОчиститьТаблицу(platform::FlexGrid* grid);
  // Offers to add the absent instance n (<= 0 becomes 1) of section s while
  // the User value QNewPart reads "1".
  void OfferToAddSection(int& s, int& n);

  // The floating cell editors of the grids, children of `parent` until the
  // grid editing moves one over a cell. txtEdit is declared above.
  QPointer<QComboBox> CmU2;
  std::array<QPointer<QComboBox>, 4> ICm1;  // members 1..3: point marks, line styles, colours
  QPointer<QDateEdit> DTEdit;                // the date columns' editor (kind 30)
  // The cell combo of column row c (cell editor kind 10); member 0 always exists.
  QComboBox* CmT(int c) const;
  void CreateCellEditors(QWidget* parent);
  // Creates the missing cell combos of every column row of kind 10.
  void CreateCellCombos();
  // Hides every floating editor; txtEdit goes back to enabled, writable, no
  // maximum length.
  void УбратьКомбо();
  // The editor of a column: kinds 1..3 ICm1(kind), 10 CmT(c); CmU2 otherwise.
  QComboBox* GetCellCombo(int kind, int c) const;
  // The browse button of instance 1..30 of field row i, or nullptr.
  QWidget* GetBrowseButton(int i) const;
  // Makes (row, column) current, kept within the data cells.
  static void Cells(platform::FlexGrid* grid, int row, int column);
  static int GetCellIndex(const platform::FlexGrid* grid, int row, int column);
  // Column moves of grid element n that step over the hidden coded-address column.
  void СдвигВправоАдрес(platform::FlexGrid* grid, int n);
  void СдвигВлевоАдрес(platform::FlexGrid* grid, int n);
  // Takes back the last edit of the active control (the focus widget when nullptr).
  static void UndoEdit(QWidget* active = nullptr);
  // Reading a document from XML is not available: tells the user so.
  static void ImportXMLFile(const QString& path);

  // New document and list files.
  // Empties the window before a document is created or opened: removes the
  // field controls and the extra cell combos, sets the instance state of a
  // new document, rebuilds the tabs (one per section) and reloads the widths.
  void ResetDocument();
  // A new empty document; the host fills its defaults (NewDocumentDefaults).
  void СоздатьФайл();
  // Adds the user's items of listtrv.txt to the field combos: with
  // onlyNewest those of one instance of section s only (the newest, or
  // `instance` when above 0), else those of every present instance. An item
  // a combo holds already is not added again.
  void ОткрытьСписки(bool onlyNewest, int s, int instance = 0);
  // Fills the cell combos from their dictionaries, then adds the user's items
  // of listttrv.txt that they lack.
  void ОткрытьСпискиТаблиц();

  // The tab entered last, whose scroll value leaving it remembers.
  QString tabEnteredKey_;
  int tabEnteredInstance_ = 0;
  std::map<int, QPointer<QComboBox>> cmT_;  // cell combos by column row
  QPointer<QWidget> cellEditorHome_;         // parent of the floating editors while no cell is edited
  QMetaObject::Connection tabStripConnection_;
  // ---- end of section instances, tabs and cell editors ----

  // ---- Page building and layout (page_widgets.cpp, page_builder.cpp, page_layout.cpp) ----
  // The page's own widgets, made by CreatePageWidgets inside the host's
  // central area (all geometry in twips of that area).
  QTabBar* TS1 = nullptr;      // tab strip; tabData(i) holds the section key of tab i
  QWidget* Frame1 = nullptr;   // page frame, a QGroupBox titled with the long caption; parent of every field control
  QScrollBar* VS1 = nullptr;   // page scroll bar: its value is the number of section rows scrolled off above the page
  QScrollBar* VSFg = nullptr;  // grid-height spinner under VS1
  // Creates the four widgets in parent and connects VS1 and VSFg.
  void CreatePageWidgets(QWidget* parent);

  // Creates the controls of the page. onlyNewest clear: every shown instance
  // of every section, the cell combos and the tabs (the page must be empty).
  // onlyNewest set and section >= 0: the newest instance of that section and
  // the tabs; section < 0: the tabs alone. Places nothing, selects no tab.
  void BuildPage(bool onlyNewest, int section);
  // Sizes the page widgets to the central area, measures the rows of the
  // selected tab's section and sets VS1's range, then places and shows the
  // rows of instance `instance` of section `key` from VS1's value on when
  // that is the selected section (hides them otherwise, or while
  // state.bRelayout is set). An instance of 0 becomes 1 in the caller's variable.
  void LayoutPage(QString& key, int& instance);
  // Every tab laid out once with its rows hidden, as a built document needs.
  void LayoutEveryTab();
  // The central area was resized: lay the selected tab out again, keeping the
  // grids' column shares when the column-width setting is ticked.
  void Form_Resize();
  // Writes 1 .. Rows - 1 into the row-number column; elementIndex receives
  // the grid's element index.
  void ПронумероватьСтроки(platform::FlexGrid* grid, int& elementIndex);
  // Width in twips of the first grid of a present tab (field-table order,
  // then tab order), or -1.
  double GetWidestGridWidth();
  // Fits the grids' widths and column widths (see page_layout.cpp).
  void FitGridColumnWidths(double newWidth, bool& useDefaults, bool& keepSaved);
  // Locks the path fields that the one-folder setting leaves unused.
  void ApplyOneFolderSetting(bool& refresh);

  // Width and height in twips of a caption or hint as the labels draw it.
  // Empty functions measure with the labels' font; tests inject their own.
  struct TextMetrics {
    std::function<double(const QString&)> width;
    std::function<double(const QString&)> height;
  };
  TextMetrics textMetrics;

  int iLastElem = 0;         // element index of the last row the latest layout showed
  double dMaxWidthFG = 0;    // grid width before a resize; above 0 only while Form_Resize runs
  bool bFormLoaded = false;  // the host has finished loading: resizes lay the page out
  // Raised while the program itself fills the window's controls (start-up, new
  // or opened document); the field handlers then skip part of their reactions.
  bool bLoading = false;
  int FGIndex = -1;          // element index of the grid being edited (set when a cell is entered)
  int iVSFgLast = 16384;     // the grid-height spinner's previous value
  // ---- end of page building and layout ----

  // ---- Field events (field_events.cpp, focus_next.cpp) ----
  // The generic handlers of the field controls, each given the element
  // index of its field. A value the program writes raises them as the
  // user's edit does; bLoading tells the program's filling apart. Only a
  // changed value marks the document modified, never a focus or a caret move.
  //
  // Connects the value signals and the focus and key events of every field
  // control not connected yet, with its element index bound; BuildPage ends
  // with it.
  void ConnectFieldEvents();
  void OnTextChange(int n);   // marks modified; the XML file-name parameters unless loading
  void OnTextMChange(int n);  // the same for a multi-line box
  void OnTextLostFocus(int n);   // cleans the text, except of a browse field
  void OnTextMLostFocus(int n);  // cleans the text
  // Enter (key code 13, any shift state) in a single-line box, combo box,
  // check box or date moves to the next field; the key goes on to the control.
  void OnTextKeyDown(int n, int keyCode, int shift);
  void OnCmKeyDown(int n, int keyCode, int shift);
  void OnChKeyDown(int n, int keyCode, int shift);
  void OnDTKeyDown(int n, int keyCode, int shift);
  // An item was made current: "Найти..." opens the classifier search (a
  // cancelled search keeps the value the field had); a changed value marks
  // modified, also while loading.
  void OnCmClick(int n);
  void OnCmChange(int n);     // typed text: as OnTextChange, nothing at all while loading
  void OnCmLostFocus(int n);  // cleans the text, cuts it to the field's maximum length
  void OnCmGotFocus(int n);   // "СОГруппа": its list from the groups table, quietly
  // The check box n itself (not the control in focus): marks modified and
  // applies the settings "МПШиринаГраф" and "МПВсеФайлыОдинПуть"; while
  // loading only the folder setting.
  void OnChClick(int n);
  void OnDTChange(int n);  // marks modified, also while loading
  // Gives the focus to the first field after element n on the page that can
  // take it, skipping headings; scrolls the page down a row at a time until
  // one comes into view or the page is at its end.
  void FocusNextField(int n);
  // The focus after a tab switch or a section command: the first field on
  // the page that can take it, else the tab strip (page_navigation.cpp).
  void FocusFirstField();
  // Tab (forward) or Shift+Tab in element n: the next or previous field of
  // its instance that can take the focus, headings skipped, the page
  // wrapping and scrolled to it; false when none can.
  bool TabToField(int n, bool forward);
  // Receives the field controls' events; deleting it ends all routing.
  std::unique_ptr<QObject> fieldEvents_;
  // Where the grids' events go (the window's grid editing); none: nowhere.
  GridEvents* gridEvents = nullptr;
  // ---- end of field events ----

 private:
  void buildSectionStarts();
  void applyLayoutHeights();
  void linkGrids();
  // Replaces the tabs of TS1 by one per shown instance, in section and
  // instance order, running no tab switch.
  void rebuildTabs();
  bool keepSection(const QString& key) const;
  // The first section whose key is key (exact comparison), or -1; unlike
  // НомерРаздела it leaves the search start alone.
  int sectionOfKey(const QString& key) const;
  const FieldDescriptor* fieldAt(int row) const;

  HostProfile profile_;
  FormHost* host_;
  QHash<int, QString> raschet_;  // values of "Расчет" elements by element index
  int iTablLast_ = 0;            // where the table-key search starts
  int iRazdLast_ = 0;            // where the section-key search starts
  QSet<QString> unreadFiles_;    // see UnreadFile
};

// Bounds of heights read from a layout file, so that a damaged file cannot
// break the page: a grid shows 1..25 rows, any other field 1..50 lines.
inline constexpr int kMinHeight = 1;
inline constexpr int kMaxGridHeight = 25;
inline constexpr int kMaxFieldHeight = 50;

// The most lines a layout file may give the field: its kind's bound above,
// and no more than fit on the page of a window as tall as the tallest
// screen, so that the field can always be seen whole.
int MostLayoutHeight(const FieldDescriptor& field);

}  // namespace engine
