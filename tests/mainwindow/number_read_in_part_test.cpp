// A document whose costs a file (or a paste, a copy of rows) left in another
// locale's form: the export from the window writes each as the window reads
// it, and its protocol names each cost read only in part; a cost read whole
// is not named.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/openers.h"
#include "app/protocol.h"
#include "common/scripted_ui.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/program_folder.h"
#include "window_files.h"

namespace {

TEST(NumberReadInPart, TheExportProtocolNamesIt) {
  // Only the first four costs, as many as `written` has, are expected in the protocol; the last
  // three must not appear in it.
  const QStringList costs = {QStringLiteral("1,234,567.89"), QStringLiteral("1.234.567,89"),
                             QStringLiteral("15 руб. 50 коп."), QStringLiteral("12 345,5 р"),
                             QStringLiteral("1 234 567,89"), QStringLiteral("7 ,5"), QStringLiteral("100")};
  const QStringList written = {"1.2340", "1.2340", "15.0000", "12345.5000"};
  QString text = QStringLiteral("\"Verizad:DezuduraverOraziv\"\r\n\"Раздел\",\"Район\",\"1\",\"1\"\r\n"
                                "\"x\",\"1\",\"Рокруг\",\"77\"\r\n\"x\",\"1\",\"Ррайон\",\"01\"\r\n");
  // Cost i goes into object i+1, next to a number that ends in i+1, so the protocol's row for cost
  // i is i+1.
  for (int i = 0; i < costs.size(); ++i)
    text += QStringLiteral("\"x\",\"1\",\"Робъекты\",\"%1\",\"РОНомер\",\"77:01:0000000:%1\"\r\n"
                           "\"x\",\"1\",\"Робъекты\",\"%1\",\"РОСтоимость\",\"%2\"\r\n")
                .arg(i + 1)
                .arg(costs.at(i));
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Стоимости.trv"));
  {
    // The block closes the file before the window opens it, so every byte is on disk.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::encodeAnsi(text));
  }
  // The export folder is cleared first, so the export starts with no earlier files in it.
  QDir(platform::joinPath(platform::programFolder(), QStringLiteral("Экспорт"))).removeRecursively();
  Module1::SetXmlEditorOpener([](const Module1::XmlEditorRequest&) {});
  testing_ui::AnyMessageUi ui;
  Form1 w;
  w.Открыть(path, false);
  window_files::ClickToolbar(w, "keyV", QStringLiteral("Выгрузить в XML по схеме STD_Cadastral_Cost.xsd..."));
  Module1::SetXmlEditorOpener({});

  const QStringList protocol =
      platform::readAnsiLines(Module1::ProtocolFilePath(Module1::kProtocolXmlExport, -1)).lines;
  const QStringList named = protocol.filter(QStringLiteral("прочитано как число не полностью"));
  QStringList want;
  for (int i = 0; i < written.size(); ++i)
    want << QStringLiteral("Значение \"%1\" поля \"! Кадастровая стоимость\" в строке %2 прочитано как число не "
                           "полностью и сохранено в электронный документ как \"%3\".")
                .arg(costs.at(i))
                .arg(i + 1)
                .arg(written.at(i));
  // The sizes are checked first so that at(i) below stays in range; on failure, the whole protocol
  // is printed.
  ASSERT_EQ(named.size(), want.size()) << protocol.join(u'\n').toStdString();
  // endsWith is used because a protocol line may start with more text before the message.
  for (int i = 0; i < want.size(); ++i) EXPECT_TRUE(named.at(i).endsWith(want.at(i))) << named.at(i).toStdString();
  // A cost read whole shows up nowhere in the protocol inside quotes.
  for (int i = written.size(); i < costs.size(); ++i)
    EXPECT_TRUE(protocol.filter(u'"' + costs.at(i) + u'"').isEmpty()) << costs.at(i).toStdString();
}

}  // namespace
