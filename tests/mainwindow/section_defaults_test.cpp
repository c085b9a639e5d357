// "Сохранить значения раздела для новых документов...": the fields of the
// section shown and its grids become what every new document starts with.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTabBar>

#include "common/scripted_ui.h"
#include "engine/loading_guard.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

namespace {

using platform::MsgAnswer;
using platform::SettingsStore;

// Finds the field's tab number from its key and asks the engine for the widget in the value role;
// callers cast it with qobject_cast, so a key whose widget has another type gives null.
QWidget* Value(Form1& w, const QString& key) {
  engine::FormEngine& e = w.Engine();
  return e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(key)), engine::kRoleValue);
}

// Both tabl.txt and its backup tabl_bak.txt sit in the program folder, so the tests name either
// one by file name alone.
QString TablPath(const QString& name = QStringLiteral("tabl.txt")) {
  return platform::joinPath(platform::programFolder(), name);
}

// Checks every tab of TS1 and makes current each one whose key matches, so the last match wins; a
// key with no tab leaves the current tab unchanged.
void SelectSection(Form1& w, const QString& key) {
  engine::FormEngine& e = w.Engine();
  for (int t = 0; t < e.TS1->count(); ++t)
    if (e.TabKey(t) == key) e.TS1->setCurrentIndex(t);
}

// Runs the "keySaveDefaults" item of the "Save" button's menu, the command under test, with an
// empty caption.
void SaveDefaults(Form1& w) { w.Toolbar1_ButtonMenuClick("Save", "keySaveDefaults", 3, QString()); }

TEST(SectionDefaultsCommand, TheSectionsValuesAndGridsComeBackInANewDocument) {
  // Settings left by an earlier run would make the checks below pass without the command having
  // stored anything.
  for (const char* k : {"XMLВложПапка", "ТЛОФИО"}) SettingsStore::remove(SettingsStore::kSettings, QString::fromUtf8(k));
  // Another section's default rows stay; this section's old rows go.
  const QString before = QStringLiteral("\r\n|ЧужаяТаблица\r\n//x//y\r\n|XMLДопФайлы\r\n//старый.pdf");
  // The file is written before the window is created, so the save has rows of its own and another
  // table's rows to merge with.
  ASSERT_TRUE(platform::writeAnsiText(TablPath(), before).ok);
  Form1 w;
  SelectSection(w, QStringLiteral("Титульный"));
  qobject_cast<QLineEdit*>(Value(w, QStringLiteral("XMLВложПапка")))->setText(QStringLiteral("Вложения"));
  qobject_cast<QComboBox*>(Value(w, QStringLiteral("ТЛОФИО")))->setEditText(QStringLiteral("Иванов И. И."));
  auto* grid = qobject_cast<platform::FlexGrid*>(Value(w, QStringLiteral("XMLДопФайлы")));
  ASSERT_NE(grid, nullptr);
  grid->setTextMatrix(1, 1, QStringLiteral("/дела/план*1.pdf"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Сохранить значения полей раздела \"Титульный лист\""), MsgAnswer::Yes);
    SaveDefaults(w);
  }
  EXPECT_EQ(w.StatusText(), QStringLiteral("Значения раздела сохранены для новых документов."));
  EXPECT_EQ(SettingsStore::get(SettingsStore::kSettings, QStringLiteral("ТЛОФИО")), QStringLiteral("Иванов И. И."));
  // The backup must hold tabl.txt exactly as it was before the save; joining its lines with CRLF
  // rebuilds the text written above.
  const platform::AnsiReadResult bak = platform::readAnsiLines(TablPath(QStringLiteral("tabl_bak.txt")));
  EXPECT_EQ(bak.lines.join(QStringLiteral("\r\n")), before);
  const platform::AnsiReadResult now = platform::readAnsiLines(TablPath());
  const QString text = now.lines.join(QStringLiteral("\r\n"));
  EXPECT_TRUE(text.contains(QStringLiteral("|ЧужаяТаблица\r\n//x//y"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("старый")));

  // A new document is created with loading guarded, and it must start from the saved field values
  // and grid rows.
  w.SetNoSave(false);
  {
    engine::LoadingGuard loading(w.Engine());
    w.СоздатьФайл();
  }
  EXPECT_EQ(qobject_cast<QLineEdit*>(Value(w, QStringLiteral("XMLВложПапка")))->text(), QStringLiteral("Вложения"));
  EXPECT_EQ(qobject_cast<QComboBox*>(Value(w, QStringLiteral("ТЛОФИО")))->currentText(), QStringLiteral("Иванов И. И."));
  grid = qobject_cast<platform::FlexGrid*>(Value(w, QStringLiteral("XMLДопФайлы")));
  // Two rows: row 0 and the one saved row at index 1, with the old "старый.pdf" row gone.
  ASSERT_EQ(grid->Rows(), 2);
  EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("/дела/план*1.pdf"));
  for (const char* k : {"XMLВложПапка", "ТЛОФИО"}) SettingsStore::remove(SettingsStore::kSettings, QString::fromUtf8(k));
  QFile::remove(TablPath());
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SectionDefaultsCommand, CharactersTablTxtCannotHoldAreNamedBeforeAnythingIsWritten) {
  const QString before = QStringLiteral("\r\n|ЧужаяТаблица\r\n//x//y");
  const QString field = QStringLiteral("ШБКвартал");
  // Each answer starts from the same tabl.txt, with no backup and no stored field, so the No case
  // can prove that nothing was written.
  for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    SCOPED_TRACE(answer == MsgAnswer::Yes ? "Да" : "Нет");
    SettingsStore::remove(SettingsStore::kSettings, field);
    QFile::remove(TablPath(QStringLiteral("tabl_bak.txt")));
    ASSERT_TRUE(platform::writeAnsiText(TablPath(), before).ok);
    Form1 w;
    engine::FormEngine& e = w.Engine();
    QString section = QStringLiteral("Квартал");
    if (!e.state.bVklEst(1, e.НомерРаздела(section))) e.ДобавитьРаздел(section, true);
    SelectSection(w, QStringLiteral("Квартал"));
    auto* path = qobject_cast<QLineEdit*>(Value(w, field));
    ASSERT_NE(path, nullptr);
    // This path goes to the settings store, which keeps every character, so its letters are not
    // named in the warning; only the grid cells below go to tabl.txt.
    path->setText(QStringLiteral("/шаблоны/Łódź м².odt"));
    auto* grid = qobject_cast<platform::FlexGrid*>(Value(w, QStringLiteral("Кобъекты")));
    ASSERT_NE(grid, nullptr);
    // The expected row relies on six columns: cells 1 to 5 are each written after "//", so
    // "Участок ?", "12.0000", "м?" and two empty cells give "//Участок ?//12.0000//м?////".
    ASSERT_EQ(grid->Cols(), 6);
    grid->setTextMatrix(1, 1, QStringLiteral("Участок ł"));
    grid->setTextMatrix(1, 2, QStringLiteral("12.0000"));
    grid->setTextMatrix(1, 3, QStringLiteral("м²"));
    {
      testing_ui::ScriptedUi ui;
      ui.expectMessage(QStringLiteral("Сохранить значения полей раздела"), MsgAnswer::Yes);
      // The warning names each character tabl.txt cannot encode ("ł" from cell 1, "²" from cell 3)
      // and the table holding them, and comes before any file is touched.
      ui.expectMessage(QStringLiteral("Символы \"ł²\" не могут быть записаны в кодировке windows-1251 и будут "
                                      "записаны в файл tabl.txt как \"?\". Таблицы, в которых они есть: \"! Объекты недвижимости\"."),
                       answer);
      SaveDefaults(w);
    }
    // Answering No leaves tabl.txt byte for byte as written, makes no backup and stores no field
    // value.
    if (answer == MsgAnswer::No) {
      EXPECT_EQ(w.StatusText(), QStringLiteral("Значения раздела не сохранены."));
      EXPECT_EQ(FileBytes(TablPath()), platform::encodeAnsi(before));
      EXPECT_FALSE(QFile::exists(TablPath(QStringLiteral("tabl_bak.txt"))));
      EXPECT_FALSE(SettingsStore::contains(SettingsStore::kSettings, field));
      continue;
    }
    // Answering Yes writes the row with each such character turned into "?", and the status says
    // characters were replaced.
    EXPECT_EQ(w.StatusText(), QStringLiteral("Значения раздела сохранены для новых документов с заменой символов."));
    EXPECT_EQ(FileBytes(TablPath()),
              platform::encodeAnsi(before + QStringLiteral("\r\n|Кобъекты\r\n//Участок ?//12.0000//м?////")));
    // The settings store keeps the field's every character, in the file too.
    EXPECT_EQ(QSettings(SettingsStore::filePath(), QSettings::IniFormat).value(SettingsStore::kSettings + u'/' + field),
              QStringLiteral("/шаблоны/Łódź м².odt"));
  }
  // Removes what both rounds stored so later tests start without defaults.
  SettingsStore::remove(SettingsStore::kSettings, field);
  QFile::remove(TablPath());
  QFile::remove(TablPath(QStringLiteral("tabl_bak.txt")));
}

TEST(SectionDefaultsCommand, NoStoresNothingAndASectionNewDocumentsDoNotTakeIsRefused) {
  SettingsStore::remove(SettingsStore::kSettings, QStringLiteral("ТЛОФИО"));
  Form1 w;
  SelectSection(w, QStringLiteral("Титульный"));
  qobject_cast<QComboBox*>(Value(w, QStringLiteral("ТЛОФИО")))->setEditText(QStringLiteral("Петров"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("Сохранить значения полей раздела"), MsgAnswer::No);
    SaveDefaults(w);
  }
  EXPECT_EQ(w.StatusText(), QStringLiteral("Значения раздела не сохранены."));
  EXPECT_FALSE(SettingsStore::contains(SettingsStore::kSettings, QStringLiteral("ТЛОФИО")));
  // With No, tabl.txt is never created, even though the section has a grid.
  EXPECT_FALSE(QFile::exists(TablPath()));

  // This section is refused before any question about saving, and nothing is stored.
  SelectSection(w, QStringLiteral("Параметры"));
  {
    testing_ui::ScriptedUi ui;
    ui.expectMessage(QStringLiteral("не используются при создании новых документов"));
    SaveDefaults(w);
  }
  EXPECT_EQ(w.StatusText(), QStringLiteral("Значения раздела не сохранены."));
}

}  // namespace
