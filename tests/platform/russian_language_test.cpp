// Qt's own texts are Russian whatever the machine's locale (run with LANG=C).
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QAbstractProxyModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

#include "platform/russian_language.h"

namespace {

// The translator and the default locale are process-wide, so the fixture installs them before each
// test and undoes them after.
class RussianLanguage : public ::testing::Test {
 protected:
  // UseRussianLanguage returns the translator it installed, or null when the Qt translation cannot
  // be loaded.
  void SetUp() override { translator = platform::UseRussianLanguage(); }
  void TearDown() override {
    // The other tests of this program run as they did.
    if (translator) QCoreApplication::removeTranslator(translator);
    // The fixture owns the translator: it is taken out of the application before it is deleted.
    delete translator;
    // Setting the default locale back to the system one lets later tests format as before.
    QLocale::setDefault(QLocale::system());
  }
  QTranslator* translator = nullptr;
};

TEST_F(RussianLanguage, DateFieldsAndStandardDialogsSpeakRussian) {
  ASSERT_NE(translator, nullptr) << "qtbase_ru.qm is missing (qt6-translations-l10n)";

  QDateEdit date(QDate(2026, 3, 14));
  date.setCalendarPopup(true);
  // The test expects the month in the inflected form within a date, while the calendar's month
  // button shows the plain form.
  date.setDisplayFormat(QStringLiteral("d MMMM yyyy"));
  EXPECT_EQ(date.text(), QStringLiteral("14 марта 2026"));
  // The month button is found by Qt's internal object name; lower-casing the caption lets the
  // check ignore letter case.
  auto* month = date.calendarWidget()->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->text().toLower(), QStringLiteral("март"));

  QFileDialog dialog;
  // The non-native dialog is forced so its buttons are Qt widgets whose captions come from the
  // translator.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  ASSERT_NE(buttons->button(QDialogButtonBox::Open), nullptr);
  // An ampersand marks a shortcut letter in a caption and is removed before comparing.
  EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text().remove(u'&'), QStringLiteral("Открыть"));
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Отмена"));
}

// The size, type and date columns of the program's file dialogs speak Russian
// whatever the machine's locale (the dialog takes them from the system locale).
TEST(RussianFileColumns, SizeTypeAndDateOfAFile) {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("док.xml")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 3 * 1024 = 3072 bytes, which must show as "3,0 кБ": one decimal with a comma separator.
  file.write(QByteArray(3 * 1024, 'x'));
  file.close();
  QDir(dir.path()).mkdir(QStringLiteral("Папка 1"));
  QFileSystemModel files;
  QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
  const QModelIndex root = files.setRootPath(dir.path());
  // setRootPath loads the folder in the background; waiting up to 5 s for directoryLoaded makes
  // sure the rows exist before indexes are taken.
  ASSERT_TRUE(loaded.wait(5000));
  QAbstractProxyModel* russian = platform::RussianFileColumns(&files);
  russian->setSourceModel(&files);
  const QModelIndex xml = russian->mapFromSource(files.index(dir.filePath(QStringLiteral("док.xml"))));
  const QModelIndex folder = russian->mapFromSource(files.index(dir.filePath(QStringLiteral("Папка 1"))));
  ASSERT_TRUE(xml.isValid() && folder.isValid() && root.isValid());
  // Reads the display text of another column in the same row.
  const auto cell = [&](const QModelIndex& i, int column) { return i.siblingAtColumn(column).data().toString(); };
  EXPECT_EQ(cell(xml, 1), QStringLiteral("3,0 кБ"));
  EXPECT_EQ(cell(xml, 2), QStringLiteral("Файл XML"));
  EXPECT_EQ(cell(folder, 2), QStringLiteral("Папка"));
  // A folder has no size, so its size cell is empty.
  EXPECT_EQ(cell(folder, 1), QString());
  // The date column shows the file's modification time as day.month.year hours:minutes, whatever
  // the machine's locale.
  EXPECT_EQ(cell(xml, 3), QFileInfo(file).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
  EXPECT_EQ(cell(xml, 0), QStringLiteral("док.xml"));
  const QStringList headers = {QStringLiteral("Имя"), QStringLiteral("Размер"), QStringLiteral("Тип"),
                               QStringLiteral("Дата изменения")};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(russian->headerData(c, Qt::Horizontal).toString(), headers[c]);
}

}  // namespace
