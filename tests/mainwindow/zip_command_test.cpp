// The ZIP command of the main window and of the XML editor on the document's
// own settings: an attachment folder typed into the settings that would lead
// out of the archive is refused with a message naming the field; a signature
// that no longer matches its file stops the archive. unzip and openssl judge
// what is written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QTimer>

#include "app/openers.h"
#include "app/protocol.h"
#include "common/scripted_ui.h"
#include "common/typing.h"
#include "dialogs/frm_input.h"
#include "edoc/certificate_password.h"
#include "edoc/edoc_test_support.h"
#include "mainwindow/form1.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/value_cipher.h"
#include "xmltools/frm_editor.h"
#include "window_files.h"

namespace {

using namespace edoc_test;
using platform::MsgAnswer;
using window_files::ClickToolbar;
using platform::SettingsStore;

const QString kPassword = QStringLiteral("секрет 42");

class ZipCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::SetXmlEditorOpener([](const Module1::XmlEditorRequest&) {});
    w.resize(1200, 900);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QDir(tmp.path()).mkpath("скан");
    ASSERT_TRUE(WriteFile(Path("COST_1.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandValuation/>\n"));
    ASSERT_TRUE(WriteFile(Path("GKO_1.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FD_State_Cadastral_Valuation/>\n"));
    ASSERT_TRUE(WriteFile(Path("скан/план.jpg"), "скан плана"));
    Line("XMLПапкаДляАрхива")->setText(Path("архив"));
  }
  void TearDown() override {
    Module1::SetXmlEditorOpener({});
    SettingsStore::remove(SettingsStore::kSettings, "МПСертификат");
    SettingsStore::remove(SettingsStore::kSettings, "МППарольСертификата");
    edoc::ForgetSessionPassword();
  }
  QString Path(const QString& name) const { return tmp.filePath(name); }
  QWidget* Field(const QString& key) {
    engine::FormEngine& e = w.Engine();
    return e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(key)), engine::kRoleValue);
  }
  QLineEdit* Line(const QString& key) { return qobject_cast<QLineEdit*>(Field(key)); }

  // The settings of one schema name the document, the scan to attach and no
  // signatures; the other schema's document is not named.
  void OneDocument(bool fd) {
    const QString news = fd ? "Нов" : "";
    Line("XMLПутьКФайлу")->setText(fd ? QString() : Path("COST_1.xml"));
    Line("XMLПутьКФайлуНов")->setText(fd ? Path("GKO_1.xml") : QString());
    auto* grid = qobject_cast<platform::FlexGrid*>(Field("XMLДопФайлы" + news));
    grid->setRows(2);
    grid->setTextMatrix(1, 1, Path("скан/план.jpg"));
    qobject_cast<QCheckBox*>(Field("XMLПодписьВключать" + news))->setChecked(false);
  }
  // The text typed into a text field on its section's page, as the user types it.
  void Type(const QString& section, const QString& key, const QString& text) {
    engine::FormEngine& e = w.Engine();
    for (int i = 0; i < e.TS1->count(); ++i)
      if (e.TabKey(i) == section && e.TabInstanceAt(i) == 1) e.SelectTab(i);
    QApplication::processEvents();
    QLineEdit* box = Line(key);
    ASSERT_TRUE(box) << key.toStdString();
    box->setFocus();
    box->clear();
    testing_keys::Type(text);
    ASSERT_EQ(box->text(), text);
  }
  QStringList Protocol() const { return ProtocolLines(Module1::ProtocolFilePath(Module1::kProtocolZip, -1)); }
  QComboBox* Combo(const QString& key) { return qobject_cast<QComboBox*>(Field(key)); }
  // The signing key of the settings; the export writes into its own folder.
  void SignerAndExportFolder() {
    ASSERT_TRUE(WritePkcs12(Path("ключ.p12"), kPassword));
    SettingsStore::set(SettingsStore::kSettings, "МПСертификат", Path("ключ.p12"));
    SettingsStore::set(SettingsStore::kSettings, "МППарольСертификата", ModuleEDS::EncryptValue(kPassword).value);
    Line("МППутьXMLПапка")->setText(Path("экспорт"));
  }
  // The document exported by STD_Cadastral_Cost.xsd, signed and packed
  // through the toolbar; the path of its XML file.
  QString ExportSignAndPack() {
    ClickToolbar(w, "keyV", "Выгрузить в XML по схеме STD_Cadastral_Cost.xsd...");
    const QString xml = Line("XMLПутьКФайлу")->text();
    EXPECT_TRUE(QFileInfo(xml).isFile()) << xml.toStdString();
    ClickToolbar(w, "keyEDS1", "Подписать электронные документы (XML)");
    EXPECT_EQ(w.StatusText(), "Готово. Подписано файлов: 1.");
    ClickToolbar(w, "keyZip");
    EXPECT_EQ(w.StatusText(), QStringLiteral("Создано ZIP-архивов: 1 из 1: %1.").arg(ArchiveOf(xml)));
    return xml;
  }
  QString ArchiveOf(const QString& xml) const { return Path("архив/" + QFileInfo(xml).completeBaseName() + ".zip"); }
  QStringList ArchivesOf(const QStringList& xml) const {
    QStringList archives;
    for (const QString& f : xml) archives << ArchiveOf(f);
    return archives;
  }

  QTemporaryDir tmp;
  Form1 w;
};

// The entry names as Info-ZIP's reader lists them.
QStringList UnzipNames(const QString& archive) {
  const QString unzip = QStandardPaths::findExecutable("unzip");
  if (unzip.isEmpty()) return {"no unzip command"};
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C.UTF-8");
  p.setProcessEnvironment(env);
  p.start(unzip, {"-Z1", archive});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {"unzip failed: " + p.readAllStandardError()};
  return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST_F(ZipCommand, AttachmentFolderMustBePlainFolderNames) {
  struct Case {
    bool fd;            // the field of FD_GKO.xsd, else of STD_Cadastral_Cost.xsd
    const char* typed;  // the folder typed into the field
    const char* folder; // the archive's folder of the attachment; nullptr: refused
  };
  const Case cases[] = {
      {false, "..", nullptr},
      {true, "../../etc", nullptr},
      {false, "/tmp/abs", nullptr},
      {true, "a/../../b", nullptr},
      {false, "..\\..\\Windows", nullptr},
      {true, "\\Сканы", nullptr},
      {false, "\\\\server\\share", nullptr},
      {true, "C:\\Сканы", nullptr},
      {false, "C:Сканы", nullptr},
      {true, "Сканы\\\\Планы", nullptr},
      {false, "./Сканы", nullptr},
      {true, "Сканы/...", nullptr},
      {false, "Сканы", "Сканы"},
      {true, "Сканы\\Планы", "Сканы/Планы"},
      {false, "Images\\", "Images"},
      {true, "", "Images"},
      {false, "..план", "..план"},
      {true, "Отчет 2024/Планы", "Отчет 2024/Планы"},
  };
  for (const Case& c : cases) {
    const QString what = QStringLiteral("%1 \"%2\"").arg(c.fd ? "FD" : "STD", QString::fromUtf8(c.typed));
    SCOPED_TRACE(what.toStdString());
    QDir(Path("архив")).removeRecursively();
    OneDocument(c.fd);
    const QString section = c.fd ? "Параметры" : "Титульный";
    Type(section, c.fd ? "XMLВложПапкаНов" : "XMLВложПапка", QString::fromUtf8(c.typed));
    const QString xml = c.fd ? "GKO_1" : "COST_1";
    const QString archive = Path("архив/" + xml + ".zip");
    testing_ui::ScriptedUi ui;
    if (!c.folder) ui.expectMessage("ZIP-архив не создан. Ошибок: 2, предупреждений: 0 (см. протокол).");
    w.Toolbar1_ButtonClick("keyZip");
    if (!c.folder) {
      EXPECT_EQ(w.StatusText(), "ZIP-архив не создан. Ошибок: 2, предупреждений: 0 (см. протокол).");
      EXPECT_EQ(QDir(Path("архив")).entryList(QDir::Files), QStringList());
      const QString line = QStringLiteral("Ошибка: 1. Архив документа \"%1.xml\": недопустимое имя вложенной папки \"%2\" "
                                          "(поле \"Имя вложенной папки в ZIP-архиве\" в разделе \"%3\"): ")
                               .arg(xml, QString::fromUtf8(c.typed), section);
      EXPECT_TRUE(Protocol().value(3).startsWith(line)) << Protocol().join('\n').toStdString();
      continue;
    }
    EXPECT_EQ(w.StatusText(), QStringLiteral("Создано ZIP-архивов: 1 из 1: %1.").arg(archive));
    const QString folder = QString::fromUtf8(c.folder);
    EXPECT_EQ(UnzipNames(archive), (QStringList{xml + ".xml", folder + "/", folder + "/план.jpg"}));
  }
}

// A protocol that cannot be written (a folder stands in its place) is not
// pointed to: the status says why, and the box shows the findings.
TEST_F(ZipCommand, AProtocolThatCannotBeWrittenIsNotPointedTo) {
  const QString protocol = Module1::ProtocolFilePath(Module1::kProtocolZip, -1);
  QFile::remove(protocol);
  ASSERT_TRUE(QDir().mkpath(protocol));
  OneDocument(false);
  Type("Титульный", "XMLВложПапка", "..");
  testing_ui::ScriptedUi ui;
  ui.expectMessage("Замечания, которых нет в протоколе:");
  w.Toolbar1_ButtonClick("keyZip");
  QDir(protocol).removeRecursively();
  const QString why = QStringLiteral("Под именем \"%1\" уже есть папка").arg(protocol);
  EXPECT_EQ(w.StatusText(), "ZIP-архив не создан. Ошибок: 2, предупреждений: 0. Протокол не записан: " + why + ".");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].text.contains("недопустимое имя вложенной папки \"..\"")) << ui.messages[0].text.toStdString();
  EXPECT_TRUE(ui.messages[0].text.contains("не записан: " + why)) << ui.messages[0].text.toStdString();
}

void Trigger(frmEditor& editor, const char* key) {
  editor.Toolbar1()->findChild<QAction*>(QString::fromLatin1(key))->trigger();
}

// Signed in the XML editor, then changed there: the archive of the changed
// file is refused until the file is signed again; the archive made of a file
// as signed holds a signature that openssl verifies.
TEST_F(ZipCommand, SignatureOfAChangedDocumentStopsTheArchive) {
  ASSERT_TRUE(WritePkcs12(Path("ключ.p12"), kPassword));
  SettingsStore::set(SettingsStore::kSettings, "МПСертификат", Path("ключ.p12"));
  SettingsStore::set(SettingsStore::kSettings, "МППарольСертификата", ModuleEDS::EncryptValue(kPassword).value);
  const QString xml = Path("COST_1.xml");
  const QString archive = Path("архив/COST_1.zip");
  const QString refused = "ZIP-архив не создан. Ошибок: 2, предупреждений: 0 (см. протокол).";
  const QString mismatch =
      QStringLiteral("Ошибка: 1. Архив документа \"COST_1.xml\": подпись \"%1.sig\" не соответствует файлу \"%1\": файл "
                     "изменен после подписания или подпись повреждена; подпишите файл заново.")
          .arg(xml);
  frmEditor editor;
  editor.ОткрытьФайл(xml);
  testing_ui::ScriptedUi ui;
  const auto zip = [&] {
    QDir(Path("архив")).removeRecursively();
    Trigger(editor, "keyZip");
    return editor.StatusText();
  };

  Trigger(editor, "keySign");
  ASSERT_EQ(editor.StatusText(), "Готово. Подписано файлов: 1.");
  ASSERT_EQ(zip(), QStringLiteral("Создано ZIP-архивов: 1 из 1: %1.").arg(archive));
  ASSERT_EQ(UnzipNames(archive), (QStringList{"COST_1.xml", "COST_1.xml.sig"}));
  EXPECT_EQ(OpensslVerifies(xml + ".sig", xml).value_or(true), true);

  // Saved in the editor before the archive is made.
  editor.Text1()->appendPlainText("<!-- правка -->");
  ui.expectMessage("Электронный документ не был сохранен. Сохранить?", MsgAnswer::Yes);
  ui.expectMessage(refused);
  EXPECT_EQ(zip(), refused);
  EXPECT_FALSE(QFileInfo::exists(archive));
  EXPECT_EQ(Protocol().value(3), mismatch);
  EXPECT_EQ(OpensslVerifies(xml + ".sig", xml).value_or(false), false);

  // Signed again, but the old signature kept.
  ui.expectMessage("уже существует. Заменить?", MsgAnswer::No);
  Trigger(editor, "keySign");
  ui.expectMessage(refused);
  EXPECT_EQ(zip(), refused);
  EXPECT_EQ(Protocol().value(3), mismatch);

  // Signed anew: the archive is made again.
  ui.expectMessage("уже существует. Заменить?", MsgAnswer::Yes);
  Trigger(editor, "keySign");
  EXPECT_EQ(zip(), QStringLiteral("Создано ZIP-архивов: 1 из 1: %1.").arg(archive));
  EXPECT_EQ(OpensslVerifies(xml + ".sig", xml).value_or(true), true);
}

// A sender's name holding characters that a Windows name cannot hold: the
// XML file, its signature, the archive and the archive's entries are named
// with "_" in their place.
TEST_F(ZipCommand, ExportedFileNamesHoldNoCharacterWindowsRefuses) {
  SignerAndExportFolder();
  Line("МПXMLДата")->setText("24.01.2013");
  Line("МПXMLКадастровыйНомер")->clear();
  Combo("МПXMLПрефикс")->setEditText(QString());
  Combo("ТЛОКод")->setEditText(QString());
  Combo("ТЛПКод")->setEditText(QString());
  engine::FormEngine& e = w.Engine();
  for (int i = 0; i < e.TS1->count(); ++i)
    if (e.TabKey(i) == "Титульный") e.SelectTab(i);
  QApplication::processEvents();
  QComboBox* sender = Combo("ТЛОНаименование");
  sender->setFocus();
  sender->lineEdit()->clear();
  testing_keys::Type("ООО «Оценка-Центр» \"Бюро №1\" <Юг>|*?");
  ASSERT_EQ(sender->currentText(), "ООО «Оценка-Центр» \"Бюро №1\" <Юг>|*?");
  testing_ui::ScriptedUi ui;
  const QString xml = ExportSignAndPack();
  const QString name = "COST_ООО «Оценка-Центр» _Бюро №1_ _Юг_____24012013_0001";
  EXPECT_EQ(xml, Path("экспорт/" + name + ".xml"));
  EXPECT_TRUE(QFileInfo::exists(Path("экспорт/" + name + ".xml.sig")));
  EXPECT_EQ(ArchiveOf(xml), Path("архив/" + name + ".zip"));
  EXPECT_EQ(UnzipNames(ArchiveOf(xml)), (QStringList{name + ".xml", name + ".xml.sig"}));
}

// A new document takes no exported file of another from the section
// defaults, neither stored now nor stored by an earlier version: signing and
// packing it say that nothing is exported yet, and the other document's XML,
// signature and archive keep their bytes.
TEST_F(ZipCommand, ANewDocumentSignsAndPacksNothingOfAnother) {
  SignerAndExportFolder();
  testing_ui::ScriptedUi ui;
  const QString xml = ExportSignAndPack();
  const QStringList files = {xml, xml + ".sig", ArchiveOf(xml)};
  std::vector<QByteArray> before;
  for (const QString& f : files) before.push_back(ReadFile(f));

  engine::FormEngine& e = w.Engine();
  for (int i = 0; i < e.TS1->count(); ++i)
    if (e.TabKey(i) == "Титульный") e.SelectTab(i);
  ui.expectMessage("Сохранить значения полей раздела \"Титульный лист\"", MsgAnswer::Yes);
  ClickToolbar(w, "Save", "Сохранить значения раздела для новых документов...");
  ASSERT_EQ(w.StatusText(), "Значения раздела сохранены для новых документов.");
  EXPECT_FALSE(SettingsStore::contains(SettingsStore::kSettings, "XMLПутьКФайлу"));
  for (const char* key : {"XMLПутьКФайлу", "XMLПутьКФайлуНов"}) SettingsStore::set(SettingsStore::kSettings, key, xml);

  ui.expectMessage("Сохранить изменения", MsgAnswer::No);
  QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(w.StatusText(), "Новый файл успешно создан.");
  EXPECT_EQ(Line("XMLПапкаДляАрхива")->text(), Path("архив"));  // a default of the title page
  EXPECT_EQ(Line("XMLПутьКФайлу")->text(), QString());
  EXPECT_EQ(Line("XMLПутьКФайлуНов")->text(), QString());

  ui.expectMessage("Нет файлов для подписи: сначала выгрузите электронный документ в XML.");
  ClickToolbar(w, "keyEDS1", "Подписать электронные документы (XML)");
  EXPECT_EQ(w.StatusText(), "Нет файлов для подписи: сначала выгрузите электронный документ в XML.");
  ui.expectMessage("Нет электронного документа для ZIP-архива: сначала выгрузите документ в XML.");
  ClickToolbar(w, "keyZip");
  EXPECT_EQ(w.StatusText(), "Нет электронного документа для ZIP-архива: сначала выгрузите документ в XML.");
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadFile(files[i]), before[i]) << files[i].toStdString();

  for (const engine::FieldDescriptor& f : e.fields)
    if (f.sR == "Титульный" && !f.sI.isEmpty()) SettingsStore::remove(SettingsStore::kSettings, f.sI);
  SettingsStore::remove(SettingsStore::kSettings, "XMLПутьКФайлуНов");
  for (const char* name : {"tabl.txt", "tabl_bak.txt"}) QFile::remove(platform::joinPath(platform::programFolder(), name));
}

// "Выгрузить в XML все..." as the user runs it: the chooser's "Все", which it
// offers first, taken with "ОК".
void ExportAllKinds(Form1& w) {
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&user] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* chooser = qobject_cast<frmInput*>(top); chooser && chooser->isVisible()) {
        user.stop();
        QTest::mouseClick(chooser->OkButton(), Qt::LeftButton);
      }
  });
  user.start(20);
  ClickToolbar(w, "keyV", "Выгрузить в XML все...");
}

QWidget* FieldOf(Form1& w, const char* key) {
  engine::FormEngine& e = w.Engine();
  return e.Элемент(engine::ElementIndex(1, e.НомерЗакладки(QString::fromUtf8(key))), engine::kRoleValue);
}

// What the mouse resting on a field shows.
QString TipOf(QWidget* field) {
  if (!field) return "no field";
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field, &help);
  return QToolTip::text();
}

// A document's last export is part of the document: exported with "Все",
// saved and closed, then opened in a new window, it signs and packs every
// file of that export, all six, as it did before it was closed; a file of
// the export deleted meanwhile is named by both, not passed over. The file
// fields tell which files the commands take.
TEST_F(ZipCommand, AReopenedDocumentSignsAndPacksEveryFileOfItsLastExport) {
  SignerAndExportFolder();
  engine::FormEngine& e = w.Engine();
  for (const char* key : {"Район", "Статистическая", "Установление", "Индивидуальная", "Иное", "Отчет"}) {
    QString k = QString::fromUtf8(key);
    e.ДобавитьРаздел(k, true);
  }
  ExportAllKinds(w);
  QStringList xml = QDir(Path("экспорт")).entryList({"*.xml"}, QDir::Files, QDir::Name);
  ASSERT_EQ(xml.size(), 6) << xml.join(' ').toStdString();
  for (QString& f : xml) f = Path("экспорт/" + f);
  EXPECT_TRUE(QFileInfo(xml.first()).fileName().startsWith("COST_"));
  EXPECT_TRUE(QFileInfo(xml.last()).fileName().endsWith("_0005.xml"));
  EXPECT_EQ(Line("XMLПутьКФайлуНов")->text(), xml.last());
  // The commands take the files of the two fields first, then the others.
  xml.move(5, 1);

  testing_ui::ScriptedUi ui;
  w.TextFile()->setText(Path("документ"));
  QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(w.StatusText().toStdString(), "Файл успешно сохранен.");
  const QString trv = Path("документ.trv");
  ASSERT_TRUE(w.close());

  // The program started again: the recent list, or Ctrl+O, opens the file.
  const auto reopen = [&](Form1& other) {
    other.resize(1200, 900);
    other.show();
    ui.expectFile({true, {trv}, 1});
    QTest::keyClick(other.focusWidget() ? other.focusWidget() : &other, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(other.StatusText().toStdString(), "Файл успешно открыт.");
  };
  {
    Form1 again;
    reopen(again);
    EXPECT_EQ(TipOf(FieldOf(again, "XMLПутьКФайлуНов")).toStdString(),
              "Команды \"Подписать электронные документы (XML)\" и \"Создать ZIP-архив...\" возьмут файлы:\n" +
                  xml.join('\n').toStdString());
    ClickToolbar(again, "keyEDS1", "Подписать электронные документы (XML)");
    EXPECT_EQ(again.StatusText().toStdString(), "Готово. Подписано файлов: 6.");
    for (const QString& f : xml) EXPECT_TRUE(QFileInfo(f + ".sig").isFile()) << f.toStdString();
    ClickToolbar(again, "keyZip");
    EXPECT_EQ(again.StatusText().toStdString(),
              QStringLiteral("Создано ZIP-архивов: 6 из 6: %1.").arg(ArchivesOf(xml).join(QStringLiteral(", "))).toStdString());
    for (const QString& f : xml) {
      const QString name = QFileInfo(f).fileName();
      EXPECT_EQ(UnzipNames(ArchiveOf(f)), (QStringList{name, name + ".sig"}));
    }
    EXPECT_FALSE(again.NoSave());
  }

  // One file of the export gone before the document is opened again.
  for (const QString& f : xml) QFile::remove(f + ".sig");
  QDir(Path("архив")).removeRecursively();
  const QString gone = xml.at(2);
  ASSERT_TRUE(QFile::remove(gone));
  Form1 third;
  reopen(third);
  const QString goneName = QFileInfo(gone).fileName();
  EXPECT_TRUE(TipOf(FieldOf(third, "XMLПутьКФайлу")).contains(gone + " (файл не найден)\n"));
  ui.expectMessage("Подписано файлов: 5 из 6. Ошибок: 1, предупреждений: 0");
  ClickToolbar(third, "keyEDS1", "Подписать электронные документы (XML)");
  EXPECT_TRUE(third.StatusText().startsWith("Подписано файлов: 5 из 6. Ошибок: 1, предупреждений: 0"))
      << third.StatusText().toStdString();
  const QStringList signing = ProtocolLines(Module1::ProtocolFilePath(Module1::kProtocolSignature, -1));
  EXPECT_EQ(signing.filter(goneName).filter("не найден, не подписан.").size(), 1) << signing.join('\n').toStdString();
  QStringList kept = xml;
  kept.removeAt(2);
  ui.expectMessage("Создано ZIP-архивов: 5 из 6: " + ArchivesOf(kept).join(", ") + ". Ошибок: 1, предупреждений: 0");
  ClickToolbar(third, "keyZip");
  EXPECT_TRUE(third.StatusText().startsWith("Создано ZIP-архивов: 5 из 6: " + ArchivesOf(kept).join(", ") +
                                             ". Ошибок: 1, предупреждений: 0"))
      << third.StatusText().toStdString();
  EXPECT_EQ(Protocol().filter(goneName).filter("Не найден файл электронного документа").size(), 1)
      << Protocol().join('\n').toStdString();
  EXPECT_FALSE(QFileInfo::exists(ArchiveOf(gone)));
}

}  // namespace
