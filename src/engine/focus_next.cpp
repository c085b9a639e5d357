// Enter in a field moves the focus to the next field of the page.
#include <QScrollBar>

#include "engine/form_engine.h"

namespace engine {

void FormEngine::FocusNextField(int n) {
  const FieldDescriptor* from = n >= 0 && n < kElementCount ? fieldAt(ElementRow(n)) : nullptr;
  if (!from || !VS1 || !Frame1) return;
  // The first field after n, up to the last row laid out, that can take the
  // focus: headings, captions and disabled fields are passed over.
  const auto nextField = [&]() -> QWidget* {
    for (int k = n + 1; k <= iLastElem; ++k) {
      const FieldDescriptor* f = fieldAt(ElementRow(k));
      if (!f || f->sR != from->sR) break;  // the rows of a section stand together
      if (f->sE == QStringLiteral("Разделитель")) continue;
      QWidget* w = Элемент(k, kRoleValue);
      if (w && w->isVisibleTo(Frame1) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) return w;
    }
    return nullptr;
  };
  QWidget* next = nextField();
  // None on the page yet: scroll down a row at a time until one comes into view.
  while (!next && VS1->value() < VS1->maximum()) {
    const int before = VS1->value();
    VS1->setValue(before + 1);  // lays the page out again, which moves iLastElem
    if (VS1->value() == before) break;
    next = nextField();
  }
  if (next) next->setFocus(Qt::OtherFocusReason);
}

}  // namespace engine
