// The page builder: creates the controls of every shown section instance
// from the descriptor tables, the grid columns and the tab strip. Controls
// are created once per instance and kept; switching tabs only lays them out.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimeEdit>
#include <cmath>

#include "app/module1_text.h"
#include "engine/date_picker.h"
#include "engine/dictionary_combo.h"
#include "engine/event_guard.h"
#include "engine/form_engine.h"
#include "engine/page_geometry.h"
#include "platform/grid/flex_grid.h"
#include "platform/list_combo.h"
#include "platform/text_box.h"
#include "platform/twips.h"

namespace engine {
namespace {

using namespace page;

const QString kGrid = QStringLiteral("Таблица");

// The text kinds whose maximum length the builder sets.
const QStringList kLimitedTextKinds = {QStringLiteral("Текст"), QStringLiteral("ИсправитьОКАТО"),
                                       QStringLiteral("ТекстДата")};

// Light yellow of highlighted fields.
const QColor kHighlight(255, 255, 192);

// Creates the control of (family, n) unless one exists, in which case that
// one is set up again (as the old control arrays did for an existing member).
// New controls start invisible.
template <class W>
W* control(FormEngine& e, ControlFamily family, int n, bool* created = nullptr) {
  if (created) *created = false;
  if (auto* existing = qobject_cast<W*>(e.controls.Find(family, n))) return existing;
  if (created) *created = true;
  auto* w = new W(e.Frame1);
  w->setVisible(false);  // explicitly hidden: showing the frame must not show it
  e.controls.Register(family, n, w);
  return w;
}

const QString kCheckBoxFocusFrame = QStringLiteral(
    "QCheckBox { border: 1px solid transparent; padding: 1px; }"
    "QCheckBox:focus { border: 1px solid palette(highlight); }");

void setBase(QWidget* w, bool highlighted) {
  if (!highlighted) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Base, kHighlight);
  w->setPalette(p);
}

QWidget* buildTextBox(FormEngine& e, const FieldDescriptor& f, int n) {
  const std::optional<ControlFamily> family = e.ControlFamilyOf(n, kRoleValue);
  QWidget* box = nullptr;
  if (family == ControlFamily::TextM) {
    auto* t = control<QPlainTextEdit>(e, ControlFamily::TextM, n);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setPlainText(QString());
    box = t;
  } else {
    auto* t = control<QLineEdit>(e, ControlFamily::Text, n);
    if (e.profile().passwordKinds.contains(f.sE)) t->setEchoMode(QLineEdit::Password);
    t->setText(QString());
    box = t;
  }
  // The maximum length limits typing only: a value from the file, the
  // defaults, a copy or a record is kept whole, and the export names its cut.
  const bool limited = kLimitedTextKinds.contains(f.sE) && !f.kolSimv.isEmpty();
  platform::LimitTyping(box, limited ? static_cast<int>(Module1::LeadingNumber(f.kolSimv)) : 0);
  setBase(box, DescriptorFlag(f.iCc));
  // These kinds keep a value the user does not see.
  if (f.sE == QStringLiteral("Исправить") || f.sE == QStringLiteral("ТекстН")) box->setVisible(false);
  if (HasBrowseButton(e, f.sE)) {
    auto* b = control<QPushButton>(e, ControlFamily::Cmd, n);
    const bool fill = f.sE == QStringLiteral("Исправить") || f.sE == QStringLiteral("ИсправитьОКАТО");
    const bool chooser = e.profile().chooserKinds.contains(f.sE);
    b->setText(fill ? QStringLiteral("Заполнить") : chooser ? QStringLiteral("Выбрать...") : f.sE + QStringLiteral("..."));
    b->setEnabled(chooser || !DescriptorFlag(f.red));
    QObject::connect(b, &QPushButton::clicked, b, [&e, n] { Guarded([&] { e.OnCmdClick(n); }); });
  }
  return box;
}

void buildValueControl(FormEngine& e, const FieldDescriptor& f, int n) {
  const QString& kind = f.sE;
  const bool disabled = DescriptorFlag(f.red);
  if (e.profile().textKinds.contains(kind)) {
    buildTextBox(e, f, n);
  } else if (kind == QStringLiteral("ГалочкаДа") || kind == QStringLiteral("ГалочкаНет")) {
    auto* c = control<QCheckBox>(e, ControlFamily::Ch, n);
    c->setChecked(kind.toUpper() == QStringLiteral("ГАЛОЧКАДА"));
    c->setEnabled(!disabled);
    // Without a text of its own the style draws no focus mark: a frame
    // shows it, as the text boxes show theirs.
    c->setStyleSheet(kCheckBoxFocusFrame);
    c->resize(c->sizeHint());
  } else if (kind == QStringLiteral("Комбо")) {
    auto* c = control<platform::ListCombo>(e, ControlFamily::Cm, n);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // The field's maximum length; -1 for none. It limits typing only, as a
    // text box's does: a longer value from the file or a paste stays whole.
    const int most = f.kolSimv.isEmpty() ? -1 : static_cast<int>(Module1::LeadingNumber(f.kolSimv));
    c->setProperty(kTagProperty, most);
    platform::LimitTyping(c, most);
    c->setEditText(QString());
    setBase(c, DescriptorFlag(f.iCc));
    if (!f.idCS.isEmpty()) {
      // The document-code filter narrows the lists of documents only.
      const bool filtered = f.idCS.contains(QStringLiteral("dAllDocuments"));
      Module1::FillComboFromDictionary(c, e.dictionary, f.idCS, filtered ? e.profile().comboCodeFilter : QString());
      c->setEditText(QString());
    }
    c->setEnabled(!disabled);
    c->resize(c->width(), c->sizeHint().height());
  } else if (kind == QStringLiteral("Дата")) {
    auto* d = control<DatePicker>(e, ControlFamily::DT, n);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    d->setDate(QDate::currentDate());
    d->setEnabled(!disabled);
  } else if (kind == QStringLiteral("Время")) {
    auto* d = control<QTimeEdit>(e, ControlFamily::DT, n);
    d->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    d->setTime(QTime::currentTime());
    d->setEnabled(!disabled);
  } else if (kind == kGrid) {
    bool created = false;
    auto* g = control<platform::FlexGrid>(e, ControlFamily::FG, n, &created);
    // A new grid: the caption row and one data row, the row-number column alone.
    if (created) g->setCols(1);
    int index = -1;
    e.ПронумероватьСтроки(g, index);
    if (DescriptorFlag(f.iCc)) g->setBackColor(kHighlight);
    g->setEnabled(!disabled);
  } else if (kind == QStringLiteral("Разделитель")) {
    auto* line = control<QFrame>(e, ControlFamily::Line, n);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    line->setPalette(p);
  }
  // "Надпись" shows its caption alone; "Расчет" and unknown words have no control.
}

void buildLabels(FormEngine& e, const FieldDescriptor& f, int n) {
  auto* caption = control<QLabel>(e, ControlFamily::Label, n);
  caption->setTextFormat(Qt::PlainText);
  caption->setWordWrap(true);
  const bool hiddenCaption = f.sE == QStringLiteral("Исправить") || f.sE == QStringLiteral("ТекстН");
  caption->setText(hiddenCaption ? QString() : f.sC);
  caption->setAlignment(Qt::AlignTop | (f.sE == QStringLiteral("Надпись") ? Qt::AlignHCenter : Qt::AlignLeft));
  if (f.sh.isEmpty()) return;
  auto* hint = control<QLabel>(e, ControlFamily::LabelH, n);
  hint->setTextFormat(Qt::PlainText);
  hint->setWordWrap(true);
  hint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  hint->setText(f.sh);
  hint->setEnabled(!DescriptorFlag(f.red));
}

void buildElement(FormEngine& e, int row, int n) {
  const FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
  buildValueControl(e, f, n);
  buildLabels(e, f, n);
}

// Appends column c of the column table to a grid; widths in twips from the
// basis w.
void appendColumn(platform::FlexGrid* grid, const ColumnDescriptor& c, double w, bool present) {
  if (!grid) return;
  const int col = grid->Cols();
  if (!grid->setCols(col + 1)) return;
  // A negative width (a window too narrow) leaves the width as it is.
  if (const int twips = ColumnTwips(c.iWt, w); twips >= 0) grid->setColWidth(col, twips);
  if (const int twips = static_cast<int>(std::nearbyint(w / 10)); twips >= 0) grid->setColWidth(0, twips);
  grid->setTextMatrix(0, col, c.sCt);
  grid->setForeColorFixed(FixedTextColour(present));
}

platform::FlexGrid* gridOf(FormEngine& e, int n) {
  return qobject_cast<platform::FlexGrid*>(e.controls.Find(ControlFamily::FG, n));
}

// The new instance takes the column widths the user gave the nearest earlier
// present instance (instance 1 included) of the same grid.
void takeEarlierWidth(FormEngine& e, int s, int newest, int row, int col, ColumnDescriptor& c) {
  for (int k = newest - 1; k >= 1; --k) {
    if (!e.state.bVklEst(k, s)) continue;
    platform::FlexGrid* earlier = gridOf(e, ElementIndex(k, row));
    if (earlier && earlier->Width() > 0 && col < earlier->Cols())
      c.iWt = static_cast<int>(std::nearbyint(earlier->ColWidth(col) * 100.0 / earlier->Width()));
    return;
  }
}

}  // namespace

QColor page::FixedTextColour(bool present) {
  return QApplication::palette().color(present ? QPalette::ButtonText : QPalette::Dark);
}

bool page::SettingTicked(FormEngine& e, const QString& key) {
  const int row = e.НомерЗакладки(key);
  auto* box = row < 0 ? nullptr : qobject_cast<QCheckBox*>(e.Элемент(ElementIndex(1, row), kRoleValue));
  return box && box->isChecked();
}

bool page::KeepColumnWidths(FormEngine& e) {
  FormEngine* source = e.host().WidthSettingEngine();
  return SettingTicked(source ? *source : e, QStringLiteral("МПШиринаГраф"));
}

bool page::HasBrowseButton(const FormEngine& e, const QString& kind) {
  return kBrowseKinds.contains(kind) || e.profile().chooserKinds.contains(kind);
}

void FormEngine::ПронумероватьСтроки(platform::FlexGrid* grid, int& elementIndex) {
  if (!grid) return;
  elementIndex = ЭлементНомер(grid);
  for (int r = 1; r < grid->Rows(); ++r) grid->setTextMatrix(r, 0, QString::number(r));
  if (elementIndex >= 0) host().GridNumbered(*this, elementIndex);
}

void FormEngine::rebuildTabs() {
  if (!TS1) return;
  // Signals stay blocked so that rebuilding runs no tab switch; the caller selects.
  const QSignalBlocker block(TS1);
  while (TS1->count() > 0) TS1->removeTab(TS1->count() - 1);
  for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
    const SectionDescriptor& d = sections[static_cast<size_t>(s)];
    for (int n : state.ShownInstances(s)) {
      const int i = TS1->addTab(SectionState::TabCaption(d.sRazdT, n));
      TS1->setTabData(i, d.sRazd);
    }
  }
}

void FormEngine::BuildPage(bool onlyNewest, int section) {
  if (!Frame1 || !TS1) return;
  // The grid width basis: the full row width of the page (central area less
  // the frame's margins and the scroll bars).
  const double w = static_cast<float>(PageFullWidth(platform::pixelsToTwips(Frame1->parentWidget()->width())));
  const int sectionCount = static_cast<int>(sections.size());

  if (!onlyNewest) {
    for (int r = 0; r < static_cast<int>(fields.size()); ++r) {
      const int s = НомерРаздела(fields[static_cast<size_t>(r)].sR);
      if (s < 0) continue;
      for (int n : state.ShownInstances(s)) buildElement(*this, r, ElementIndex(n, r));
    }
    for (ColumnDescriptor& c : columns) {
      const int r = НомерЗакладки(c.sRt);
      if (r < 0 || c.iWt == -1) continue;  // a column never shown gets no grid column and no cell combo
      const int s = НомерРаздела(fields[static_cast<size_t>(r)].sR);
      if (s < 0) continue;
      for (int n : state.ShownInstances(s)) appendColumn(gridOf(*this, ElementIndex(n, r)), c, w, state.bVklEst(n, s));
    }
    // One cell combo per column of cell editor kind 10, outside the frame.
    CreateCellCombos();
  } else if (section >= 0 && section < sectionCount) {
    const int newest = std::max(state.iVklKol(section), 1);
    const int first = iRazdStart[static_cast<size_t>(section)];
    const int last = iRazdStart[static_cast<size_t>(section) + 1];
    for (int r = first; r < last; ++r) buildElement(*this, r, ElementIndex(newest, r));
    const bool keepWidths = newest >= 2 && KeepColumnWidths(*this);
    for (int r = first; r < last; ++r) {
      const FieldDescriptor& f = fields[static_cast<size_t>(r)];
      if (f.sE != kGrid) continue;
      platform::FlexGrid* grid = gridOf(*this, ElementIndex(newest, r));
      for (ColumnDescriptor* c : GridColumns(*this, f.sI)) {
        if (keepWidths && grid) takeEarlierWidth(*this, section, newest, r, grid->Cols(), *c);
        appendColumn(grid, *c, w, true);
      }
    }
  }
  dMaxWidthFG = 0;

  rebuildTabs();

  // The user's list items after the dictionary items.
  ОткрытьСписки(onlyNewest, section);
  if (!onlyNewest) ОткрытьСпискиТаблиц();
  // The new controls' events reach the field handlers from here on.
  ConnectFieldEvents();
}

}  // namespace engine
