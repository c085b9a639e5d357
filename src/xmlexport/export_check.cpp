/*
 * Checks the object tables of one valuation kind for values typed into columns that the row's
 * object type does not use. The kind is picked from the flags, and its section and tables are
 * looked up by key. For each present instance, each row's type is read from column 2 through the
 * dRealty dictionary. The area column starts a window of eight columns, and the type's mask says
 * which of them belong to it. Each filled cell outside the mask becomes a protocol message.
 */
#include "xmlexport/export_check.h"

#include "app/module1_text.h"
#include "app/protocol.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "xmlexport/dictionary_lookup.h"
#include "xmlexport/value_format.h"

namespace xmlexport {

namespace {
struct CheckedTable {
  const char* key;
  const char* name;  // as the messages name it
};
struct CheckedKind {
  const char* section;
  const char* sectionText;
  std::vector<CheckedTable> tables;
};
}  // namespace

void CheckObjectTypeFields(engine::FormEngine& e, const DictionaryLookup& lookup, const KindFlags& flags) {
  // The first four entries follow the flag order; the fifth is the one used when no flag of the
  // four is set.
  static const CheckedKind kinds[] = {
      {"Статистическая", "Статистическая",
       {{"СООбъекты", "! Объекты недвижимости"}, {"СОАналоги", "Объекты-аналоги"}}},
      {"Установление", "Установление", {{"УСОбъекты", "! Объекты недвижимости"}}},
      {"Индивидуальная", "Индивидуальная", {{"ИООбъекты", "! Объекты недвижимости"}}},
      {"Иное", "Иное", {{"ДОбъекты", "! Объекты недвижимости"}}},
      {"Отчет", "Индивидуальная - вариант II", {{"ООбъекты", "! Объекты недвижимости"}}},
  };
  // For example, flags {false, true, ...} stop the loop at index 1 and pick "Установление".
  int k = 4;
  for (int i = 0; i < 4; ++i)
    if (flags[static_cast<size_t>(i)]) {
      k = i;
      break;
    }
  const CheckedKind& kind = kinds[k];
  const int s = e.НомерРаздела(QString::fromUtf8(kind.section));
  if (s < 0) return;
  // Every instance from 1 to kMaxInstances is probed; only the second and later get a number in
  // the message, as in "Иное (2)".
  for (int i = 1; i <= engine::kMaxInstances; ++i) {
    if (!e.state.bVklEst(i, s)) continue;
    const QString section = QString::fromUtf8(kind.sectionText) +
                            (i > 1 ? QStringLiteral(" (") + QString::number(i) + u')' : QString());
    for (const CheckedTable& t : kind.tables) {
      // A missing table key, or an element that is not a grid, skips that table.
      const int r = e.НомерЗакладки(QString::fromUtf8(t.key));
      auto* grid = r < 0 ? nullptr
                         : qobject_cast<platform::FlexGrid*>(e.Элемент(engine::ElementIndex(i, r), engine::kRoleValue));
      if (!grid) continue;
      const int rows = grid->Rows();
      for (int row = 1; row < rows; ++row) {
        const ObjectType* type =
            FindObjectType(lookup.НайтиВКлассификаторе(grid->TextMatrix(row, 2), QStringLiteral("dRealty")));
        if (!type) continue;
        // A result of 0 means no area column was found, so the row is skipped.
        const int a = AreaColumn(e, r, 3, grid->Cols() - 1);
        if (a == 0) continue;
        for (int w = 1; w <= 8; ++w) {
          // A set bit w-1 means column a+w belongs to the type. For example, mask 0b101 keeps
          // columns a+1 and a+3 and checks the other six.
          if ((type->windowMask >> (w - 1)) & 1u) continue;
          const QString cell = grid->TextMatrix(row, a + w);
          // A cell holding only "-" counts as unfilled, like an empty one.
          if (cell.isEmpty() || cell == QStringLiteral("-")) continue;
          Module1::WriteProtocol(
              false,
              QStringLiteral("В разделе ") + Module1::Quoted(section) + QStringLiteral(" в таблице ") +
                  Module1::Quoted(QString::fromUtf8(t.name)) + QStringLiteral(" в строке номер ") +
                  QString::number(row) + QStringLiteral(" выбран тип ") + Module1::Quoted(QString::fromUtf8(type->name)) +
                  QStringLiteral(", но заполнено поле ") + Module1::Quoted(grid->TextMatrix(0, a + w)) +
                  QStringLiteral(" не относящееся к данному типу. Информация не будет добавлена в XML файл"),
              Module1::kMessageFreeText, -1, false, true, QString(), false, false, false, -1,
              Module1::kProtocolFromFlags);
        }
      }
    }
  }
}

}  // namespace xmlexport
