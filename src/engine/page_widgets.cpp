// The page's own widgets (tab strip, page frame, page scroll bar and the
// grid-height spinner) and their events.
#include <QGroupBox>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>

#include "engine/event_guard.h"
#include "engine/form_engine.h"
#include "engine/page_geometry.h"
#include "platform/grid/flex_grid.h"

namespace engine {
namespace {

// The spinner's range: it only counts clicks up and down from its middle.
constexpr int kSpinnerMiddle = 16384;
constexpr int kSpinnerMax = 32767;
constexpr int kGridLinesMin = 3;
constexpr int kGridLinesMax = 25;

}  // namespace

void FormEngine::CreatePageWidgets(QWidget* parent) {
  TS1 = new QTabBar(parent);
  TS1->setObjectName(QStringLiteral("TS1"));
  TS1->setExpanding(false);
  TS1->setUsesScrollButtons(true);
  TS1->setDrawBase(true);
  // A click on the strip puts the focus there: commands then mean the whole tab.
  TS1->setFocusPolicy(Qt::StrongFocus);

  QGroupBox* frame = page::NewPageFrame(*this, parent);
  frame->setObjectName(QStringLiteral("Frame1"));
  Frame1 = frame;

  VS1 = new QScrollBar(Qt::Vertical, parent);
  VS1->setObjectName(QStringLiteral("VS1"));
  VS1->setRange(0, 0);
  VS1->setSingleStep(1);
  // Any change, by the user or by code (also one caused by a smaller
  // maximum), lays the selected tab out again.
  QObject::connect(VS1, &QScrollBar::valueChanged, VS1, [this](int) {
    Guarded([this] { LayoutPage(state.sRazdCur, state.iVklCur); });
  });

  VSFg = new QScrollBar(Qt::Vertical, parent);
  VSFg->setObjectName(QStringLiteral("VSFg"));
  VSFg->setRange(0, kSpinnerMax);
  VSFg->setValue(kSpinnerMiddle);
  VSFg->setFixedHeight(33);
  iVSFgLast = kSpinnerMiddle;
  QObject::connect(VSFg, &QScrollBar::valueChanged, VSFg, [this](int value) {
    Guarded([this, value] {
      // The arrows of the spinner make the grid being edited one line
      // shorter or taller.
      auto* grid = qobject_cast<platform::FlexGrid*>(Элемент(FGIndex, kRoleValue));
      const int row = FGIndex < 0 ? -1 : ElementRow(FGIndex);
      if (grid && grid->isVisible() && row < static_cast<int>(fields.size())) {
        FieldDescriptor& f = fields[static_cast<size_t>(row)];
        f.iH = std::clamp(f.iH + (value < iVSFgLast ? -1 : 1), kGridLinesMin, kGridLinesMax);
        LayoutPage(state.sRazdCur, state.iVklCur);
      }
      iVSFgLast = value;
    });
  });
}

void FormEngine::Form_Resize() {
  if (!bFormLoaded) return;
  dMaxWidthFG = GetWidestGridWidth();
  LayoutPage(state.sRazdCur, state.iVklCur);
  dMaxWidthFG = 0;
}

}  // namespace engine
