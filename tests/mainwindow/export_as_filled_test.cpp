// A document filled the way the window fills it: texts typed, entries of
// field lists and of cell lists chosen as a click chooses them; then the
// export writes files the registry takes: the STD_Cadastral_Cost.xsd file
// valid by the official schema, every value of a list as its entry's code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <set>

#include "address/coded_address.h"
#include "address/frm_adres.h"
#include "address/kladr_fixture.h"
#include "address/kladr_source.h"
#include "dialogs/frm_input.h"
#include "app/openers.h"
#include "app/xml_paths.h"
#include "common/scripted_ui.h"
#include "engine/dictionary_combo.h"
#include "engine/form_engine.h"
#include "mainwindow/form1.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/xml.h"
#include "xmlexport/export_command.h"
#include "xmlexport/export_driver.h"
#include "xmlexport/export_test_support.h"
#include "window_files.h"
#include <QTemporaryDir>

namespace {

using platform::xml::Node;

// Types text as key events, one character each: Cyrillic and punctuation
// as a keyboard layout gives them (QTest's own typing knows only ASCII).
void TypeKeys(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    const int key = c.unicode() < 128 ? c.toUpper().unicode() : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

class FilledWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(platform::joinPath(platform::programFolder(), QStringLiteral("Экспорт"))).removeRecursively();
    Module1::SetXmlEditorOpener([](const Module1::XmlEditorRequest&) {});
    w.resize(1200, 900);
    w.show();
    QApplication::processEvents();
  }
  void TearDown() override {
    Module1::SetXmlEditorOpener({});
    xmlexport::SetKindChooser({});
  }

  engine::FormEngine& e() { return w.Engine(); }

  // Adds instances of a section until it has count of them.
  void Add(const QString& key, int count) {
    const int s = e().НомерРаздела(key);
    while (e().state.iVklKol(s) < count || !e().state.bVklEst(1, s)) {
      QString k = key;
      e().ДобавитьРаздел(k, true);
    }
  }
  void Show(const QString& key, int n) {
    for (int i = 0; i < e().TS1->count(); ++i)
      if (e().TabKey(i) == key && e().TabInstanceAt(i) == n) e().SelectTab(i);
    QApplication::processEvents();
  }
  QWidget* Field(const QString& key, int n) {
    return e().Элемент(engine::ElementIndex(n, e().НомерЗакладки(key)), engine::kRoleValue);
  }

  // A text field: typed, then left with Tab.
  void Type(const QString& key, const QString& text, int n = 1, const QString& section = QStringLiteral("Титульный")) {
    Show(section, n);
    auto* box = qobject_cast<QLineEdit*>(Field(key, n));
    ASSERT_TRUE(box) << key.toStdString();
    box->setFocus();
    box->selectAll();
    TypeKeys(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
  }
  void Date(const QString& key, const QDate& date) {
    auto* d = qobject_cast<QDateEdit*>(Field(key, 1));
    ASSERT_TRUE(d) << key.toStdString();
    d->setDate(date);
  }
  // An entry of a field's list clicked; a list without it gets it first, as
  // the list files give the lists of fields without a dictionary.
  void Pick(const QString& key, const QString& item, int n = 1, const QString& section = QStringLiteral("Титульный")) {
    Show(section, n);
    auto* combo = qobject_cast<QComboBox*>(Field(key, n));
    ASSERT_TRUE(combo) << key.toStdString();
    int i = combo->findText(item, Qt::MatchExactly);
    if (i < 0) {
      ASSERT_TRUE(e().fields[static_cast<size_t>(e().НомерЗакладки(key))].idCS.isEmpty()) << item.toStdString();
      combo->addItem(item);
      i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    ASSERT_EQ(combo->currentText(), item);
  }

  platform::FlexGrid* Grid(const QString& section, const QString& key, int n) {
    Show(section, n);
    auto* g = qobject_cast<platform::FlexGrid*>(Field(key, n));
    EXPECT_TRUE(g) << key.toStdString();
    return g;
  }
  // Rows written into a grid of instance n, cell by cell from column 1.
  void FillGrid(const QString& section, const QString& key, int n, const std::vector<QStringList>& rows) {
    platform::FlexGrid* g = Grid(section, key, n);
    ASSERT_TRUE(g);
    g->setRows(static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r)
      for (qsizetype c = 0; c < rows[r].size(); ++c) g->setTextMatrix(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
  }
  // The texts of column 1 of a grid of instance 1, row by row.
  QStringList Column1(const QString& section, const QString& key) {
    QStringList cells;
    platform::FlexGrid* g = Grid(section, key, 1);
    for (int r = 1; g && r < g->Rows(); ++r) cells << g->TextMatrix(r, 1);
    return cells;
  }
  // "Копировать из другой вкладки..." on instance 1 of section as the user
  // starts it: the grid key in focus (the tab strip when none), instance 2
  // clicked in the chooser's list, "ОК".
  void CopyFromSecond(const QString& section, const QString& key = {}) {
    Show(section, 1);
    (key.isEmpty() ? static_cast<QWidget*>(e().TS1) : Field(key, 1))->setFocus();
    const QString source = section + QStringLiteral(" (2)");
    QTimer::singleShot(0, [source] {
      auto* chooser = qobject_cast<frmInput*>(QApplication::activeModalWidget());
      ASSERT_TRUE(chooser);
      const int item = chooser->Est()->findText(source);
      ASSERT_GE(item, 0);
      chooser->Est()->setCurrentIndex(item);
      emit chooser->Est()->activated(item);
      QTest::mouseClick(chooser->OkButton(), Qt::LeftButton);
    });
    w.Toolbar1_ButtonClick(QStringLiteral("keyCopyFrom"));
  }
  void Click(platform::FlexGrid* g, const QString& key, int n, int r, int c) {
    if (g->Rows() <= r) g->setRows(r + 1);
    g->setFocus();
    g->setRow(r);
    g->setCol(c);
    w.GridEditor().FG_Click(engine::ElementIndex(n, e().НомерЗакладки(key)));
  }
  // A cell typed into through the text editor.
  void TypeCell(const QString& section, const QString& key, int n, int r, int c, const QString& text) {
    platform::FlexGrid* g = Grid(section, key, n);
    Click(g, key, n, r, c);
    ASSERT_TRUE(e().txtEdit && e().txtEdit->isVisible()) << key.toStdString() << " " << c;
    TypeKeys(e().txtEdit, text);
    QTest::keyClick(e().txtEdit, Qt::Key_Return);
    EXPECT_FALSE(g->TextMatrix(r, c).isEmpty()) << text.toStdString();  // numbers come back rounded
  }
  // An entry of a cell's list clicked; the cell keeps what the click wrote.
  QString PickCell(const QString& section, const QString& key, int n, int r, int c, const QString& item) {
    platform::FlexGrid* g = Grid(section, key, n);
    Click(g, key, n, r, c);
    const int k = e().GetTableColumn(engine::ElementRow(engine::ElementIndex(n, e().НомерЗакладки(key))), c);
    QComboBox* combo = e().CmT(k);
    EXPECT_TRUE(combo) << key.toStdString() << " " << c;
    if (!combo) return {};
    w.GridEditor().CmTGotFocus(k);  // the factor lists follow the factor tabs
    const int i = combo->findText(item, Qt::MatchExactly);
    EXPECT_GE(i, 0) << item.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    EXPECT_EQ(g->TextMatrix(r, c), item);
    return g->TextMatrix(r, c);
  }
  // Row r of the parcels of Статистическая: a land parcel whose address is
  // as the address window writes it (the readable text and, in the hidden
  // column beside it, the coded address).
  void Parcel(platform::FlexGrid* g, int r, const QString& address, const QString& coded) {
    const QStringList cells = {QStringLiteral("71:30:0000000:%1").arg(r), QStringLiteral("Земельный участок"),
                               QStringLiteral("600"), {}, {}, {}, {}, {},
                               QStringLiteral("Земли населенных пунктов"), {}, {}, address, coded,
                               QStringLiteral("01.01.2015"), {}, QStringLiteral("Г1")};
    for (int c = 1; c <= cells.size(); ++c) g->setTextMatrix(r, c, cells.at(c - 1));
  }
  // The parcels grid of a new Статистическая with that many data rows.
  platform::FlexGrid* Parcels(int rows) {
    Add(QStringLiteral("Статистическая"), 1);
    platform::FlexGrid* g = Grid(QStringLiteral("Статистическая"), QStringLiteral("СООбъекты"), 1);
    if (g) g->setRows(rows + 1);
    return g;
  }
  // A block copied from the column before the address of row 1, pasted by
  // Ctrl+V; the paste asks first, as the block is larger than the selection.
  void PasteBeforeAddress(platform::FlexGrid* g, const QString& block) {
    Click(g, QStringLiteral("СООбъекты"), 1, 1, 11);
    QGuiApplication::clipboard()->setText(block);
    ui.expectMessage(QStringLiteral("Выделенная Вами область меньше вставляемой"), platform::MsgAnswer::Yes);
    ASSERT_TRUE(w.focusWidget());
    QTest::keyClick(w.focusWidget(), Qt::Key_V, Qt::ControlModifier);
  }
  // The document exported by FD_GKO.xsd into an emptied export folder: its
  // one file, read back (an empty document when there is not one file).
  // A kind given is the one kind chosen.
  platform::xml::Document ExportedFd(int kind = -1) {
    const QString folder = platform::joinPath(platform::programFolder(), QStringLiteral("Экспорт"));
    QDir(folder).removeRecursively();
    xmlexport::SetKindChooser([kind](xmlexport::KindFlags& kinds) {
      for (int k = 0; k < xmlexport::kValuationKinds; ++k)
        if (kind >= 0 && k != kind) kinds[static_cast<size_t>(k)] = false;
      return true;
    });
    w.bExpFD = true;
    w.ExportXml(0);
    w.bExpFD = false;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("GKO_*.xml")}, QDir::Files);
    EXPECT_EQ(files.size(), 1);
    return files.size() == 1 ? platform::xml::Document::load(files.front().absoluteFilePath())
                             : platform::xml::Document();
  }
  // The code of dictionary id's entry whose text is shown.
  QString Code(const QString& id, const QString& text) {
    for (const auto& d : e().dictionary)
      if (d.sIdSpr == id && d.sTSpr == text) return d.sKodXML;
    ADD_FAILURE() << text.toStdString();
    return {};
  }

  testing_ui::ScriptedUi ui;
  Form1 w;
};

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Collect(Node n, const QString& name, std::vector<Node>& out) {
  for (Node c = n.firstChild(); c; c = c.nextSibling())
    if (c.isElement()) {
      if (c.name() == name) out.push_back(c);
      Collect(c, name, out);
    }
}

TEST_F(FilledWindow, StdFileIsValidAndCarriesTheChosenCodes) {
  const QString adygea = QStringLiteral(
      "Управление Федеральной службы государственной регистрации, кадастра и картографии по Республике Адыгея");
  Pick("ТЛОКод", "77-001");
  Pick("ТЛОНаименование", "ГБУ \"Центр оценки\" & Co");
  Date("ТЛОДатаВыгрузки", QDate(2013, 1, 24));
  Pick("ТЛОДолжность", "Директор");
  Pick("ТЛОФИО", "Иванов Иван Иванович");
  Pick("ТЛОЭПочта", "office@example.ru");
  Pick("ТЛОТелефон", "+7 (495) 123-45-67");
  Pick("ТЛПКод", adygea);
  Pick("ТЛПНаименование", "Управление Росреестра по Республике Адыгея");
  Type("ТЛДатаОпределения", "01.01.2013");
  Type("ТЛДокУстанНомер", "15-п");
  Type("ТЛДокУстанНаим", "Постановление «Об утверждении»");
  Type("ТЛДокУстанДата", "20.01.2013");
  Type("ТЛКадОбщОкруг", "01");

  Add(QStringLiteral("Район"), 2);
  Add(QStringLiteral("Квартал"), 2);
  const QString district = QStringLiteral("Район");
  const QString quarter = QStringLiteral("Квартал");
  Pick("Рокруг", "01", 1, district);
  Pick("Ррайон", "01", 1, district);
  Pick("Рокруг", "01", 2, district);
  Pick("Ррайон", "02", 2, district);
  Pick("Кокруг", "01", 1, quarter);
  Pick("Крайон", "01", 1, quarter);
  Pick("Кквартал", "01:01:0100001", 1, quarter);
  Pick("Кокруг", "01", 2, quarter);
  Pick("Крайон", "03", 2, quarter);
  Pick("Кквартал", "01:03:0300002", 2, quarter);

  // Each parcel: number, specific cost and its unit, cost and its unit.
  const QStringList units = {QStringLiteral("Квадратный метр"), QStringLiteral("Рубль"), QStringLiteral("Гектар"),
                             QStringLiteral("Тысяча рублей")};
  std::multiset<QString> chosen;  // the codes the Unit attributes must carry
  for (const auto& [section, key, prefix] :
       {std::tuple{district, QStringLiteral("Робъекты"), QStringLiteral("01:0%1:0000000:")},
        std::tuple{quarter, QStringLiteral("Кобъекты"), QStringLiteral("01:0%1:0100001:")}}) {
    for (int n = 1; n <= 2; ++n)
      for (int r = 1; r <= 2; ++r) {
        TypeCell(section, key, n, r, 1, prefix.arg(n) + QString::number(r));
        TypeCell(section, key, n, r, 2, QStringLiteral("12,5"));
        const QString unit = PickCell(section, key, n, r, 3, units[(r + n) % 4]);
        TypeCell(section, key, n, r, 4, QStringLiteral("1 234 567,8"));
        const QString costUnit = PickCell(section, key, n, r, 5, units[(r + n + 1) % 4]);
        chosen.insert(Code(QStringLiteral("dUnit"), unit));
        chosen.insert(Code(QStringLiteral("dUnit"), costUnit));
      }
  }

  w.bExpSTD = true;
  w.ExportXml(0);
  w.bExpSTD = false;
  const QString path = qobject_cast<QLineEdit*>(Field(QStringLiteral("XMLПутьКФайлу"), 1))->text();
  const QByteArray bytes = Bytes(path);
  ASSERT_FALSE(bytes.isEmpty()) << path.toStdString();
  EXPECT_EQ(export_test::SchemaErrors(bytes), QString()) << bytes.toStdString();
  // The registry's own tools judge it the same way.
  EXPECT_EQ(export_test::XmllintErrors(path), QString());
  EXPECT_EQ(Module1::iErrCount, 0) << export_test::ProtocolFindings().join(u'\n').toStdString();
  EXPECT_EQ(Module1::iWarnCount, 0) << export_test::ProtocolFindings().join(u'\n').toStdString();
  EXPECT_EQ(w.StatusText(), QStringLiteral("Готово."));

  const platform::xml::Document doc = platform::xml::Document::parse(bytes);
  ASSERT_FALSE(doc.isNull());
  const Node recipient = Module1::FindXmlNodeByPath(doc.root(), QStringLiteral("LandValuation/eDocument/Recipient"), 0);
  EXPECT_EQ(recipient.attribute(QStringLiteral("Kod")), QStringLiteral("051309001000"));
  std::vector<Node> parcels;
  Collect(doc.documentNode(), QStringLiteral("Parcel"), parcels);
  EXPECT_EQ(parcels.size(), 8u);
  std::multiset<QString> written;
  for (const QString& name : {QStringLiteral("Specific_CadastralCost"), QStringLiteral("CadastralCost")}) {
    std::vector<Node> costs;
    Collect(doc.documentNode(), name, costs);
    for (const Node& c : costs) written.insert(c.attribute(QStringLiteral("Unit")));
  }
  EXPECT_EQ(written, chosen);
}

// Every value of an FD_GKO.xsd file whose field or column has a dictionary
// is a code of that dictionary.
TEST_F(FilledWindow, FdFilesCarryCodesOfTheirDictionaries) {
  const QString factors = QStringLiteral("Факторы");
  Add(factors, 2);
  Type("ФИдентификатор", "Ф1", 1, factors);
  Type("ФНазвание", "Площадь", 1, factors);
  Pick("ФТип", "Количественный", 1, factors);
  Type("ФИдентификатор", "Ф2", 2, factors);
  Type("ФНазвание", "Район", 2, factors);
  Pick("ФТип", "Качественный", 2, factors);
  TypeCell(factors, "ФКачественный", 2, 1, 1, "1");
  TypeCell(factors, "ФКачественный", 2, 1, 2, "Центр");
  TypeCell(factors, "ФКачественный", 2, 2, 1, "2");
  TypeCell(factors, "ФКачественный", 2, 2, 2, "Окраина");

  const QString info = QStringLiteral("Информация");
  PickCell(info, "ОИСубъекты", 1, 1, 1, "Республика Адыгея (Адыгея)");

  const QString stat = QStringLiteral("Статистическая");
  Add(stat, 1);
  // Land parcels: columns 1 number, 2 type, 3 area, 9 land category, 10 permitted use.
  TypeCell(stat, "СООбъекты", 1, 1, 1, "01:01:0100001:1");
  PickCell(stat, "СООбъекты", 1, 1, 2, "Земельный участок");
  TypeCell(stat, "СООбъекты", 1, 1, 3, "100,5");
  PickCell(stat, "СООбъекты", 1, 1, 9, "Земли сельскохозяйственного назначения");
  PickCell(stat, "СООбъекты", 1, 1, 10, "Для сельскохозяйственного производства");
  TypeCell(stat, "СООбъекты", 1, 2, 1, "01:01:0100001:2");
  PickCell(stat, "СООбъекты", 1, 2, 2, "Земельный участок");
  TypeCell(stat, "СООбъекты", 1, 2, 3, "600");
  PickCell(stat, "СООбъекты", 1, 2, 9, "Земли населенных пунктов");
  PickCell(stat, "СООбъектФактор", 1, 1, 2, "Ф2 (Район)");
  TypeCell(stat, "СООбъектФактор", 1, 1, 1, "1");
  PickCell(stat, "СООбъектФактор", 1, 1, 3, "2 (Окраина)");
  TypeCell(stat, "СООбъектФактор", 1, 2, 1, "2");
  PickCell(stat, "СООбъектФактор", 1, 2, 2, "Ф1 (Площадь)");
  TypeCell(stat, "СООбъектФактор", 1, 2, 4, "600");

  const QString set = QStringLiteral("Установление");
  Add(set, 1);
  // Columns 1 number, 2 type, 4 unit, 5 area, 6 building purpose, 8 premises purpose.
  TypeCell(set, "УСОбъекты", 1, 1, 1, "01:02:0200001:1");
  PickCell(set, "УСОбъекты", 1, 1, 2, "Здание");
  PickCell(set, "УСОбъекты", 1, 1, 4, "Руб. за кв. метр");
  PickCell(set, "УСОбъекты", 1, 1, 6, "Жилой дом");
  TypeCell(set, "УСОбъекты", 1, 2, 1, "01:02:0200001:2");
  PickCell(set, "УСОбъекты", 1, 2, 2, "Помещение");
  PickCell(set, "УСОбъекты", 1, 2, 8, "Квартира");

  xmlexport::SetKindChooser([](xmlexport::KindFlags&) { return true; });
  w.bExpFD = true;
  w.ExportXml(0);
  w.bExpFD = false;

  // The dictionaries of the fields and columns the FD_GKO.xsd files carry.
  std::map<QString, QString> idOfPath;  // element path or path "/@attribute" -> dictionary id
  for (const auto& f : e().fields)
    if (f.sE == QStringLiteral("Комбо") && !f.idCS.isEmpty() && f.sXML.startsWith(xmlexport::kFdRoot))
      idOfPath[f.sXML] = f.idCS;
  for (const auto& c : e().columns) {
    if (c.idCST.isEmpty() || c.idCST == QStringLiteral("dAddress") || c.idCST.contains(QStringLiteral("Vibrat"))) continue;
    for (const QString& p : c.sXMLT.split(u' ', Qt::SkipEmptyParts)) idOfPath[p] = c.idCST;
  }
  const auto isCode = [&](const QString& id, const QString& value) {
    for (const auto& d : e().dictionary)
      if ((d.sIdSpr == id || (id == QStringLiteral("dQFactor") && d.sIdSpr.startsWith(id))) && d.sKodXML == value)
        return true;
    return false;
  };

  const QString folder = platform::joinPath(platform::programFolder(), QStringLiteral("Экспорт"));
  int files = 0, checked = 0;
  for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("GKO_*.xml")}, QDir::Files)) {
    ++files;
    const platform::xml::Document doc = platform::xml::Document::load(file.absoluteFilePath());
    ASSERT_FALSE(doc.isNull());
    std::vector<Node> all;
    std::function<void(Node)> walk = [&](Node n) {
      for (Node c = n.firstChild(); c; c = c.nextSibling())
        if (c.isElement()) {
          all.push_back(c);
          walk(c);
        }
    };
    walk(doc.documentNode());
    for (const Node& n : all) {
      const QString path = Module1::GetXmlNodePath(n);
      if (auto it = idOfPath.find(path); it != idOfPath.end()) {
        ++checked;
        EXPECT_TRUE(isCode(it->second, n.text())) << path.toStdString() << " = " << n.text().toStdString();
      }
      for (const auto& [p, id] : idOfPath) {
        if (!p.startsWith(path + QStringLiteral("/@")) || p.count(u'/') != path.count(u'/') + 1) continue;
        const QString attribute = p.mid(path.size() + 2);
        if (!n.hasAttribute(attribute)) continue;
        ++checked;
        EXPECT_TRUE(isCode(id, n.attribute(attribute))) << p.toStdString() << " = " << n.attribute(attribute).toStdString();
      }
    }
  }
  // The two kinds of the document, and nothing for the kinds it lacks.
  EXPECT_EQ(files, 2);
  EXPECT_GE(checked, 12);
}

// A block from a spreadsheet pasted over an address chosen in the address
// window: the grid, the saved document and the export all carry the new
// text, never the codes of the old address beside it.
TEST_F(FilledWindow, APastedAddressNeverCarriesTheOldCodes) {
  const QString& tula = export_test::kTula;
  const QString& tulaCoded = export_test::kTulaCoded;
  const QString moscow = QStringLiteral("Москва г, Тверская ул, 1");
  // Two land parcels; each address as the address window writes it.
  platform::FlexGrid* g = Parcels(2);
  ASSERT_TRUE(g);
  for (int r = 1; r <= 2; ++r) Parcel(g, r, tula, tulaCoded);
  PasteBeforeAddress(g, QStringLiteral("Для ИЖС\tМосква г, Тверская ул, 1\r\n"));
  EXPECT_EQ(g->TextMatrix(1, 11), QStringLiteral("Для ИЖС"));
  EXPECT_EQ(g->TextMatrix(1, 12), moscow);
  EXPECT_EQ(w.StatusText(), QStringLiteral("Вставка успешно выполнена. Адресов принято как текст без кодов: 1 - "
                                           "откройте их в окне адреса."));

  w.Toolbar1_ButtonClick(QStringLiteral("Save"));
  const QString saved = platform::decodeAnsi(Bytes(w.DocumentOwnFile().path));
  EXPECT_TRUE(saved.contains(QStringLiteral("\"СОАдресОН\",\"Москва г, Тверская ул, 1\""))) << saved.toStdString();
  EXPECT_EQ(saved.count(QStringLiteral("7100000100000010003")), 1) << "the second row alone keeps the codes";

  const platform::xml::Document doc = ExportedFd();
  ASSERT_FALSE(doc.isNull());
  std::vector<Node> locations;
  Collect(doc.documentNode(), QStringLiteral("Location"), locations);
  ASSERT_EQ(locations.size(), 2u);
  // The texts of their elements: the codes, the postal index, "Иное".
  const QString first = locations[0].text(), second = locations[1].text();
  for (const char* code : export_test::kTulaCodes) {
    EXPECT_FALSE(first.contains(QString::fromUtf8(code))) << locations[0].toXml().toStdString();
    EXPECT_TRUE(second.contains(QString::fromUtf8(code))) << locations[1].toXml().toStdString();
  }
  EXPECT_TRUE(first.contains(moscow)) << locations[0].toXml().toStdString();
  const QStringList found = export_test::ProtocolFindings();
  EXPECT_EQ(found.filter(QStringLiteral("адрес без кодов: откройте его в окне адреса")),
            QStringList{QStringLiteral("Предупреждение: Возможно, некорректно заполнена таблица \"! Объекты "
                                       "недвижимости\" в разделе \"Статистическая\". Значение \"Москва г, Тверская "
                                       "ул, 1\" поля \"! Местоположение объекта\" в строке 1 - адрес без кодов: "
                                       "откройте его в окне адреса.")})
      << found.join(u'\n').toStdString();
}

// "Копировать из другой вкладки..." on the tab strip of "Статистическая",
// "Статистическая (2)" clicked in the chooser, "Нет" (append) for every
// filled table: the copied analogue and object rows keep their rows of
// characteristics and factors, in the grid, the saved document and the FD
// file; answers that clear one table of a pair and append to the other are
// told and change neither.
TEST_F(FilledWindow, CopiedRowsStayWithTheirObjects) {
  const QString stat = QStringLiteral("Статистическая");
  Add(stat, 2);
  const auto fill = [&](const QString& key, int n, const std::vector<QStringList>& rows) { FillGrid(stat, key, n, rows); };
  fill(QStringLiteral("СОАналоги"), 1,
       {{QStringLiteral("77:01:0001001:900"), QStringLiteral("Земельный участок"), QStringLiteral("Авито")},
        {QStringLiteral("77:01:0001001:901"), QStringLiteral("Земельный участок"), QStringLiteral("Циан")}});
  fill(QStringLiteral("СОАналогФактор"), 1, {{"1", QStringLiteral("Хорошее"), "F1"}, {"2", QStringLiteral("Среднее"), "F1"}});
  fill(QStringLiteral("СООбъекты"), 1, {{QStringLiteral("77:01:0001001:1")}});
  fill(QStringLiteral("СООбъектФактор"), 1, {{"1", "F1", "", "10"}});
  fill(QStringLiteral("СОАналоги"), 2,
       {{QStringLiteral("77:01:0001001:902"), QStringLiteral("Земельный участок"), QStringLiteral("Журнал")}});
  fill(QStringLiteral("СОАналогФактор"), 2, {{"1", QStringLiteral("Плохое"), "F10"}});
  fill(QStringLiteral("СООбъекты"), 2, {{QStringLiteral("77:01:0001001:2")}});
  fill(QStringLiteral("СООбъектФактор"), 2, {{"1", "F1", "", "20"}});

  // The copy of the whole tab, the tab strip in focus.
  const auto copy = [&] { CopyFromSecond(stat); };
  const QString askObjects = QStringLiteral("Таблица \"! Объекты недвижимости\" уже заполнена.");
  const QString askObjectFactors = QStringLiteral("Таблица \"! Ценообразующие факторы объектов недвижимости\" уже заполнена.");
  const QString askAnalogues = QStringLiteral("Таблица \"Объекты-аналоги\" уже заполнена.");
  const QString askAnalogueFactors = QStringLiteral("Таблица \"Значения характеристик объекта-аналога");
  const auto column1 = [&](const QString& key) { return Column1(stat, key); };

  // Mixed answers first: each pair is told and stays as it was.
  ui.expectMessage(askObjects, platform::MsgAnswer::Yes)
      .expectMessage(askObjectFactors, platform::MsgAnswer::No)
      .expectMessage(QStringLiteral("Таблицы \"! Объекты недвижимости\" и \"! Ценообразующие факторы объектов "
                                    "недвижимости\" не скопированы"))
      .expectMessage(askAnalogues, platform::MsgAnswer::No)
      .expectMessage(askAnalogueFactors, platform::MsgAnswer::Yes)
      .expectMessage(QStringLiteral("Таблицы \"Объекты-аналоги\" и \"Значения характеристик объекта-аналога, которые "
                                    "были использованы при описании фактора стоимости\" не скопированы"));
  copy();
  EXPECT_EQ(column1(QStringLiteral("СООбъекты")), QStringList{QStringLiteral("77:01:0001001:1")});
  EXPECT_EQ(column1(QStringLiteral("СООбъектФактор")), QStringList{"1"});
  EXPECT_EQ(column1(QStringLiteral("СОАналоги")),
            (QStringList{QStringLiteral("77:01:0001001:900"), QStringLiteral("77:01:0001001:901")}));
  EXPECT_EQ(column1(QStringLiteral("СОАналогФактор")), (QStringList{"1", "2"}));

  // "Нет" to every table: the copied rows name the rows appended.
  ui.expectMessage(askObjects, platform::MsgAnswer::No)
      .expectMessage(askObjectFactors, platform::MsgAnswer::No)
      .expectMessage(askAnalogues, platform::MsgAnswer::No)
      .expectMessage(askAnalogueFactors, platform::MsgAnswer::No);
  copy();
  EXPECT_EQ(column1(QStringLiteral("СОАналоги")).size(), 3);
  EXPECT_EQ(column1(QStringLiteral("СОАналогФактор")), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(column1(QStringLiteral("СООбъектФактор")), (QStringList{"1", "2"}));

  w.Toolbar1_ButtonClick(QStringLiteral("Save"));
  const QString saved = platform::decodeAnsi(Bytes(w.DocumentOwnFile().path));
  QFile::remove(w.DocumentOwnFile().path);  // a later window would open it at its start
  EXPECT_TRUE(saved.contains(QStringLiteral("\"Статистическая\",\"1\",\"СОАналогФактор\",\"3\",\"СОАФНомер\",\"3\"")))
      << saved.toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("\"Статистическая\",\"1\",\"СООбъектФактор\",\"2\",\"СООФНомер\",\"2\"")));

  const platform::xml::Document doc = ExportedFd();
  ASSERT_FALSE(doc.isNull());
  std::vector<Node> groups;  // one a tab
  Collect(doc.documentNode(), QStringLiteral("Group_Real_Estate_Modelling"), groups);
  ASSERT_EQ(groups.size(), 2u);
  std::vector<Node> analogues;
  Collect(groups[0], QStringLiteral("Object_Analog"), analogues);
  ASSERT_EQ(analogues.size(), 3u);
  const QStringList origins = {QStringLiteral("Хорошее"), QStringLiteral("Среднее"), QStringLiteral("Плохое")};
  for (size_t i = 0; i < analogues.size(); ++i) {
    std::vector<Node> values;
    Collect(analogues[i], QStringLiteral("Factor_Origin_Value"), values);
    ASSERT_EQ(values.size(), 1u) << i;
    EXPECT_EQ(values[0].text(), origins[static_cast<qsizetype>(i)]) << analogues[i].toXml().toStdString();
  }
  std::vector<Node> objects;
  Collect(groups[0], QStringLiteral("Real_Estate"), objects);
  ASSERT_EQ(objects.size(), 2u);
  for (size_t i = 0; i < objects.size(); ++i) {
    std::vector<Node> values;
    Collect(objects[i], QStringLiteral("Quantitative_Value"), values);
    ASSERT_EQ(values.size(), 1u) << i;
    EXPECT_EQ(values[0].text(), i == 0 ? QStringLiteral("10") : QStringLiteral("20")) << objects[i].toXml().toStdString();
  }
}

// Objects cleared ("Да") while the tab keeps factor rows naming them and the
// factor table is not copied: the objects table alone in focus, or the whole
// tab from a tab without factor rows. Told, and both tables stay as they were;
// objects appended alone keep their factor rows on their old numbers.
TEST_F(FilledWindow, ObjectsClearedUnderTheirFactorsAreTold) {
  const QString stat = QStringLiteral("Статистическая");
  const QString objects = QStringLiteral("СООбъекты"), objectFactors = QStringLiteral("СООбъектФактор");
  const QString analogues = QStringLiteral("СОАналоги"), analogueFactors = QStringLiteral("СОАналогФактор");
  Add(stat, 2);
  FillGrid(stat, objects, 1, {{QStringLiteral("77:01:0001001:1")}});
  FillGrid(stat, objectFactors, 1, {{"1", "F1", "", "10"}});
  FillGrid(stat, analogues, 1, {{QStringLiteral("77:01:0001001:900"), QStringLiteral("Земельный участок"), QStringLiteral("Авито")}});
  FillGrid(stat, analogueFactors, 1, {{"1", QStringLiteral("Хорошее"), "F1"}});
  FillGrid(stat, objects, 2, {{QStringLiteral("77:01:0001001:2")}});
  FillGrid(stat, analogues, 2, {{QStringLiteral("77:01:0001001:902"), QStringLiteral("Земельный участок"), QStringLiteral("Журнал")}});
  const auto column1 = [&](const QString& key) { return Column1(stat, key); };
  const auto unchanged = [&](const char* how) {
    EXPECT_EQ(column1(objects), QStringList{QStringLiteral("77:01:0001001:1")}) << how;
    EXPECT_EQ(column1(objectFactors), QStringList{"1"}) << how;
    EXPECT_EQ(column1(analogues), QStringList{QStringLiteral("77:01:0001001:900")}) << how;
    EXPECT_EQ(column1(analogueFactors), QStringList{"1"}) << how;
  };
  const QString askObjects = QStringLiteral("Таблица \"! Объекты недвижимости\" уже заполнена.");
  const QString askAnalogues = QStringLiteral("Таблица \"Объекты-аналоги\" уже заполнена.");
  const QString toldObjects = QStringLiteral(
      "Таблица \"! Объекты недвижимости\" не скопирована: строки таблицы \"! Ценообразующие факторы объектов "
      "недвижимости\" ссылаются на номера ее строк");
  const QString toldAnalogues = QStringLiteral(
      "Таблица \"Объекты-аналоги\" не скопирована: строки таблицы \"Значения характеристик объекта-аналога");

  ui.expectMessage(askObjects, platform::MsgAnswer::Yes).expectMessage(toldObjects);
  CopyFromSecond(stat, objects);
  unchanged("the objects table alone");

  ui.expectMessage(askObjects, platform::MsgAnswer::Yes)
      .expectMessage(toldObjects)
      .expectMessage(askAnalogues, platform::MsgAnswer::Yes)
      .expectMessage(toldAnalogues);
  CopyFromSecond(stat);
  unchanged("the whole tab");

  ui.expectMessage(askObjects, platform::MsgAnswer::No);
  CopyFromSecond(stat, objects);
  EXPECT_EQ(column1(objects), (QStringList{QStringLiteral("77:01:0001001:1"), QStringLiteral("77:01:0001001:2")}));
  EXPECT_EQ(column1(objectFactors), QStringList{"1"});
}

// A block copied out with the hidden coded column, house 12, flat 5
// corrected to house 1, flat 25 and pasted back: the codes carried along
// still hold the old numbers, so neither the pasted grid nor the document
// read back from its file exports them.
TEST_F(FilledWindow, AnAddressOfOtherNumbersLosesTheCodesCarriedAlong) {
  const QString flat5 = QStringLiteral(
      "7100000100000010003'70401380053'300053'Тульская обл''Тула г''Ленина пр-кт'12''5''''''");
  const QString typed = QStringLiteral("Тульская обл, Тула г, Ленина пр-кт, 1, 25");
  platform::FlexGrid* g = Parcels(1);
  ASSERT_TRUE(g);
  Parcel(g, 1, QStringLiteral("Тульская обл, Тула г, Ленина пр-кт, 12, 5"), flat5);
  PasteBeforeAddress(g, QStringLiteral("Для ИЖС\t") + typed + u'\t' + flat5 + QStringLiteral("\r\n"));
  ASSERT_EQ(g->TextMatrix(1, 12), typed);
  w.Toolbar1_ButtonClick(QStringLiteral("Save"));
  const QString path = w.DocumentOwnFile().path;

  auto exportLocation = [&](const char* how) {
    const platform::xml::Document doc = ExportedFd();
    ASSERT_FALSE(doc.isNull()) << how;
    std::vector<Node> locations;
    Collect(doc.documentNode(), QStringLiteral("Location"), locations);
    ASSERT_EQ(locations.size(), 1u) << how;
    const QString xml = locations[0].toXml();
    for (const char* code : export_test::kTulaCodes) EXPECT_FALSE(xml.contains(QString::fromUtf8(code))) << how << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("Value=\"12\""))) << how << xml.toStdString();
    EXPECT_TRUE(xml.contains(typed)) << how << xml.toStdString();
    EXPECT_EQ(export_test::ProtocolFindings().filter(typed + QStringLiteral("\" поля \"! Местоположение объекта\" в "
                                                                           "строке 1 - адрес без кодов")).size(), 1)
        << how << export_test::ProtocolFindings().join(u'\n').toStdString();
  };
  exportLocation("pasted");
  w.Открыть(path, false);
  ASSERT_EQ(Grid(QStringLiteral("Статистическая"), QStringLiteral("СООбъекты"), 1)->TextMatrix(1, 13), flat5) << "the file keeps what it was given";
  exportLocation("read from its file");
}

// The address window opened on the cells of an address, over the sample
// classifier: when the codes kept beside the text describe another address
// (house 12, flat 5 under the corrected "1, 25"), the window opens on the
// text, as for an address held without codes, and OK keeps it; codes that
// describe the text open as ever.
TEST_F(FilledWindow, TheAddressWindowOpensOnTheTextItsCodesDoNotDescribe) {
  QTemporaryDir dbf;
  QFile::remove(address::DefaultKladrStorePath());
  ASSERT_TRUE(kladr_fixture::ImportSample(dbf.path(), address::DefaultKladrStorePath()));
  const QString flat5 = QStringLiteral(
      "7100000100000010003'70401380053'300053'Тульская обл''Тула г''Ленина пр-кт'12''5");
  const QString chosen = QStringLiteral("Тульская обл, Тула г, Ленина пр-кт, 12, 5");
  const QString typed = QStringLiteral("Тульская обл, Тула г, Ленина пр-кт, 1, 25");
  struct Case {
    const char* how;
    QString shown;  // the readable cell when the window opens
    bool codes;     // the window opens on the codes
  };
  const Case cases[] = {{"corrected over the codes", typed, false}, {"as the window wrote it", chosen, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    platform::FlexGrid* g = Parcels(1);
    ASSERT_TRUE(g);
    Parcel(g, 1, chosen, flat5);
    if (!c.codes) PasteBeforeAddress(g, QStringLiteral("Для ИЖС\t") + typed + u'\t' + flat5 + QStringLiteral("\r\n"));
    ASSERT_EQ(g->TextMatrix(1, 12), c.shown);
    // "Ввести адрес…" clicked in the cell's list; the window is read and
    // confirmed with "ОК" as soon as it shows.
    address::AddressBoxes opened;
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* d = qobject_cast<address::frmAdres*>(QApplication::activeModalWidget());
      if (!d || seen) return;
      seen = true;
      EXPECT_TRUE(d->bBaseOpen());
      opened = d->Boxes();
      d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    poll.start(10);
    Click(g, QStringLiteral("СООбъекты"), 1, 1, 12);
    const int k = e().GetTableColumn(engine::ElementRow(engine::ElementIndex(1, e().НомерЗакладки(QStringLiteral("СООбъекты")))), 12);
    QComboBox* combo = e().CmT(k);
    ASSERT_TRUE(combo);
    const int item = combo->findText(QStringLiteral("Ввести адрес…"));
    ASSERT_GE(item, 0);
    combo->setCurrentIndex(item);  // opens the window
    poll.stop();
    ASSERT_TRUE(seen);
    EXPECT_EQ(opened.Index1, c.codes ? QStringLiteral("300053") : QString());
    EXPECT_EQ(opened.Com[7], c.codes ? QStringLiteral("12") : QString());
    EXPECT_EQ(opened.Com[10], c.codes ? QStringLiteral("5") : QString());
    EXPECT_EQ(opened.Other, c.codes ? QString() : typed);

    EXPECT_EQ(g->TextMatrix(1, 12), c.shown);
    const address::CodedAddress kept = address::CodedAddress::Parse(g->TextMatrix(1, 13));
    EXPECT_EQ(address::HasAddressCodes(g->TextMatrix(1, 13)), c.codes) << g->TextMatrix(1, 13).toStdString();
    EXPECT_EQ(kept[address::kPartPostalIndex].isEmpty(), !c.codes);
    EXPECT_EQ(kept[address::kPartHouse], c.codes ? QStringLiteral("12") : QString());
    EXPECT_EQ(kept[address::kPartApartment], c.codes ? QStringLiteral("5") : QString());

    const platform::xml::Document doc = ExportedFd();
    ASSERT_FALSE(doc.isNull());
    std::vector<Node> locations;
    Collect(doc.documentNode(), QStringLiteral("Location"), locations);
    ASSERT_EQ(locations.size(), 1u);
    const QString xml = locations[0].toXml();
    for (const char* code : export_test::kTulaCodes)
      EXPECT_EQ(xml.contains(QString::fromUtf8(code)), c.codes) << xml.toStdString();
    EXPECT_EQ(xml.contains(QStringLiteral("Value=\"12\"")), c.codes) << xml.toStdString();
    EXPECT_EQ(xml.contains(typed), !c.codes) << xml.toStdString();
  }
  QFile::remove(address::DefaultKladrStorePath());
}

// Two entries of the permitted uses have the same text: choosing either,
// from the list or in the search, tells which code the export will write.
TEST_F(FilledWindow, ChoosingAnAmbiguousEntrySaysWhichCodeIsWritten) {
  const QString stat = QStringLiteral("Статистическая");
  const QString text = QStringLiteral("Для размещения административных зданий");
  const QString told = QStringLiteral("Значение \"Для размещения административных зданий\": текст соответствует "
                                      "нескольким кодам справочника: 142002080000, 143001010500; при выгрузке в XML "
                                      "будет выгружен 142002080000.");
  Add(stat, 1);
  platform::FlexGrid* g = Grid(stat, QStringLiteral("СООбъекты"), 1);
  ASSERT_TRUE(g);
  const int k = e().GetTableColumn(e().НомерЗакладки(QStringLiteral("СООбъекты")), 10);
  // The second of the two equal items of the list.
  Click(g, QStringLiteral("СООбъекты"), 1, 1, 10);
  QComboBox* combo = e().CmT(k);
  ASSERT_TRUE(combo);
  int second = -1;
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i) == text) second = i;
  ASSERT_GT(second, combo->findText(text));
  combo->setCurrentIndex(second);
  emit combo->activated(second);
  EXPECT_EQ(g->TextMatrix(1, 10), text);
  EXPECT_EQ(w.StatusText(), told);
  // The search, answered with the second entry's node.
  Module1::SetClassifierOpener([](const Module1::ClassifierRequest&) {
    return std::optional<QString>(QStringLiteral("143001010500 Для размещения административных зданий"));
  });
  w.SetStatus({});
  Click(g, QStringLiteral("СООбъекты"), 1, 2, 10);
  combo = e().CmT(k);
  const int search = combo->findText(Module1::kSearchItem);
  ASSERT_GE(search, 0);
  combo->setCurrentIndex(search);
  emit combo->activated(search);
  Module1::SetClassifierOpener({});
  EXPECT_EQ(g->TextMatrix(2, 10), text);
  EXPECT_EQ(w.StatusText(), told);
}

// "Иное описание местоположения" typed into an object row of every valuation
// section is kept in the document's file and goes into AnotherLocation of its
// FD_GKO.xsd file as typed, beside the Location the row's address fills.
TEST_F(FilledWindow, AnotherLocationIsWrittenAsTyped) {
  const QString typed = QStringLiteral("у перекрёстка, 50 м к северу");
  const QString appraise = QStringLiteral("FD_State_Cadastral_Valuation/Package/Appraise/");
  struct Case {
    const char* section;
    const char* table;
    int column;          // "Иное описание местоположения"; the address and its coded twin stand before it
    const char* number;  // of the file
    const char* row;     // the row element below Appraise
  };
  const Case cases[] = {
      {"Статистическая", "СОАналоги", 17, "0001", "Statistical_Modelling/Group_Real_Estate_Modelling/Object_Analogue/Object_Analog"},
      {"Установление", "УСОбъекты", 16, "0002", "Valuation/Group_Real_Estate_Valuation/Real_Estates/Real_Estate"},
      {"Индивидуальная", "ИООбъекты", 16, "0003", "Markets_Value/Reports/Real_Estates/Real_Estate"},
      {"Иное", "ДОбъекты", 16, "0004", "Other/Evaluation_Group/Real_Estates/Real_Estate"},
      {"Отчет", "ООбъекты", 16, "0005", "Markets_Value_v2/Report/Real_Estates/Real_Estate"},
  };
  for (const Case& c : cases) {
    const QString section = QString::fromUtf8(c.section), table = QString::fromUtf8(c.table);
    Add(section, 1);
    platform::FlexGrid* g = Grid(section, table, 1);
    ASSERT_TRUE(g) << c.table;
    g->setRows(2);
    g->setTextMatrix(1, 1, QStringLiteral("71:30:0000000:1"));
    g->setTextMatrix(1, 2, QStringLiteral("Здание"));
    g->setTextMatrix(1, c.column - 2, export_test::kTula);
    g->setTextMatrix(1, c.column - 1, export_test::kTulaCoded);
    TypeCell(section, table, 1, 1, c.column, typed);
    ASSERT_EQ(g->TextMatrix(1, c.column), typed) << c.table;
  }
  w.Toolbar1_ButtonClick(QStringLiteral("Save"));
  ASSERT_EQ(w.StatusText(), QStringLiteral("Файл успешно сохранен."));
  EXPECT_EQ(platform::decodeAnsi(Bytes(w.DocumentOwnFile().path)).count(typed), 5);

  const QString folder = platform::joinPath(platform::programFolder(), QStringLiteral("Экспорт"));
  xmlexport::SetKindChooser([](xmlexport::KindFlags&) { return true; });  // "Все"
  window_files::ClickToolbar(w, "keyV");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("GKO_*_%1.xml").arg(QString::fromUtf8(c.number))}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const platform::xml::Document doc = platform::xml::Document::load(files.front().absoluteFilePath());
    const QString row = appraise + QString::fromUtf8(c.row);
    const Node other = Module1::FindXmlNodeByPath(doc.root(), row + QStringLiteral("/AnotherLocation"), 0);
    ASSERT_TRUE(other) << doc.root().toXml().toStdString();
    EXPECT_EQ(other.text(), typed);
    const Node location = Module1::FindXmlNodeByPath(doc.root(), row + QStringLiteral("/Location"), 0);
    ASSERT_TRUE(location) << doc.root().toXml().toStdString();
    for (const char* code : export_test::kTulaCodes) EXPECT_TRUE(location.text().contains(QString::fromUtf8(code)));
  }
  const QStringList found = export_test::ProtocolFindings();
  EXPECT_EQ(found.filter(QStringLiteral("Иное описание местоположения")), QStringList()) << found.join(u'\n').toStdString();
}

// "Дата формирования XML-файла" of either schema: a date typed goes into the
// file's name; a text that is no date gives today's date there, and the
// protocol says so under the file's heading; an empty field gives today
// without a word.
TEST_F(FilledWindow, AFileDateThatIsNoDateIsNamedInTheProtocol) {
  Add(QStringLiteral("Иное"), 1);
  xmlexport::SetKindChooser([](xmlexport::KindFlags& kinds) {
    kinds.fill(false);
    kinds[3] = true;  // "Иное" alone
    return true;
  });
  struct Case {
    const char* typed;
    const char* inName;  // nullptr: today
  };
  const Case cases[] = {{"31.02.2026", nullptr}, {"15062025", nullptr}, {"01.02.2026", "01022026"}, {"", nullptr}};
  for (const bool fd : {false, true}) {
    const QString key = fd ? QStringLiteral("МПXMLДатаНов") : QStringLiteral("МПXMLДата");
    const QString section = fd ? QStringLiteral("Параметры") : QStringLiteral("Настройки");
    for (const Case& c : cases) {
      const QString typed = QString::fromUtf8(c.typed);
      SCOPED_TRACE((key + u' ' + typed).toStdString());
      Show(section, 1);
      auto* box = qobject_cast<QLineEdit*>(Field(key, 1));
      ASSERT_TRUE(box);
      box->setFocus();
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Delete);
      TypeKeys(box, typed);
      QTest::keyClick(box, Qt::Key_Tab);
      ASSERT_EQ(box->text(), typed);

      // An earlier file of the same name would give this one a unique ending.
      QDir(platform::joinPath(platform::programFolder(), QStringLiteral("Экспорт"))).removeRecursively();
      const QDate before = QDate::currentDate();
      window_files::ClickToolbar(w, "keyV", fd ? QStringLiteral("Выгрузить в XML по схеме FD_GKO.xsd...")
                                               : QStringLiteral("Выгрузить в XML по схеме STD_Cadastral_Cost.xsd..."));
      const QDate after = QDate::currentDate();
      const QString file =
          QFileInfo(qobject_cast<QLineEdit*>(Field(fd ? QStringLiteral("XMLПутьКФайлуНов") : QStringLiteral("XMLПутьКФайлу"), 1))
                        ->text())
              .fileName();
      const QString number = fd ? QStringLiteral("_0004.xml") : QStringLiteral("_0001.xml");
      QStringList dates;  // the dates the name may carry
      if (c.inName) dates << QString::fromUtf8(c.inName);
      else dates << before.toString(QStringLiteral("ddMMyyyy")) << after.toString(QStringLiteral("ddMMyyyy"));
      EXPECT_TRUE(file.endsWith(u'_' + dates.first() + number) || file.endsWith(u'_' + dates.last() + number))
          << file.toStdString();

      const QStringList told = export_test::ProtocolFindings().filter(QStringLiteral("Дата формирования XML-файла"));
      if (c.inName || typed.isEmpty()) {
        EXPECT_EQ(told, QStringList());
        continue;
      }
      ASSERT_EQ(told.size(), 1);
      const QString line = QStringLiteral("Предупреждение: Значение \"") + typed +
                           QStringLiteral("\" поля \"Дата формирования XML-файла\" в разделе \"") + section +
                           QStringLiteral("\" не является датой в формате ДД.ММ.ГГГГ, в имени файла указана текущая дата ");
      EXPECT_TRUE(told.front() == line + before.toString(QStringLiteral("dd.MM.yyyy")) + u'.' ||
                  told.front() == line + after.toString(QStringLiteral("dd.MM.yyyy")) + u'.')
          << told.front().toStdString();
      // Under the heading of the file it names.
      const QStringList all = export_test::ProtocolFindings();
      const qsizetype at = all.indexOf(told.front());
      ASSERT_GT(at, 0);
      EXPECT_TRUE(all.at(at - 1).startsWith(QStringLiteral("Файл \"") + file + u'"')) << all.at(at - 1).toStdString();
    }
  }
}

// Attached files of one name from other folders go into the archive's one
// folder under one name: the FD export names each pair in its protocol. The
// same file listed twice is no pair.
TEST_F(FilledWindow, AttachedFilesOfOneNameAreNamed) {
  const QString own = QStringLiteral("Индивидуальная");
  Add(own, 1);
  const std::vector<QStringList> rows = {{"/Папка А", "скан.pdf"}, {"/Папка Б", "скан.pdf"}, {"/Папка А", "скан.pdf"},
                                         {"/Папка А", "план.pdf"}, {"/Папка В", "СКАН.PDF"}};
  FillGrid(own, QStringLiteral("ИОДокументы"), 1, rows);
  const platform::xml::Document doc = ExportedFd(2);  // Индивидуальная
  ASSERT_FALSE(doc.isNull());
  std::vector<Node> files;
  Collect(doc.documentNode(), QStringLiteral("Applied_File"), files);
  EXPECT_EQ(files.size(), rows.size());  // every row is written, as before

  QStringList named;
  for (const QString& line : export_test::ProtocolFindings())
    if (line.contains(QStringLiteral("с одним именем"))) named << line;
  const auto place = [](const char* path, int row) {
    return u'"' + QString::fromUtf8(path) +
           QStringLiteral("\" (таблица \"Приложенные документы\" в разделе \"Индивидуальная\", строка %1)").arg(row);
  };
  ASSERT_EQ(named.size(), 2) << named.join(u'\n').toStdString();
  EXPECT_TRUE(named[0].startsWith(QStringLiteral("Ошибка: Два приложенных файла с одним именем \"скан.pdf\": ") +
                                  place("/Папка А/скан.pdf", 1) + QStringLiteral(" и ") + place("/Папка Б/скан.pdf", 2)))
      << named[0].toStdString();
  EXPECT_TRUE(named[1].contains(QStringLiteral("с одним именем \"СКАН.PDF\": ") + place("/Папка А/скан.pdf", 1) +
                                QStringLiteral(" и ") + place("/Папка В/СКАН.PDF", 5)))
      << named[1].toStdString();
}

}  // namespace
