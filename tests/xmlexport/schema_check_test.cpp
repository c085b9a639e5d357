// The STD_Cadastral_Cost.xsd file is checked against its schema once it is
// written, as the registry checks it: a file the schema refuses is never
// called done, every violation is named with its line, and a document
// without a recipient still gives a file the schema takes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/openers.h"
#include "app/status_sink.h"
#include "export_test_support.h"
#include "platform/program_folder.h"
#include "xmlexport/export_command.h"

namespace {

using export_test::Doc;

class SchemaCheck : public export_test::CommandTest {
 protected:
  void TearDown() override {
    QDir(UserSchemas()).removeRecursively();
    CommandTest::TearDown();
  }
  // The user's own schemas, which win over the program's.
  static QString UserSchemas() { return platform::joinPath(platform::programFolder(), QStringLiteral("xmlTRV")); }
  // Puts a schema of the user's beside the program, with the file it
  // includes unless told otherwise.
  static void UserSchema(const QByteArray& text, bool withUnit = true) {
    ASSERT_TRUE(QDir().mkpath(UserSchemas()));
    QFile::remove(UserSchemas() + QStringLiteral("/dUnit.xsd"));
    if (withUnit) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(TRV_SCHEMAS "/dUnit.xsd"), UserSchemas() + QStringLiteral("/dUnit.xsd")));
    }
    QFile f(UserSchemas() + QStringLiteral("/STD_Cadastral_Cost.xsd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // The file written by an export of d.
  QString Export(Doc& d) {
    xmlexport::XmlExportCommand command(d.engine());
    command.ExportXml(1, false, true);
    return command.written.value(0);
  }
};

// The findings of the protocol, without its group headings.
QStringList Findings() {
  QStringList found;
  for (const QString& line : export_test::ProtocolFindings())
    if (line.startsWith(QStringLiteral("Ошибка: ")) || line.startsWith(QStringLiteral("Предупреждение: "))) found << line;
  return found;
}

// A district with a parcel; the recipient as a new document has it: none.
Doc WithoutRecipient() {
  Doc d({{QStringLiteral("Район"), 1}});
  d.Set("ТЛОКод", "77-001").Set("ТЛОНаименование", "ГБУ Центр").Set("ТЛОДатаВыгрузки", "24.01.2013");
  d.Set("МПXMLКадастровыйНомер", "77").Set("МПXMLДата", "24.01.2013");
  d.Set("Рокруг", "77").Set("Ррайон", "01");
  d.Rows("Робъекты", {{"77:01:0000000:1", "12,5", "Квадратный метр", "1 234 567,891", "383"}});
  return d;
}

TEST_F(SchemaCheck, WithoutARecipientTheFileIsValidAndTheRecipientIsNamed) {
  for (const char* empty : {"", "-"}) {
    SCOPED_TRACE(empty);
    Doc d = WithoutRecipient();
    d.Set("ТЛПКод", empty).Set("ТЛПНаименование", empty);
    const QString path = Export(d);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(export_test::XmllintErrors(path), QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<Recipient/>"));
    EXPECT_EQ(Findings(), QStringList{QStringLiteral(
                              "Предупреждение: Возможно, некорректно заполнен раздел \"Титульный\". Не указан "
                              "получатель электронного документа: не заполнены поля \"Код организации получателя\", "
                              "\"Наименование организации получателя\".")});
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_TRUE(statuses.last().startsWith(QStringLiteral("Выгрузка в XML завершена. Ошибок: 0, предупреждений: 1")))
        << statuses.last().toStdString();
  }
}

// The program's schema with a sender's name of at most three characters.
QByteArray ShortSenderSchema() {
  QFile own(QStringLiteral(TRV_SCHEMAS "/STD_Cadastral_Cost.xsd"));
  if (!own.open(QIODevice::ReadOnly)) return QByteArray();
  QByteArray strict = own.readAll();
  const qsizetype at = strict.indexOf("<xs:maxLength value=\"255\"/>");  // the sender's name
  if (at < 0) return QByteArray();
  return strict.replace(at, 27, "<xs:maxLength value=\"3\"/>");
}

// The error the short sender's name gives in the file at path.
QString ShortSenderError(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const QByteArray bytes = f.readAll();
  if (!bytes.contains("Name=\"ГБУ Центр\"")) return QString();
  const int line = static_cast<int>(bytes.left(bytes.indexOf("<Sender ")).count('\n')) + 1;
  return QStringLiteral("Ошибка: XML-файл не соответствует XSD-схеме STD_Cadastral_Cost.xsd. "
                        "Строка %1: Элемент «Sender», атрибут «Name»: значение «ГБУ Центр» "
                        "длиной 9 символов длиннее допустимых 3.")
      .arg(line);
}

// The user's schema allows a sender's name of three characters: the file,
// written as ever, is refused by it, and the protocol says where.
TEST_F(SchemaCheck, AFileTheSchemaRefusesIsNamedWithItsLine) {
  const QByteArray strict = ShortSenderSchema();
  ASSERT_FALSE(strict.isEmpty());
  UserSchema(strict);
  Doc d = WithoutRecipient();
  d.Set("ТЛПНаименование", "Управление");
  const QString path = Export(d);
  ASSERT_FALSE(path.isEmpty());
  const QString error = ShortSenderError(path);
  ASSERT_FALSE(error.isEmpty());
  EXPECT_EQ(Findings(), QStringList{error});
  ASSERT_FALSE(statuses.isEmpty());
  EXPECT_TRUE(statuses.last().startsWith(QStringLiteral("Выгрузка в XML завершена. Ошибок: 1, предупреждений: 0")))
      << statuses.last().toStdString();
}

// The check ends after the files are shown; its findings still stand under
// the file's one heading, after the file's other findings.
TEST_F(SchemaCheck, TheCheckFindingsStandUnderTheFileHeading) {
  const QByteArray strict = ShortSenderSchema();
  ASSERT_FALSE(strict.isEmpty());
  UserSchema(strict);
  const QString noRecipient = QStringLiteral(
      "Предупреждение: Возможно, некорректно заполнен раздел \"Титульный\". Не указан получатель электронного "
      "документа: не заполнены поля \"Код организации получателя\", \"Наименование организации получателя\".");
  const struct {
    const char* name;
    const char* recipient;
    QStringList before;  // the file's findings before the check's
    const char* counts;
  } cases[] = {
      {"the check's alone", "Управление", {}, "Ошибок: 1, предупреждений: 0"},
      {"after a warning", "", {noRecipient}, "Ошибок: 1, предупреждений: 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList shown;
    Module1::SetXmlEditorOpener([&shown](const Module1::XmlEditorRequest& r) { shown << r.sfl; });
    Doc d = WithoutRecipient();
    d.Set("ТЛПНаименование", c.recipient);
    const QString path = Export(d);
    ASSERT_FALSE(path.isEmpty());
    const QString name = QFileInfo(path).fileName();
    EXPECT_EQ(shown, (QStringList{name, QStringLiteral("Протокол ошибок.txt")}));
    QStringList lines = export_test::ProtocolFindings();
    lines.removeAll(QString());
    EXPECT_EQ(lines, QStringList{QStringLiteral("Файл \"") + name + QStringLiteral("\" по схеме STD_Cadastral_Cost.xsd:")} +
                         c.before + QStringList{ShortSenderError(path)});
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_TRUE(statuses.last().startsWith(QStringLiteral("Выгрузка в XML завершена. ") + QString::fromUtf8(c.counts)))
        << statuses.last().toStdString();
  }
}

// A schema that cannot be read leaves the file unchecked, and says so,
// naming why: not XML, or the file it includes missing.
TEST_F(SchemaCheck, AnUnreadableSchemaIsAWarning) {
  QFile own(QStringLiteral(TRV_SCHEMAS "/STD_Cadastral_Cost.xsd"));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  const QByteArray whole = own.readAll();
  const struct {
    const char* name;
    QByteArray schema;
    bool withUnit;
    QString cause;
  } cases[] = {
      {"not a schema", "<xs:schema", true,
       QStringLiteral(" (не является правильным XML-документом: строка 1: не найден конец открывающего тега «schema» "
                      "из строки 1)")},
      {"its included file missing", whole, false,
       QStringLiteral(" (не найден включаемый файл ") + UserSchemas() + QStringLiteral("/dUnit.xsd)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserSchema(c.schema, c.withUnit);
    Doc d = WithoutRecipient();
    d.Set("ТЛПНаименование", "Управление");
    ASSERT_FALSE(Export(d).isEmpty());
    EXPECT_EQ(Findings(), QStringList{QStringLiteral("Предупреждение: XML-файл не проверен по XSD-схеме "
                                                     "STD_Cadastral_Cost.xsd: XSD-схема не может быть прочитана: ") +
                                      UserSchemas() + QStringLiteral("/STD_Cadastral_Cost.xsd") + c.cause + u'.'});
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_NE(statuses.last(), QStringLiteral("Готово."));
  }
}

}  // namespace
