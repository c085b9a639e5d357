// Values holding characters that XML cannot hold (a form feed, a vertical
// tab, U+FFFF... as text pasted from a PDF brings them): every file the
// export writes stays well-formed, the characters are left out and the
// protocol names the field, the section and the row. And a file the export
// cannot write is named in the protocol with its reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/openers.h"
#include "app/status_sink.h"
#include "common/scripted_ui.h"
#include "export_test_support.h"
#include "platform/program_folder.h"
#include "platform/xml.h"
#include "xmlexport/export_command.h"
#include "xmlexport/export_driver.h"

namespace {

using export_test::Doc;
using platform::xml::Encoding;

// What `xmllint --noout` says of a file: "" when it is well-formed.
QString NotWellFormed(const QString& path) {
  // With no xmllint on the machine, the check passes with an empty result.
  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (xmllint.isEmpty()) return QString();
  QProcess lint;
  // --nonet keeps xmllint from fetching anything over the network, and --noout leaves only error
  // output.
  lint.start(xmllint, {QStringLiteral("--nonet"), QStringLiteral("--noout"), path});
  // A run longer than one minute counts as not well-formed.
  if (!lint.waitForFinished(60000)) return QStringLiteral("xmllint did not finish");
  return lint.exitCode() == 0 ? QString() : QString::fromUtf8(lint.readAllStandardError());
}

using LeftOutChars = export_test::CommandTest;

// A complete StdCostDocument's document whose sender's name (a field), one
// parcel number (a grid cell) and one quarter number (a field that names a
// branch) hold characters XML cannot hold.
Doc StdDoc() {
  // The sender's name holds a form feed and U+FFFF, the second parcel number holds a vertical tab,
  // and the quarter number holds a control character.
  Doc d({{QStringLiteral("Район"), 1}, {QStringLiteral("Квартал"), 1}});
  d.Set("ТЛОКод", "77-001").Set("ТЛОНаименование", QStringLiteral("ГБУ\f\"Центр оценки\"\uFFFF & Co"));
  d.Set("ТЛОДатаВыгрузки", "24.01.2013").Set("ТЛОФИО", "Иванов Иван").Set("ТЛПКод", "051109077000");
  d.Set("ТЛПНаименование", "Управление").Set("ТЛДатаОпределения", "01.01.2013").Set("ТЛДокУстанНомер", "15-п");
  d.Set("ТЛДокУстанДата", "2013-01-20").Set("ТЛКадОбщОкруг", "77");
  d.Set("МПXMLКадастровыйНомер", "77").Set("МПXMLДата", "24.01.2013");
  d.Set("Рокруг", "77").Set("Ррайон", "01");
  d.Rows("Робъекты", {{"77:01:0000000:1", "12,5", "Квадратный метр", "1 234 567,891", "383"},
                      {QStringLiteral("77:01:0000000:\v2"), "7", "", "100", ""}});
  // The literal is split so the hex escape ends at 1F. Written together, the digits 0001001 would
  // be read as part of the escape.
  d.Set("Кокруг", "77").Set("Крайон", "01").Set("Кквартал", QStringLiteral("77:01:\x1F" "0001001"));
  d.Rows("Кобъекты", {{"77:01:0001001:1", "1,5", "", "150", ""}});
  return d;
}

// The quoted values are what remains once the bad characters are dropped. The quote and the
// ampersand stay, since XML can escape them.
const QStringList kStdFindings = {
    "Предупреждение: Возможно, некорректно заполнено поле \"! Наименование организации отправителя\" в разделе "
    "\"Титульный\". Значение сохранено в электронный документ без символов, недопустимых в XML: \"ГБУ\"Центр "
    "оценки\" & Co\".",
    "Предупреждение: Возможно, некорректно заполнено поле \"Кадастровый квартал\" в разделе \"Квартал\". Значение "
    "сохранено в электронный документ без символов, недопустимых в XML: \"77:01:0001001\".",
    "Предупреждение: Возможно, некорректно заполнена таблица \"! Объекты недвижимости\" в разделе \"Район\". "
    "Значение поля \"! Кадастровый номер объекта недвижимости\" в строке 2 сохранено в электронный документ без "
    "символов, недопустимых в XML: \"77:01:0000000:2\".",
};

// The valuation document of the statistical kind: the contract number (a
// field of a shared section) and a group's name (a grid cell).
Doc FdDoc() {
  // The contract number holds a vertical tab and the second group's name holds a control
  // character.
  Doc d({{QStringLiteral("Статистическая"), 1}});
  d.Set("ТЛОКод", "S").Set("ТЛПКод", "R").Set("МПXMLДатаНов", "24.01.2013");
  d.Set("ОИДатаДоговора", "01.02.2015").Set("ОИНомерДоговора", QStringLiteral("7\v-А"));
  d.Set("ОИЗаказчикИмя", "Заказчик");
  d.Rows("ГОГруппы", {{"Г1", "Жильё"}, {"Г2", QStringLiteral("Скла\x01ды")}});
  return d;
}

const QStringList kFdFindings = {
    "Предупреждение: Возможно, некорректно заполнено поле \"! Номер документа\" в разделе \"Информация\". "
    "Значение сохранено в электронный документ без символов, недопустимых в XML: \"7-А\".",
    "Предупреждение: Возможно, некорректно заполнена таблица \"! Группы объектов\" в разделе \"Объекты\". "
    "Значение поля \"Название группы объектов\" в строке 2 сохранено в электронный документ без символов, "
    "недопустимых в XML: \"Склады\".",
};

// Six cases: STD written by the command (streamed) or built whole and serialized here, and FD
// written by the command, each in UTF-8 and windows-1251.
TEST_F(LeftOutChars, EveryFileIsWellFormedAndTheProtocolNamesThePlace) {
  enum class Writer { Streamed, Whole, Fd };
  struct Case {
    const char* name;
    Writer writer;
    Encoding encoding;
  };
  const Case cases[] = {
      {"STD streamed, UTF-8", Writer::Streamed, Encoding::Utf8},
      {"STD streamed, windows-1251", Writer::Streamed, Encoding::Windows1251},
      {"STD whole, UTF-8", Writer::Whole, Encoding::Utf8},
      {"STD whole, windows-1251", Writer::Whole, Encoding::Windows1251},
      {"FD, UTF-8", Writer::Fd, Encoding::Utf8},
      {"FD, windows-1251", Writer::Fd, Encoding::Windows1251},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that the last status belongs to this case.
    statuses.clear();
    const bool fd = c.writer == Writer::Fd;
    Doc d = fd ? FdDoc() : StdDoc();
    // The encoding field holds 1 for UTF-8 and 0 for windows-1251. FD documents read it from
    // МПXMLКодировкаНов.
    const QString utf8 = c.encoding == Encoding::Utf8 ? QStringLiteral("1") : QStringLiteral("0");
    d.Set(fd ? "МПXMLКодировкаНов" : "МПXMLКодировка", utf8);
    QStringList files;
    if (c.writer == Writer::Whole) {
      // No command runs in this case, so it calls WriteProtocol for the XML-export protocol itself
      // before building, for the findings checked at the end.
      Module1::WriteProtocol(true, QString(), 0, 0, false, true, QString(), false, false, false, -1,
                             Module1::kProtocolXmlExport);
      xmlexport::XmlExportDriver driver(d.engine());
      const QString path = dir.filePath(QStringLiteral("whole.xml"));
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(driver.BuildStd().serialize(c.encoding));
      f.close();
      files << path;
    } else {
      // The callback receives the kind flags to choose from. It sets only the first and returns
      // true to go on.
      xmlexport::XmlExportCommand command(d.engine(), [](xmlexport::KindFlags& kinds) {
        kinds = {true, false, false, false, false};
        return true;
      });
      // The first argument is 2 for the FD document and 1 for STD.
      command.ExportXml(fd ? 2 : 1, false, false);
      files = command.written;
      ASSERT_EQ(files.size(), 1);
      ASSERT_FALSE(statuses.isEmpty());
      // The dropped characters are reported, so the run must end with the error count rather than
      // the plain done status.
      EXPECT_NE(statuses.last(), QStringLiteral("Готово."));
      EXPECT_TRUE(statuses.last().startsWith(QStringLiteral("Выгрузка в XML завершена. Ошибок: ")))
          << statuses.last().toStdString();
    }
    for (const QString& path : files) {
      EXPECT_EQ(NotWellFormed(path), QString());
      if (!fd) {
        // STD files also go through export_test::XmllintErrors, which must report nothing.
        EXPECT_EQ(export_test::XmllintErrors(path), QString());
      }
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray bytes = f.readAll();
      // Neither the raw characters, nor their character references, nor the UTF-8 bytes of U+FFFF
      // may appear. The characters must be dropped, not escaped.
      for (const char* bad : {"\f", "\v", "\x01", "\x1F", "&#xC;", "&#12;", "\xEF\xBF\xBF"})
        EXPECT_FALSE(bytes.contains(bad)) << bad;
    }
    const QStringList found = export_test::ProtocolFindings();
    for (const QString& line : fd ? kFdFindings : kStdFindings)
      EXPECT_TRUE(found.contains(line)) << line.toStdString() << "\nin\n" << found.join(u'\n').toStdString();
  }
}

// A file whose folder cannot be made: the protocol names it and why, and
// the status sends the user there.
TEST_F(LeftOutChars, AFileNotWrittenIsNamedInTheProtocol) {
  // A folder below a plain file cannot be created, so the export cannot write its one file.
  QTemporaryDir dir;
  const QString plainFile = dir.filePath(QStringLiteral("файл"));
  QFile f(plainFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString folder = plainFile + QStringLiteral("/Экспорт");
  Doc d = StdDoc();
  // Names without bad characters and a single clean parcel row leave the failed write as the only
  // error.
  d.Set("ТЛОНаименование", "ГБУ").Set("Кквартал", "77:01:0001001").Set("МППутьXMLПапка", folder);
  d.Rows("Робъекты", {{"77:01:0000000:1", "12,5", "Квадратный метр", "1 234 567,891", "383"}});
  testing_ui::ScriptedUi ui;
  // The scripted UI expects a message about the failed write.
  ui.expectMessage(QStringLiteral("Не удалось записать XML-файл"));
  xmlexport::XmlExportCommand command(d.engine());
  command.ExportXml(1, false, false);
  EXPECT_TRUE(command.written.isEmpty());
  // The name is built from StdDoc: COST, sender 77-001, recipient 051109077000, cadastral number
  // 77, date 24.01.2013 as 24012013, and number 0001.
  const QString path = folder + QStringLiteral("/COST_77-001_051109077000_77_24012013_0001.xml");
  const QString line = QStringLiteral("Ошибка: Не удалось записать XML-файл \"") + path +
                       QStringLiteral("\": папка \"") + folder +
                       QStringLiteral("\" не существует и не может быть создана.");
  const QStringList found = export_test::ProtocolFindings();
  EXPECT_TRUE(found.contains(line)) << line.toStdString() << "\nin\n" << found.join(u'\n').toStdString();
  ASSERT_FALSE(statuses.isEmpty());
  // The status must count one file not written and one error.
  EXPECT_TRUE(statuses.last().startsWith(QStringLiteral("Выгрузка в XML завершена, не записано файлов: 1. Ошибок: 1")))
      << statuses.last().toStdString();
}

}  // namespace
