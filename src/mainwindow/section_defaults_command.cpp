// The command that keeps the values of the section shown as the defaults of
// every new document: its fields go to the settings store, its grids with
// data to tabl.txt, where they replace that section's earlier rows.
#include <QTabBar>

#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "document/table_defaults.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "sections/tab_defaults.h"

namespace {

const QString kNotStored = QStringLiteral("Значения раздела не сохранены.");

}  // namespace

void Form1::СохранитьЗначенияРаздела() {
  using platform::MsgAnswer;
  using platform::MsgIcon;
  engine::FormEngine& e = formEngine_;
  const int tab = e.TS1 ? e.TS1->currentIndex() : -1;
  const QString key = tab >= 0 ? e.TabKey(tab) : QString();
  const int s = e.НомерРаздела(key);
  if (s < 0) return;
  const QString caption = e.sections[static_cast<size_t>(s)].sRazdC;
  // Only the fields that a new document takes are offered to be kept.
  const QString firstKey = document::TabDefaultsFirstKey(key);
  if (firstKey.isEmpty()) {
    platform::Ui::message(QStringLiteral("Значения раздела \"") + caption +
                              QStringLiteral("\" не используются при создании новых документов."),
                          MsgIcon::Exclamation);
    SetStatus(kNotStored);
    return;
  }
  if (!e.state.bVklEst(1, s)) {
    platform::Ui::message(QStringLiteral("Раздел \"") + caption +
                              QStringLiteral("\" не добавлен в документ: значения для новых документов берутся из "
                                             "первого экземпляра раздела."),
                          MsgIcon::Exclamation);
    SetStatus(kNotStored);
    return;
  }
  if (platform::Ui::message(QStringLiteral("Сохранить значения полей раздела \"") + caption +
                                QStringLiteral("\" как значения по умолчанию для новых документов?\n\"Да\" - "
                                               "сохранить, \"Нет\" - не сохранять."),
                            MsgIcon::Question, platform::MsgButtons::YesNo) != MsgAnswer::Yes) {
    SetStatus(kNotStored);
    return;
  }

  // Every grid of the section replaces its rows in tabl.txt; an empty grid
  // leaves none. All of them are collected before anything is written, so
  // that a loss of characters can still be refused.
  QStringList tables;
  QString records;
  QString unmappable;
  QStringList lossy;  // the captions of the tables whose texts lose characters
  for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
    const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
    if (f.sR != key || f.sI.isEmpty() || f.sE != QStringLiteral("Таблица")) continue;
    tables << f.sI;
    const auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(row, engine::kRoleValue));
    if (!grid || Module1::IsGridEmpty(grid)) continue;
    const QString record = document::TableDefaultsRecord(f.sI, *grid);
    if (!platform::isAnsiRepresentable(record)) {
      platform::encodeAnsi(record, &unmappable);
      lossy << Module1::Quoted(f.sC);
    }
    records += record;
  }
  // tabl.txt is windows-1251; the settings store keeps every character.
  if (!unmappable.isEmpty() &&
      platform::Ui::message(QStringLiteral("Символы ") + Module1::Quoted(unmappable) +
                                QStringLiteral(" не могут быть записаны в кодировке windows-1251 и будут записаны в "
                                               "файл tabl.txt как \"?\". Таблицы, в которых они есть: ") +
                                lossy.join(QStringLiteral(", ")) +
                                QStringLiteral(".\nСохранить значения раздела с заменой символов?\n\"Да\" - "
                                               "сохранить, \"Нет\" - не сохранять."),
                            MsgIcon::Question, platform::MsgButtons::YesNo) != MsgAnswer::Yes) {
    SetStatus(kNotStored);
    return;
  }
  QStringList failures;
  QString collected;  // the grids' records again, taken above already
  if (!sections::СохранитьЛист(e, key, firstKey, QStringLiteral("-1"), collected))
    failures << QStringLiteral("значения полей не записаны в настройки: ") + platform::SettingsStore::lastError();
  QString text;
  QString why;
  if (!document::ReadTableDefaults(text))
    failures << QStringLiteral("не удалось прочитать файл tabl.txt");
  else if (!document::SaveTableDefaults(document::ReplaceTableDefaultsRecords(text, tables, records), &why))
    failures << QStringLiteral("не удалось записать файл tabl.txt: ") + why;
  const QString failure = failures.join(QStringLiteral("; "));
  if (!failure.isEmpty()) {
    platform::Ui::message(QStringLiteral("При сохранении данных произошла ошибка: ") + failure + u'.',
                          MsgIcon::Exclamation);
    SetStatus(QStringLiteral("Сохранено с ошибками."));
    return;
  }
  SetStatus(unmappable.isEmpty()
                ? QStringLiteral("Значения раздела сохранены для новых документов.")
                : QStringLiteral("Значения раздела сохранены для новых документов с заменой символов."));
}
