// The browse buttons of the fields: which chooser opens, what it starts
// with, and what lands in the field and the status bar.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/openers.h"
#include "common/test_chooser_owner.h"
#include "engine/form_engine.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/text_box.h"

namespace {

using platform::MsgAnswer;
using platform::SettingsStore;
using testing_ui::Cancelled;
using testing_ui::Chosen;
using testing_ui::InProgram;
using testing_ui::RecordingUi;
using testing_ui::TouchFile;

// A form host that also owns the test choosers. Setting withWindow to false makes ChooserWindow
// return null, to test that no dialog opens without a window.
class Host : public engine::FormHost, public testing_ui::TestChooserOwner {
 public:
  Module1::ChooserOwner* ChooserWindow() override { return withWindow ? this : nullptr; }
  bool withWindow = true;
};


// Runs the form engine with recording choosers and text boxes made on demand. The remembered
// template filter is cleared before each test.
class BrowseButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The descriptors must be built before НомерЗакладки can find a key.
    e.BuildDescriptors();
    // Creates the program's documents, export and template folders that the expected start folders
    // point at.
    for (const char* f : {"Документы ТРВ", "Экспорт", "Шаблоны ТРВ"}) platform::ensureFolder(InProgram(f));
    // Clears the remembered filter index, so a start filter cannot carry over from an earlier run.
    SettingsStore::remove(SettingsStore::kUser, QStringLiteral("iTmpExt"));
  }
  // The text box of the field of key in instance 1, created on first use.
  QLineEdit* field(const char* key) {
    // Looks up the element number by key. If no text box is registered there yet, one is created
    // on page and registered, so later calls return the same widget.
    const int n = e.НомерЗакладки(QString::fromUtf8(key));
    EXPECT_GE(n, 0) << key;
    if (auto* w = qobject_cast<QLineEdit*>(e.Элемент(n, engine::kRoleValue))) return w;
    auto* w = new QLineEdit(&page);
    e.controls.Register(engine::ControlFamily::Text, n, w);
    return w;
  }
  int element(const char* key) { return e.НомерЗакладки(QString::fromUtf8(key)); }
  // Creates an empty file in the temporary folder and returns its path.
  QString file(const QString& name) {
    const QString p = platform::joinPath(dir.path(), name);
    TouchFile(p);
    return p;
  }

  QTemporaryDir dir;
  Host host;
  // Declared after host, so host already exists when the engine is given its address.
  engine::FormEngine e{engine::MainWindowProfile(), &host};
  QWidget page;
  RecordingUi ui;
};

TEST_F(BrowseButtonsTest, AddressBaseFile) {
  QLineEdit* f = field("ПутьККладр");
  const QString kladr = file(QStringLiteral("kladr.mdb"));
  // The answer is the chosen file together with filter index 2.
  ui.expectFile(Chosen({kladr}, 2));
  e.OnCmdClick(element("ПутьККладр"));
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  const platform::FileRequest& q = ui.fileRequests[0];
  EXPECT_EQ(q.title, QStringLiteral("Выберите файл"));
  // Index 2 selects the second filter, the .mdb one.
  EXPECT_EQ(q.filter, QStringLiteral("Все файлы (*.*) (*.*);;Файл базы данных *.mdb (*.mdb)"));
  EXPECT_EQ(q.filterIndex, 2);
  EXPECT_EQ(q.initDir, platform::programFolder());
  EXPECT_FALSE(q.multiple);
  EXPECT_EQ(f->text(), kladr);
  // statuses[0] is the prompt set when the dialog opens, and status() is the last status, the
  // outcome.
  EXPECT_EQ(host.statuses.value(0), QStringLiteral("Выберите файл КЛАДР..."));
  EXPECT_EQ(host.status(), QStringLiteral("Файл КЛАДР успешно выбран."));
  // Choosing an address base does not touch the remembered XML folder.
  EXPECT_TRUE(host.sOpenXMLPath.isEmpty());
}

TEST_F(BrowseButtonsTest, XmlFileOutcomes) {
  struct Case {
    const char* key;
    std::optional<QString> chosen;  // file name in the test folder; nothing: cancel
    std::optional<QString> message;
    QString status;
    bool set;
  };
  // Cancel and a missing file are both refused. A name containing '?' is refused even though the
  // file exists. Any valid file is accepted in either XML field.
  const Case cases[] = {
      {"XMLПутьКФайлу", std::nullopt, std::nullopt, "Файл не выбран.", false},
      {"XMLПутьКФайлу", "нет.xml", "Файл не существует.", "Файл не выбран.", false},
      {"XMLПутьКФайлуНов", "x?.xml", "Обнаружен недопустимый символ в имени файла ?", "Файл не выбран.", false},
      {"XMLПутьКФайлу", "out.xml", std::nullopt, "XML-файл успешно выбран.", true},
      {"XMLПутьКФайлуНов", "out.xml", std::nullopt, "XML-файл успешно выбран.", true},
  };
  // x?.xml exists on disk, so its refusal is for the character, not for a missing file.
  TouchFile(platform::joinPath(dir.path(), QStringLiteral("x?.xml")));
  TouchFile(platform::joinPath(dir.path(), QStringLiteral("out.xml")));
  for (const Case& c : cases) {
    QLineEdit* f = field(c.key);
    // The old text must survive every refusal.
    f->setText(QStringLiteral("старое.xml"));
    host.statuses.clear();
    const QString path = c.chosen ? platform::joinPath(dir.path(), *c.chosen) : QString();
    ui.expectFile(c.chosen ? Chosen({path}, 2) : Cancelled());
    if (c.message) ui.expectMessage(*c.message);
    e.OnCmdClick(element(c.key));
    EXPECT_EQ(host.statuses.value(0), QStringLiteral("Выберите XML-файл...")) << c.key;
    EXPECT_EQ(host.status(), c.status) << c.key;
    EXPECT_EQ(f->text(), c.set ? path : QStringLiteral("старое.xml")) << c.key;
    // The dialog opens on the field's current file name.
    EXPECT_EQ(ui.fileRequests.back().fileName, QStringLiteral("старое.xml")) << c.key;
    if (c.chosen) {
      // The chosen file's folder is remembered even when the file is then refused.
      EXPECT_EQ(host.sOpenXMLPath, dir.path()) << c.key;
    }
  }
}

TEST_F(BrowseButtonsTest, XmlStartFolder) {
  QLineEdit* setting = field("МППутьXMLПапка");
  platform::ensureFolder(InProgram(QStringLiteral("Экспорт2")));
  struct Case {
    const char* name;
    QString text;        // the field's own text
    QString remembered;  // sOpenXMLPath before
    QString setting;     // the setting field МППутьXMLПапка
    QString start;
  };
  // The start folder is chosen in order. First comes the folder of the field's text, used even
  // though it does not exist. Next is the remembered folder, if it exists. Then the setting field
  // if it exists, with a relative name resolved under the program folder. Last is the program's
  // "Экспорт" folder.
  const Case cases[] = {
      {"folder of the field's text", "/где-то/папка/a.xml", dir.path(), "", "/где-то/папка"},
      {"remembered folder", "", dir.path(), "", dir.path()},
      {"setting field", "", "/нет/такой", dir.path(), dir.path()},
      {"setting field under the program", "", "/нет/такой", "Экспорт2", InProgram("Экспорт2")},
      {"export folder", "", "/нет/такой", "/нет/и/этой", InProgram("Экспорт")},
  };
  for (const Case& c : cases) {
    field("XMLПутьКФайлу")->setText(c.text);
    host.sOpenXMLPath = c.remembered;
    setting->setText(c.setting);
    ui.expectFile(Cancelled());
    e.OnCmdClick(element("XMLПутьКФайлу"));
    EXPECT_EQ(ui.fileRequests.back().initDir, c.start) << c.name;
    // Remembered even when the dialog is cancelled.
    EXPECT_EQ(host.sOpenXMLPath, c.start) << c.name;
  }
}

TEST_F(BrowseButtonsTest, FolderField) {
  QLineEdit* f = field("МППутьДокументы");
  host.sOpenRisPath = QStringLiteral("/картинки");
  struct Case {
    const char* name;
    QString before;
    std::optional<QString> answer;
    std::optional<MsgAnswer> overwrite;
    QString after;
  };
  // When the field already has a folder and a new one is chosen, "Перезаписать?" decides. No keeps
  // the old folder. The remembered picture folder sOpenRisPath is never changed.
  const Case cases[] = {
      {"chosen", "", dir.path(), std::nullopt, dir.path()},
      {"cancelled", "/старая", std::nullopt, std::nullopt, "/старая"},
      {"kept", "/старая", dir.path(), MsgAnswer::No, "/старая"},
      {"overwritten", "/старая", dir.path(), MsgAnswer::Yes, dir.path()},
  };
  for (const Case& c : cases) {
    f->setText(c.before);
    ui.expectFolder(c.answer);
    if (c.overwrite) ui.expectMessage(QStringLiteral("Перезаписать?"), *c.overwrite);
    e.OnCmdClick(element("МППутьДокументы"));
    EXPECT_EQ(f->text(), c.after) << c.name;
    EXPECT_EQ(host.sOpenRisPath, QStringLiteral("/картинки")) << c.name;
  }
  // An empty field of this key starts in the documents folder.
  EXPECT_EQ(ui.folderStarts.front(), InProgram(QStringLiteral("Документы ТРВ")));
}

TEST_F(BrowseButtonsTest, PrintTemplateAccepted) {
  QLineEdit* f = field("ШБТитульный");
  const QString own = platform::joinPath(InProgram(QStringLiteral("Шаблоны ТРВ")), QStringLiteral("t.dot"));
  TouchFile(own);
  const QString other = file(QStringLiteral("свой.OTT"));
  struct Case {
    QString chosen;
    int filterIndex;
    QString field;
  };
  // A template chosen in the program's own template folder is stored by its name alone. One chosen
  // elsewhere keeps its full path. Either way, the filter index is remembered in iTmpExt.
  const Case cases[] = {
      {own, 1, "t.dot"},  // the program's own template folder: the name alone
      {other, 3, other},
  };
  for (const Case& c : cases) {
    ui.expectFile(Chosen({c.chosen}, c.filterIndex));
    e.OnCmdClick(element("ШБТитульный"));
    EXPECT_EQ(f->text(), c.field);
    EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, QStringLiteral("iTmpExt")), QString::number(c.filterIndex));
    // QDir(...).dirName() gives the last component of the path, here the file name.
    EXPECT_EQ(host.status(), QStringLiteral("Выбран файл шаблона: ") + QDir(c.chosen).dirName());
    EXPECT_EQ(host.statuses.value(0), QStringLiteral("Выберите файл шаблона..."));
    EXPECT_EQ(host.sTmpPath, QFileInfo(c.chosen).path());
  }
  // A bare name in the field opens the dialog on it, in the template folder.
  EXPECT_EQ(ui.fileRequests.back().fileName, QStringLiteral("t.dot"));
  // The bare name "t.dot" left by the first case is resolved in the program's template folder.
  EXPECT_EQ(ui.fileRequests.back().initDir, InProgram(QStringLiteral("Шаблоны ТРВ")));
}

TEST_F(BrowseButtonsTest, PrintTemplateOfAnotherExtension) {
  QLineEdit* f = field("ШБРайон");
  f->setText(QStringLiteral("старый.dot"));
  SettingsStore::set(SettingsStore::kUser, QStringLiteral("iTmpExt"), QStringLiteral("2"));
  const QString doc = file(QStringLiteral("шаблон.doc"));
  // Filter index 4 picks a .doc file, which asks for confirmation with an exclamation icon.
  ui.expectFile(Chosen({doc}, 4)).expectMessage(QStringLiteral("Вы уверены, что хотите выбрать этот файл?"), MsgAnswer::No);
  e.OnCmdClick(element("ШБРайон"));
  EXPECT_EQ(f->text(), QStringLiteral("старый.dot"));
  EXPECT_EQ(host.status(), QStringLiteral("Файл шаблона не был выбран."));
  // The chosen folder is remembered even though the answer was No. The filter index is not.
  EXPECT_EQ(host.sTmpPath, dir.path());
  EXPECT_EQ(SettingsStore::get(SettingsStore::kUser, QStringLiteral("iTmpExt")), QStringLiteral("2"));
  EXPECT_EQ(ui.messages.back().icon, platform::MsgIcon::Exclamation);

  ui.expectFile(Chosen({doc}, 4)).expectMessage(QStringLiteral("Вы уверены"), MsgAnswer::Yes);
  e.OnCmdClick(element("ШБРайон"));
  EXPECT_EQ(f->text(), doc);

  // Cancel keeps the file chosen after the Yes.
  ui.expectFile(Cancelled());
  e.OnCmdClick(element("ШБРайон"));
  EXPECT_EQ(f->text(), doc);
  EXPECT_EQ(host.status(), QStringLiteral("Файл шаблона не был выбран."));
}

TEST_F(BrowseButtonsTest, PrintTemplateStartFilter) {
  QLineEdit* f = field("ШБКвартал");
  struct Case {
    QString text;
    std::optional<QString> stored;
    int filterIndex;
  };
  // With no text in the field, the stored index is used when it is 1 to 4 (so "3" gives 3). "7"
  // and "abc" fall back to 1. An extension in the field overrides the stored index, regardless of
  // case: XLT gives 2, ott gives 3, doc gives 4.
  const Case cases[] = {
      {"", std::nullopt, 1}, {"", "3", 3}, {"", "7", 1}, {"", "abc", 1},
      {"a.XLT", "3", 2},     {"a.ott", "1", 3}, {"a.doc", "4", 4},
  };
  for (const Case& c : cases) {
    f->setText(c.text);
    if (c.stored) SettingsStore::set(SettingsStore::kUser, QStringLiteral("iTmpExt"), *c.stored);
    else SettingsStore::remove(SettingsStore::kUser, QStringLiteral("iTmpExt"));
    ui.expectFile(Cancelled());
    e.OnCmdClick(element("ШБКвартал"));
    EXPECT_EQ(ui.fileRequests.back().filterIndex, c.filterIndex) << c.text.toStdString();
  }
}

TEST_F(BrowseButtonsTest, FontAndColourFields) {
  const int fontRow = element("ШБИнформация");
  const int colourRow = element("ШБФакторы");
  // sE decides which chooser opens: "Шрифт" opens the font chooser, "Цвет" the colour chooser.
  e.fields[static_cast<size_t>(fontRow)].sE = QStringLiteral("Шрифт");
  e.fields[static_cast<size_t>(colourRow)].sE = QStringLiteral("Цвет");
  QLineEdit* font = field("ШБИнформация");
  QLineEdit* colour = field("ШБФакторы");
  font->setText(QStringLiteral("Arial"));
  colour->setText(QStringLiteral("0"));

  // The first font answer is a cancel, which keeps "Arial". The second chooses a font.
  ui.expectFont(std::nullopt).expectFont(QStringLiteral("Liberation Serif"));
  e.OnCmdClick(fontRow);
  EXPECT_EQ(font->text(), QStringLiteral("Arial"));
  e.OnCmdClick(fontRow);
  EXPECT_EQ(font->text(), QStringLiteral("Liberation Serif"));

  // Colour (1, 2, 3) gives 1 + 2 * 256 + 3 * 65536 = 197121. The cancel that follows keeps that
  // value.
  ui.expectColor(QColor(1, 2, 3)).expectColor(std::nullopt);
  e.OnCmdClick(colourRow);
  EXPECT_EQ(colour->text(), QStringLiteral("197121"));  // red + green * 256 + blue * 65536
  e.OnCmdClick(colourRow);
  EXPECT_EQ(colour->text(), QStringLiteral("197121"));
  EXPECT_EQ(host.status(), QStringLiteral("Цвет не был выбран."));
}

TEST_F(BrowseButtonsTest, NothingWithoutAChooserWindowOrAField) {
  host.withWindow = false;
  QLineEdit* f = field("ПутьККладр");
  f->setText(QStringLiteral("старое"));
  // Without a chooser window, nothing opens and nothing changes.
  e.OnCmdClick(element("ПутьККладр"));  // no dialog expected
  host.withWindow = true;
  // Element numbers -1 and kElementCount lie outside the valid range and are ignored.
  e.OnCmdClick(-1);
  e.OnCmdClick(engine::kElementCount);
  EXPECT_EQ(f->text(), QStringLiteral("старое"));
  EXPECT_TRUE(host.statuses.isEmpty());
}

TEST_F(BrowseButtonsTest, HideBrowseButtonsHidesTheFirstArrayAndTheCellTextBox) {
  QPushButton first(&page), second(&page);
  // Two browse buttons, one at 5 and one at 30005. Only the one at 5 must be hidden.
  e.controls.Register(engine::ControlFamily::Cmd, 5, &first);
  e.controls.Register(engine::ControlFamily::Cmd, 30005, &second);
  QLineEdit cell(&page);
  cell.setMaxLength(10);
  e.txtEdit = &cell;
  // The page is shown, so isVisible reflects the widgets' own state.
  page.show();
  e.HideBrowseButtons();
  EXPECT_FALSE(first.isVisible());
  EXPECT_TRUE(second.isVisible());
  EXPECT_FALSE(cell.isVisible());
  // Hiding the cell text box also lifts its length limit to kWholeText.
  EXPECT_EQ(cell.maxLength(), platform::kWholeText);
  // Unregisters the stack widgets before they are destroyed, so the engine holds no pointers to
  // them.
  e.controls.Clear();
}

}  // namespace
