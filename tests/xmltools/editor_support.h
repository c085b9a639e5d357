#pragma once
// An XML editor loaded as the export opens it, for the editor's tests.
#include <memory>

#include <QString>

#include "xmltools/frm_editor.h"

inline std::unique_ptr<frmEditor> NewEditor(const QString& text = QString()) {
  auto e = std::make_unique<frmEditor>();
  e->txt = text;
  e->sd = QStringLiteral("/дом");
  e->sfl = QStringLiteral("a.xml");
  e->sEncode = true;
  e->Form_Load();
  return e;
}
