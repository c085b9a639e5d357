// The page layout: sizes the page widgets to the central area, measures the
// rows of the selected section, and stacks the rows of one section instance
// as one vertical flow inside Frame1 from the row VS1 names; every other row
// of that instance is hidden. All lengths are twips of Frame1.
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>
#include <cmath>

#include "engine/form_engine.h"
#include "engine/page_geometry.h"
#include "platform/grid/flex_grid.h"
#include "platform/twips.h"

namespace engine {
namespace {

using namespace page;
using platform::pixelsToTwips;
using platform::twipsToPixels;

const QString kGrid = QStringLiteral("Таблица");
const QString kLineKind = QStringLiteral("Разделитель");
const QStringList kDateKinds = {QStringLiteral("Дата"), QStringLiteral("Время")};
const QStringList kCheckKinds = {QStringLiteral("ГалочкаДа"), QStringLiteral("ГалочкаНет")};

// Fields of kind "Исправить" whose text box is never shown: their value is a
// coded address or a record that only their button edits.
const QStringList kHiddenValueKeys = {
    QStringLiteral("ЗДАдресXML"),       QStringLiteral("ПЩАдресXML"),         QStringLiteral("КМАдресXML"),
    QStringLiteral("ОУАдресАг"),        QStringLiteral("ОУАдресЮЛ"),          QStringLiteral("ОУАдрес"),
    QStringLiteral("ЧАдресXML"),        QStringLiteral("ПомАдресXML"),        QStringLiteral("ИДАдресФЛXML"),
    QStringLiteral("ИДАдресФЛДовXML"),  QStringLiteral("ЮЛАдресЮЛXML"),       QStringLiteral("ЮЛАдресФЛДовXML"),
    QStringLiteral("ГАдресФЛДовXML"),   QStringLiteral("ЗУАдресСтароеXML"),   QStringLiteral("ЗУАдресНовоеXML"),
    QStringLiteral("НАдресСтароеXML"),  QStringLiteral("НАдресНовоеXML"),     QStringLiteral("XMLЗаявлениеXML"),
    QStringLiteral("ВыборТехПланыМногоКвартир")};

// The folder fields that the one-folder setting locks when ticked, and those
// it unlocks then.
const QStringList kSeparateFolderKeys = {QStringLiteral("МППутьФайлМП"), QStringLiteral("МППутьДокументы"),
                                         QStringLiteral("МППутьXMLПапка")};
const QStringList kOneFolderKeys = {QStringLiteral("МППутьПлана"), QStringLiteral("МППутьНовыхПланов")};

// A negative size is refused and leaves the control as it was.
void setGeometryTwips(QWidget* w, double left, double top, double width, double height) {
  if (!w || width < 0 || height < 0) return;
  w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void moveTwips(QWidget* w, double left, double top) {
  if (w) w->move(twipsToPixels(left), twipsToPixels(top));
}

void setLocked(QWidget* w, bool locked) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(locked);
  else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(locked);
}

void setEnabled(QWidget* w, bool on) {
  if (w) w->setEnabled(on);
}

void setVisible(QWidget* w, bool on) {
  if (w && w->isVisibleTo(w->parentWidget()) != on) w->setVisible(on);
}

double twipsWidth(const QWidget* w) { return pixelsToTwips(w->width()); }
double twipsHeight(const QWidget* w) { return pixelsToTwips(w->height()); }

}  // namespace

std::vector<ColumnDescriptor*> page::GridColumns(FormEngine& e, const QString& tableKey) {
  std::vector<ColumnDescriptor*> out;
  const std::optional<int> start = e.НомерНачальныйТаблицы(tableKey, false);
  if (!start) return out;
  for (size_t c = static_cast<size_t>(*start); c < e.columns.size() && e.columns[c].sRt == tableKey; ++c)
    if (e.columns[c].iWt != -1) out.push_back(&e.columns[c]);
  return out;
}

// ------------------------------------------------------------------ layout

void FormEngine::LayoutEveryTab() {
  if (!TS1) return;
  state.bRelayout = true;
  for (int i = 0; i < TS1->count(); ++i) {
    QString key = TabKey(i);
    int n = TabInstanceAt(i);
    LayoutPage(key, n);
  }
  state.bRelayout = false;
}

void FormEngine::LayoutPage(QString& key, int& instance) {
  if (!Frame1 || !TS1 || !VS1 || !VSFg) return;
  QWidget* area = Frame1->parentWidget();
  if (!area || area->window()->isMinimized()) return;

  const int current = TS1->currentIndex();
  const int selected = current < 0 ? -1 : НомерРаздела(TS1->tabData(current).toString());
  if (instance == 0) instance = 1;

  // The page widgets fill the central area; the row of tabs stands at the
  // top of the strip, the frame below it, the scroll bars at its right.
  const PageFrames frames = FramesOf(twipsWidth(area), twipsHeight(area), twipsHeight(VSFg));
  setGeometryTwips(TS1, frames.strip.left(), frames.strip.top(), frames.strip.width(),
                   pixelsToTwips(TS1->sizeHint().height()));
  setGeometryTwips(Frame1, frames.frame.left(), frames.frame.top(), frames.frame.width(), frames.frame.height());
  setGeometryTwips(VS1, frames.scroll.left(), frames.scroll.top(), frames.scroll.width(), frames.scroll.height());
  setGeometryTwips(VSFg, frames.spinner.left(), frames.spinner.top(), frames.spinner.width(), frames.spinner.height());

  const double frameHeight = twipsHeight(Frame1);
  const RowColumns cols = ColumnsOf(twipsWidth(Frame1));
  {
    bool useDefaults = false, keepSaved = false;
    FitGridColumnWidths(cols.fullWidth, useDefaults, keepSaved);
  }

  // Measure the rows of the selected section and set the scroll range.
  if (selected >= 0) {
    const QFontMetricsF fm(Frame1->font());
    const auto textWidth = [&](const QString& t) {
      return textMetrics.width ? textMetrics.width(t) : pixelsToTwips(fm.horizontalAdvance(t));
    };
    const auto textHeight = [&](const QString& t) {
      return textMetrics.height ? textMetrics.height(t) : pixelsToTwips(fm.height());
    };
    const int first = iRazdStart[static_cast<size_t>(selected)];
    const int last = iRazdStart[static_cast<size_t>(selected) + 1];
    for (int r = first; r < last; ++r) {
      FieldDescriptor& f = fields[static_cast<size_t>(r)];
      if (f.iH == 0) continue;
      if (!host().RowShown(*this, r)) {
        f.iHt = 0;  // takes no room on the page
        continue;
      }
      const double captionHeight = textHeight(f.sC) * CountLines(textWidth(f.sC), cols.captionWidth);
      double content = f.iH * kLine;
      if (!f.sh.isEmpty()) content += textHeight(f.sh) * CountLines(textWidth(f.sh), cols.controlWidth) + kHintGap;
      f.iHt = content > captionHeight ? content : captionHeight;
    }
    // k: the rows, counted from the bottom, that fit on one page.
    double running = kFirstTop;
    int k = 0;
    for (int r = last - 1; r >= first; --r) {
      const double ht = fields[static_cast<size_t>(r)].iHt;
      if (ht != 0) running += ht + kRowGap;
      if (frameHeight >= running) ++k;
      else break;
    }
    VS1->setMinimum(0);
    // A smaller maximum can lower the value; its change lays the page out
    // (nested) before this layout goes on with the new value.
    VS1->setMaximum(std::max(0, last - first - k));
    VS1->setPageStep(k > 1 ? k - 1 : 1);
  }

  УбратьКомбо();

  // The rows to process: those of section `key`, for the given instance.
  const int s = sectionOfKey(key);
  if (s >= 0 && !(state.iVklKol(s) >= 2 && instance > state.iVklKol(s))) {
    const bool present = state.bVklEst(instance, s);
    const int first = iRazdStart[static_cast<size_t>(s)];
    const int last = iRazdStart[static_cast<size_t>(s) + 1];
    double y = kFirstTop;
    bool show = false;
    bool top = true;  // no row shown yet
    for (int r = first; r < last; ++r) {
      // After a delete, an absent instance other than the first keeps its rows as they are.
      if (!present && instance != 1 && !state.bLayoutAbsent) continue;
      const FieldDescriptor& f = fields[static_cast<size_t>(r)];
      const int n = ElementIndex(instance, r);
      if (s == selected && r == first + VS1->value()) show = !state.bRelayout;
      if (s != selected) show = false;

      QWidget* value = Элемент(n, kRoleValue);
      QWidget* caption = Элемент(n, kRoleCaption);
      QWidget* hint = f.sh.isEmpty() ? nullptr : Элемент(n, kRoleHint);
      QWidget* browse = HasBrowseButton(*this, f.sE) ? Элемент(n, kRoleBrowse) : nullptr;

      const bool typed = host().RowShown(*this, r);
      bool kept = false;
      if (show && typed) {
        const bool disabled = DescriptorFlag(f.red);
        double h = f.iH * kLine;
        double ht = f.iHt;
        // The row at the top of the page is shown even when taller than the
        // page (a small window), cut to the page but never below one line:
        // hidden, it could not be reached at all.
        kept = top;
        top = false;
        if (kept && y + ht + kRowGap > frameHeight) {
          const double cut = std::min(y + ht + kRowGap - frameHeight, std::max(0.0, h - kLine));
          h -= cut;
          ht -= cut;
        }
        setGeometryTwips(caption, kMargin, y, cols.captionWidth, ht);
        setEnabled(caption, !disabled && present);
        if (f.sE == kLineKind) {
          const auto* label = qobject_cast<QLabel*>(caption);
          const bool untitled = !label || label->text().trimmed().isEmpty();
          const double x1 = untitled ? kMargin : cols.controlLeft;
          const double x2 = x1 + (untitled ? cols.fullWidth : cols.captionWidth);
          // A grey line three pixels wide, centred on the middle of the first line.
          if (value && x2 >= x1)
            value->setGeometry(twipsToPixels(x1), twipsToPixels(y + kLine / 2) - 1, twipsToPixels(x2 - x1), 3);
        } else if (f.sE == kGrid) {
          setGeometryTwips(value, kMargin, y, cols.fullWidth, h);
          if (auto* grid = qobject_cast<platform::FlexGrid*>(value)) {
            // The grid lies over its own caption label (a heading row above
            // it carries the caption the user reads).
            grid->raise();
            if (disabled) {
              grid->setEnabled(false);
            } else {
              grid->setEnabled(present);
              grid->setForeColorFixed(FixedTextColour(present));
            }
          }
        } else if (f.sE == QStringLiteral("Комбо")) {
          if (value) setGeometryTwips(value, cols.controlLeft, y, cols.controlWidth, twipsHeight(value));
          setEnabled(value, !disabled && present);
        } else if (kDateKinds.contains(f.sE)) {
          // Never narrower than the picker needs to show its whole date.
          const double least = value ? pixelsToTwips(value->sizeHint().width()) : 0;
          setGeometryTwips(value, cols.controlLeft, y, std::min(cols.controlWidth, std::max(kDateMaxWidth, least)), h);
          setEnabled(value, !disabled && present);
        } else if (kCheckKinds.contains(f.sE)) {
          moveTwips(value, cols.controlLeft, y);
          setEnabled(value, !disabled && present);
        } else if (HasBrowseButton(*this, f.sE)) {
          // Never narrower than its caption ("Заполнить" is longer than "Обзор...").
          const double bw = std::max(kBrowseWidth, browse ? pixelsToTwips(browse->sizeHint().width()) : 0.0);
          setGeometryTwips(value, cols.controlLeft, y, cols.controlWidth - bw, h);
          setGeometryTwips(browse, cols.controlLeft + cols.controlWidth - bw, y, bw, h);
          setEnabled(value, present);
          setEnabled(browse, present);
          // A chosen value is only changed through its button.
          setLocked(value, profile_.chooserKinds.contains(f.sE));
        } else if (f.sE != QStringLiteral("Расчет") && f.sE != QStringLiteral("ТекстН")) {
          setGeometryTwips(value, cols.controlLeft, y, cols.controlWidth, h);
          if (disabled) {
            setLocked(value, true);
          } else {
            setLocked(value, false);
            setEnabled(value, present);
          }
        }
        if (hint) {
          setGeometryTwips(hint, cols.controlLeft, y + h + kHintGap, cols.controlWidth, ht - h - kHintGap);
          setEnabled(hint, present);
        }
        y += ht + kRowGap;
      }
      // A row is shown only when its bottom and the gap below it fit.
      if (y > frameHeight) show = false;
      const bool shown = (show || kept) && typed;
      if (shown) iLastElem = n;

      const bool hiddenValue = f.sE == QStringLiteral("ТекстН") || profile_.hiddenValueKinds.contains(f.sE) ||
                               (f.sE == QStringLiteral("Исправить") && kHiddenValueKeys.contains(f.sI));
      setVisible(value, shown && !hiddenValue);
      setVisible(caption, shown);
      setVisible(hint, shown);
      setVisible(browse, shown);
    }
  }

  bool refresh = false;
  ApplyOneFolderSetting(refresh);
  host().PageLaidOut(*this);
  УбратьКомбо();
  bool useDefaults = false, keepSaved = false;
  FitGridColumnWidths(-1, useDefaults, keepSaved);
}

// ------------------------------------------------------------ grid widths

double FormEngine::GetWidestGridWidth() {
  if (!TS1) return -1;
  for (int r = 0; r < static_cast<int>(fields.size()); ++r) {
    const FieldDescriptor& f = fields[static_cast<size_t>(r)];
    if (f.sE != kGrid) continue;
    for (int t = 0; t < TS1->count(); ++t) {
      if (TS1->tabData(t).toString() != f.sR) continue;
      const int n = std::max(1, SectionState::TabInstance(TS1->tabText(t)));
      const int s = НомерРаздела(f.sR);
      if (s < 0 || !state.bVklEst(n, s)) continue;
      if (auto* grid = qobject_cast<platform::FlexGrid*>(controls.Find(ControlFamily::FG, ElementIndex(n, r))))
        return grid->Width();
    }
  }
  return -1;
}

void FormEngine::FitGridColumnWidths(double newWidth, bool& useDefaults, bool& keepSaved) {
  if (Frame1 && Frame1->window()->isMinimized()) return;
  if (!KeepColumnWidths(*this)) useDefaults = true;
  if (!useDefaults) {
    if (newWidth == -1) {
      const double widest = GetWidestGridWidth();
      if (!(dMaxWidthFG > 0 && widest > 0 && dMaxWidthFG / widest != 1)) return;
    }
    if (newWidth == 0) return;
  }
  if (useDefaults && !keepSaved)
    for (ColumnDescriptor& c : columns) c.iWt = c.iWtStart;

  for (const auto& [n, widget] : controls.Members(ControlFamily::FG)) {
    auto* grid = qobject_cast<platform::FlexGrid*>(widget);
    const int row = ElementRow(n);
    if (!grid || row >= static_cast<int>(fields.size())) continue;
    if (newWidth != -1 && !useDefaults) {
      if (newWidth >= 0) grid->resize(twipsToPixels(newWidth), grid->height());
      continue;
    }
    const double width = grid->Width();
    const std::vector<ColumnDescriptor*> cols = GridColumns(*this, fields[static_cast<size_t>(row)].sI);
    for (int i = 1; i < grid->Cols() && i <= static_cast<int>(cols.size()); ++i) {
      ColumnDescriptor& c = *cols[static_cast<size_t>(i - 1)];
      if (c.iWt <= -1) continue;
      const int current = grid->ColWidth(i);
      if (current > 0 && dMaxWidthFG > 0 && !useDefaults) {
        // Keep the column's share of the grid across the resize, to the whole percent.
        const int percent = static_cast<int>(std::nearbyint(current * 100.0 / dMaxWidthFG));
        if (percent > 0) {
          c.iWt = percent;
          grid->setColWidth(i, ColumnTwips(percent, width));
        }
      } else if (useDefaults) {
        grid->setColWidth(i, ColumnTwips(c.iWt, width));
      }
    }
    grid->setColWidth(0, static_cast<int>(std::nearbyint(width / 10)));
  }
}

// ------------------------------------------------------------ folder setting

void FormEngine::ApplyOneFolderSetting(bool& refresh) {
  const bool one = SettingTicked(*this, QStringLiteral("МПВсеФайлыОдинПуть"));
  const auto apply = [this](const QStringList& keys, bool locked) {
    for (const QString& key : keys) {
      const int row = НомерЗакладки(key);
      if (row < 0) continue;
      const int n = ElementIndex(1, row);
      setLocked(Элемент(n, kRoleValue), locked);
      setEnabled(Элемент(n, kRoleBrowse), !locked);
    }
  };
  apply(kSeparateFolderKeys, one);
  apply(kOneFolderKeys, !one);
  // The name box belongs to the window, which moves the folder.
  if (refresh) host().MoveDocumentFolder(one);
}

}  // namespace engine
