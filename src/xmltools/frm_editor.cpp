/*
 * Shows, edits, checks and saves one XML document or program protocol in a window of its own. A
 * text up to largeTextSize characters goes into an edit box, and each of the box's changes is
 * mirrored into box_ so that lone CR, CR LF and other breaks come back as they were given. A
 * longer text goes into a LargeTextView until that view reports input, and then it moves into the
 * box. A file's bytes, encoding and decoding faults are kept in opened_, so that a save writes
 * back unedited bytes as they are and edited text in the file's encoding. txt holds the text last
 * given or saved, and the " *" title mark compares the shown text with it.
 */
#include "xmltools/frm_editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/program_folder.h"
#include "platform/whole_file.h"
#include "platform/xml.h"
#include "xmltools/frm_sh.h"
#include "xmltools/large_text_view.h"
#include "xmltools/schema_location.h"
#include "xmltools/text_codec.h"
#include "xmltools/xml_check.h"

namespace {

using platform::MsgAnswer;
using platform::Ui;

// ChangeFontSize keeps the point size within these bounds.
constexpr int kMinFontSize = 4;
constexpr int kMaxFontSize = 40;
// The item data role that holds an issue's 1-based line; the summary item holds 0, and goToIssue
// ignores 0.
constexpr int kIssueLineRole = Qt::UserRole;

// One command shared by every editor window, set through SetDocumentCommands. When it is empty,
// runDocumentCommand does nothing.
frmEditor::DocumentCommand& signCommand() {
  static frmEditor::DocumentCommand c;
  return c;
}
// About 100 000 lines of an exported document: the edit box would hold
// several times the text and lay every line out.
qsizetype& largeTextSize() {
  // 4 * 1024 * 1024 = 4 194 304 characters; showText compares a text's size with this.
  // SetLargeTextSize swaps it, which affects only texts shown after the swap.
  static qsizetype size = 4 * 1024 * 1024;
  return size;
}

frmEditor::DocumentCommand& zipCommand() {
  static frmEditor::DocumentCommand c;
  return c;
}

// The desktop theme's icon by name, or the style's standard pixmap when the theme has none.
QIcon themeIcon(QWidget* w, const char* name, QStyle::StandardPixmap fallback) {
  const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
  return icon.isNull() ? w->style()->standardIcon(fallback) : icon;
}

// Exported documents indent with tabs: four blanks wide reads best.
void setTabWidth(QPlainTextEdit* box) {
  // The distance depends on the font, so ChangeFontSize calls this again after each size step.
  box->setTabStopDistance(QFontMetricsF(box->font()).horizontalAdvance(QLatin1Char(' ')) * 4);
}

// The editor's text with its paragraph separators as line feeds.
QString plain(const QString& selected) {
  // The box and its cursor give every line break as U+2029. FindText and the box resets need the
  // text with "\n", so each separator becomes one line feed and the positions stay the same.
  QString s = selected;
  s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return s;
}

// The edit box copies and drags its text as it holds it: a non-breaking
// space stays one, a line separator is no line end.
class EditBox : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  // The mime data carries only this plain text, with its separators as "\n".
  QMimeData* createMimeDataFromSelection() const override {
    auto* data = new QMimeData;
    data->setText(plain(textCursor().selectedText()));
    return data;
  }
};

}  // namespace

// The event filters on the box, the view, their viewports and the dialog itself route shortcut
// keys and line-number updates through eventFilter.
frmEditor::frmEditor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmEditor"));
  setWindowFlags(Qt::Window);
  text_ = new EditBox(this);
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(10);
  text_->setFont(font);
  setTabWidth(text_);
  text_->installEventFilter(this);
  text_->viewport()->installEventFilter(this);
  // Every edit of the document is passed on to box_, which keeps the breaks that are not "\n" in
  // step with the box.
  connect(text_->document(), &QTextDocument::contentsChange, this, &frmEditor::onContentsChange);
  // Any exception from the modified-mark check is dropped inside the slot.
  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    try {
      onTextChanged();
    } catch (...) {
    }
  });
  view_ = new xmltools::LargeTextView(this);
  view_->setObjectName(QStringLiteral("LargeText1"));
  view_->setFont(font);
  view_->hide();
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  // The view hands over the input event that asked for editing; switchToEditBox replays it into
  // the box.
  connect(view_, &xmltools::LargeTextView::editInput, this, &frmEditor::switchToEditBox);
  checkList_ = new QListWidget(this);
  checkList_->setObjectName(QStringLiteral("lstCheck"));
  checkList_->setMaximumHeight(160);
  checkList_->hide();
  // A click and an activation (Enter or double click) both jump to the issue's line.
  connect(checkList_, &QListWidget::itemClicked, this, &frmEditor::goToIssue);
  connect(checkList_, &QListWidget::itemActivated, this, &frmEditor::goToIssue);
  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("SB1"));
  bar->setSizeGripEnabled(false);
  status_ = new QLabel(QStringLiteral("Готово."), bar);
  bar->addWidget(status_, 1);
  // toolbar_ is created here so that the layout below can hold it.
  createToolbar();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolbar_);
  layout->addWidget(text_, 1);
  layout->addWidget(view_, 1);
  layout->addWidget(checkList_);
  layout->addWidget(bar);
  // Filtering its own events lets the Ctrl shortcuts work while the focus is on the dialog itself.
  installEventFilter(this);
}

void frmEditor::createToolbar() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  // Each action's object name is its key, and setDocumentCommandsVisible finds "Macro", "keySign"
  // and "keyZip" by it. An exception from a command is dropped.
  auto add = [this](const char* key, const char* tip, const char* icon, QStyle::StandardPixmap fallback,
                    std::function<void()> run) {
    QAction* a = toolbar_->addAction(themeIcon(this, icon, fallback), QString::fromUtf8(tip));
    a->setObjectName(QString::fromLatin1(key));
    a->setToolTip(QString::fromUtf8(tip));
    connect(a, &QAction::triggered, this, [run] {
      try {
        run();
      } catch (...) {
      }
    });
    return a;
  };
  add("New", "Создать (Ctrl+N)", "document-new", QStyle::SP_FileIcon, [this] { Создать(); });
  add("Open", "Открыть (Ctrl+O)", "document-open", QStyle::SP_DialogOpenButton, [this] { Открыть(); });
  // A click on the button saves; its arrow opens the menu with Save and Save as.
  QAction* save = add("Save", "Сохранить (Ctrl+S)", "document-save", QStyle::SP_DialogSaveButton,
                      [this] { СохранитьФайл(currentPath()); });
  auto* menu = new QMenu(this);
  QAction* mSave = menu->addAction(QStringLiteral("Сохранить"));
  mSave->setObjectName(QStringLiteral("mSave"));
  connect(mSave, &QAction::triggered, this, [this] { СохранитьФайл(currentPath()); });
  QAction* mSaveAs = menu->addAction(QStringLiteral("Сохранить как..."));
  mSaveAs->setObjectName(QStringLiteral("mSaveAs"));
  connect(mSaveAs, &QAction::triggered, this, [this] { SaveAs(); });
  save->setMenu(menu);
  if (auto* b = qobject_cast<QToolButton*>(toolbar_->widgetForAction(save)))
    b->setPopupMode(QToolButton::MenuButtonPopup);
  toolbar_->addSeparator();
  add("Undo", "Отменить (Ctrl+Z)", "edit-undo", QStyle::SP_ArrowBack, [this] { UndoActiveControl(); });
  toolbar_->addSeparator();
  add("Macro", "Проверить электронный документ", "tools-check-spelling", QStyle::SP_DialogApplyButton,
      [this] { ПроверитьЭлектронныйДокумент(); });
  add("keySign", "Подписать электронный документ", "document-edit", QStyle::SP_FileDialogDetailedView,
      [this] { runDocumentCommand(signCommand()); });
  add("keyZip", "Создать ZIP-архив...", "package-x-generic", QStyle::SP_DriveFDIcon,
      [this] { runDocumentCommand(zipCommand()); });
  toolbar_->addSeparator();
  add("keyUp", "Крупнее шрифт", "zoom-in", QStyle::SP_ArrowUp, [this] { ChangeFontSize(true); });
  add("keyDown", "Мельче шрифт", "zoom-out", QStyle::SP_ArrowDown, [this] { ChangeFontSize(false); });
  toolbar_->addSeparator();
  add("keyFind", "Найти...", "edit-find", QStyle::SP_FileDialogContentsView, [this] { FindText(true); });
}

// Static: every editor window, including those already open, uses the new commands.
void frmEditor::SetDocumentCommands(DocumentCommand sign, DocumentCommand zip) {
  signCommand() = std::move(sign);
  zipCommand() = std::move(zip);
}

// A Cancel stops here. A No runs the command on the file as it is on disk, and a new document that
// has no file name stops at the check below. The command's returned text becomes the status.
void frmEditor::runDocumentCommand(const DocumentCommand& command) {
  if (!command) return;
  // The signature and the archive take the file as it is on disk.
  if (modified_) {
    bool saved = false;
    if (AskSave(saved) == MsgAnswer::Cancel) return;
  }
  if (sfl.isEmpty()) {
    SetStatus(QStringLiteral("Сначала сохраните электронный документ в файл."));
    return;
  }
  // The command's own questions and choosers come up over this window.
  const Ui::AskingWindow asking(this);
  SetStatus(command(currentPath()));
}

QString frmEditor::StatusText() const { return status_->text(); }
void frmEditor::SetStatus(const QString& text) { status_->setText(text); }

// Empty for a new document, which makes СохранитьФайл go to SaveAs.
QString frmEditor::currentPath() const { return sfl.isEmpty() ? QString() : platform::joinPath(sd, sfl); }

// sLog (no XML) hides the check, sign and archive buttons.
void frmEditor::setDocumentCommandsVisible(bool visible) {
  for (const char* key : {"Macro", "keySign", "keyZip"})
    if (QAction* a = toolbar_->findChild<QAction*>(QString::fromLatin1(key))) a->setVisible(visible);
}

// Returns the previous limit.
qsizetype frmEditor::SetLargeTextSize(qsizetype characters) { return std::exchange(largeTextSize(), characters); }

QString frmEditor::shownText() const {
  if (large_) return view_->text();
  // Unedited, or edited back by undo: the very text given.
  return text_->document()->isModified() ? box_.text() : boxGiven_;
}

// The focus is read first, because hiding one widget and showing the other moves it. Form_Load
// puts the caret at the end; an opened file shows its start.
void frmEditor::showText(const QString& text, bool caretAtEnd) {
  const bool focused = text_->hasFocus() || view_->hasFocus();
  large_ = text.size() > largeTextSize();
  text_->setVisible(!large_);
  view_->setVisible(large_);
  if (large_) {
    // The view shares the text: no copy, no layout of its lines.
    fillEditBox(QString());
    view_->setText(text);
    view_->setPosition(caretAtEnd ? text.size() : 0);
    view_->setFocus();
    return;
  }
  view_->clear();
  if (focused) text_->setFocus();
  fillEditBox(text);
  QTextCursor c = text_->textCursor();
  c.movePosition(caretAtEnd ? QTextCursor::End : QTextCursor::Start);
  text_->setTextCursor(c);
}

// loading_ makes onContentsChange and onTextChanged ignore the changes setPlainText reports while
// this runs.
void frmEditor::fillEditBox(const QString& text) {
  loading_ = true;
  // The box lays every line out anew when its width changes: the vertical
  // bar stands while a text goes in, so that its coming does not narrow it.
  const Qt::ScrollBarPolicy bar = text_->verticalScrollBarPolicy();
  text_->clear();
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setPlainText(text);
  text_->setVerticalScrollBarPolicy(bar);
  // box_ starts from the very text given. For "a\r\nb" it holds "a", U+2029, "b" (3 characters),
  // which agrees with characterCount() 4 less the document's final paragraph mark.
  box_.reset(text);
  boxGiven_ = text;
  // Should the box ever make breaks of other characters, its text stands as
  // it shows it, with line feeds.
  if (box_.boxed().size() != text_->document()->characterCount() - 1)
    box_.reset(plain(text_->document()->toRawText()));
  // Unmodified, shownText returns boxGiven_ until the first real edit.
  text_->document()->setModified(false);
  loading_ = false;
}

// Positions are document characters, as box_.boxed() counts them: one per break.
void frmEditor::onContentsChange(int position, int removed, int added) {
  if (loading_) return;
  QTextDocument* doc = text_->document();
  const int size = doc->characterCount() - 1;
  // A change may be told up to the break that ends the last block, which
  // is not in the text.
  const int over = std::max(0, position + added - size);
  // Example: size 10, a change at 8 with 3 removed and 3 added gives over = 8 + 3 - 10 = 1, so 2
  // removed and 2 added are passed on.
  removed -= over;
  added -= over;
  if (position >= 0 && removed >= 0 && added >= 0 && position + removed <= box_.boxed().size()) {
    // The added characters are read back from the document, which gives its breaks as U+2029 as
    // box_ expects.
    QTextCursor c(doc);
    c.setPosition(position);
    c.setPosition(position + added, QTextCursor::KeepAnchor);
    box_.change(position, removed, c.selectedText());
  }
  // If the sizes still differ, box_ is rebuilt from the raw text with "\n". From then on, breaks
  // kept as CR or CR LF come back as "\n".
  if (box_.boxed().size() != size) box_.reset(plain(doc->toRawText()));
}

// Does nothing once the box shows the text. The view's selection and scroll values are read before
// clear() loses them.
void frmEditor::switchToEditBox(QEvent* input) {
  if (!large_) return;
  const qsizetype anchor = view_->anchor();
  const qsizetype position = view_->position();
  const QString text = view_->text();
  const int firstLine = view_->verticalScrollBar()->value();
  const int left = view_->horizontalScrollBar()->value();
  large_ = false;
  view_->clear();
  view_->hide();
  text_->show();
  text_->setFocus();
  fillEditBox(text);
  QTextCursor c = text_->textCursor();
  // View positions count CR LF as two characters and the box counts it as one: in "a\r\nb", text
  // position 3 ("b") is box position 2.
  c.setPosition(static_cast<int>(box_.boxPosition(anchor)));
  c.setPosition(static_cast<int>(box_.boxPosition(position)), QTextCursor::KeepAnchor);
  text_->setTextCursor(c);
  // The same lines stay in view: without wrapping the box scrolls by lines.
  text_->verticalScrollBar()->setValue(firstLine);
  text_->horizontalScrollBar()->setValue(left);
  // The key or input that asked for editing goes into the box, so it is not lost.
  QCoreApplication::sendEvent(text_, input);
}

// The CR LF pairs are taken before the comparison below, so that txt is compared in the same form
// opened_.text was stored in.
void frmEditor::Form_Load() {
  searchText_.clear();
  // Whatever line ends the opener's text has, the box shows lines.
  const bool crlf = xmltools::TakeCrLf(txt);
  // A file read already keeps its bytes; a text handed over is written in
  // the encoding the opener names, or the one its declaration names.
  if (!opened_.read || txt != opened_.text) {
    opened_ = xmltools::OpenedText{};
    opened_.text = txt;
    opened_.crlf = crlf;
    // A text handed over is written in UTF-8 when sEncode is set, else in windows-1251.
    opened_.encoding = sEncode ? QStringLiteral("UTF-8") : QStringLiteral("windows-1251");
  }
  fitToScreen();
  // Заголовок below clears modified_ after the text is shown.
  showText(txt, true);
  Заголовок();
  setDocumentCommandsVisible(!sLog);
  ShowLineNumber();
  // The document's folder becomes the first folder Открыть offers.
  sOpPath = sd;
}

void frmEditor::fitToScreen() {
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QSize size = screen->availableGeometry().size();
    // For example, an available area of 1920 x 1040 gives a window of 1440 x 780.
    resize(size.width() * 3 / 4, size.height() * 3 / 4);
  }
}

void frmEditor::Заголовок() {
  // Clearing modified_ goes with a title that has no " *", so onTextChanged can mark the next
  // edit.
  setWindowTitle(sfl.isEmpty() ? QStringLiteral("Новый электронный документ") : platform::joinPath(sd, sfl));
  modified_ = false;
}

void frmEditor::showFileName(const QString& path) {
  const QFileInfo info(path);
  sd = info.absolutePath();
  sfl = info.fileName();
  Заголовок();
}

// Once the title has " *", it stays marked until a save or a new title.
void frmEditor::onTextChanged() {
  if (loading_) return;
  if (windowTitle().contains(QLatin1Char('*'))) return;
  // Undone back to the text given or saved.
  const QTextDocument* doc = text_->document();
  if (!doc->isModified()) return;
  // Texts whose lengths differ (trailing line ends aside) differ: a big
  // document is not copied for every key typed.
  int trailing = 0;
  // Each empty block after the first one is one trailing line end of the text.
  for (QTextBlock b = doc->lastBlock(); b.isValid() && b != doc->firstBlock() && b.length() == 1; b = b.previous())
    ++trailing;
  // Example: txt "ab\n\n" trims to "ab" (2). A box text "ab\n\n" has 4 characters and 2 trailing
  // blocks, and TrimmedLength(4, 2) = 4 - min(2, max(1, 2)) = 2, so the whole texts are compared
  // and come out the same.
  const qsizetype given = xmltools::TrimTrailingLineEnds(txt).size();
  if (xmltools::TrimmedLength(box_.textSize(), trailing) == given &&
      xmltools::TrimTrailingLineEnds(shownText()) == xmltools::TrimTrailingLineEnds(txt))
    return;
  setWindowTitle(windowTitle() + QStringLiteral(" *"));
  modified_ = true;
}

// The line is 1-based and never shown as less than 1.
void frmEditor::ShowLineNumber() {
  // The line ends before the selection's end are the blocks before its
  // block: the line is found without copying the text.
  const int line = large_ ? view_->lineOf(view_->selectionEnd()) + 1
                          : text_->document()->findBlock(text_->textCursor().selectionEnd()).blockNumber() + 1;
  SetStatus(QStringLiteral("Строка ") + QString::number(std::max(line, 1)));
}

void frmEditor::ChangeFontSize(bool up) {
  QFont f = text_->font();
  const int size = f.pointSize();
  // Steps of 2 points: 10 becomes 12, 39 becomes 40, 5 becomes 4.
  f.setPointSize(up ? std::min(size + 2, kMaxFontSize) : std::max(size - 2, kMinFontSize));
  text_->setFont(f);
  setTabWidth(text_);
  view_->setFont(f);
}

// Undoes in the box or a line edit that has the focus; nothing happens when another widget has it.
void frmEditor::UndoActiveControl() {
  QWidget* focus = QApplication::focusWidget();
  if (auto* box = qobject_cast<QPlainTextEdit*>(focus)) box->undo();
  else if (auto* line = qobject_cast<QLineEdit*>(focus)) line->undo();
}

void frmEditor::FindText(bool ask) {
  QString search = searchText_;
  // F3 asks only when no search is stored. A current selection is offered as the default in the
  // input.
  if (ask || searchText_.isEmpty()) {
    const QString selected = large_ ? view_->selectedText() : plain(text_->textCursor().selectedText());
    if (!selected.isEmpty()) searchText_ = selected;
    search = Ui::input(this, QStringLiteral("Введите слово или фразу:"), searchText_, QStringLiteral("Поиск"))
                 .value_or(QString())
                 .toLower();
  }
  searchText_ = search;
  if (search.isEmpty()) return;
  if (large_) view_->setFocus();
  else text_->setFocus();
  const qsizetype at = large_ ? xmltools::FindFromSelection(view_->text(), search, view_->selectionStart())
                              : xmltools::FindFromSelection(plain(box_.boxed()), search,
                                                            text_->textCursor().selectionStart());
  if (at < 0) {
    Ui::info(this, QStringLiteral("Значение не найдено."));
    // Cleared so that the next F3 asks again.
    searchText_.clear();
    return;
  }
  if (large_) {
    view_->setSelection(at, at + search.size());
    ShowLineNumber();
    return;
  }
  QTextCursor c = text_->textCursor();
  c.setPosition(static_cast<int>(at));
  c.setPosition(static_cast<int>(at + search.size()), QTextCursor::KeepAnchor);
  text_->setTextCursor(c);
  ShowLineNumber();
}

// ---- Files

bool frmEditor::ОткрытьФайл(const QString& path) {
  // When the file cannot be opened or read, the document on show stays as it was and false is
  // returned.
  QFile f(path);
  QByteArray bytes;
  if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  if (!f.isOpen() || f.error() != QFileDevice::NoError) {
    SetStatus(QStringLiteral("Файл не открыт."));
    Ui::error(this, QStringLiteral("Не удалось прочитать файл: ") + path + QStringLiteral("\r\n") + f.errorString());
    return false;
  }
  xmltools::DecodedText decoded = xmltools::DecodeDocumentBytes(bytes);
  // The bytes are kept: a save without an edit writes them as they are.
  takeDocument(std::move(decoded), std::move(bytes), true);
  // A file that does not load as XML is treated as a protocol, and its document commands are
  // hidden.
  itsXml(path);
  showText(txt, false);
  showFileName(path);
  // Any fault in the decoding goes into the status instead of the plain success message.
  const QString otherwise = shownOtherwise();
  SetStatus(otherwise.isEmpty() ? QStringLiteral("Файл успешно открыт.")
                                : QStringLiteral("Файл открыт с ошибкой: ") + otherwise + QStringLiteral("."));
  return true;
}

// At most one reason is given: an unsupported encoding first, then a declaration at odds with the
// first bytes, then lines not valid in the encoding. "" when the text is shown as the file holds
// it.
QString frmEditor::shownOtherwise() const {
  if (opened_.unsupported)
    return QStringLiteral("кодировка ") + opened_.encoding +
           QStringLiteral(" не поддерживается; текст показан в кодировке UTF-8");
  if (!opened_.declaredOtherwise.isEmpty())
    return QStringLiteral("объявленная кодировка ") + opened_.declaredOtherwise +
           QStringLiteral(" не соответствует первым байтам файла; текст показан в кодировке ") + opened_.encoding;
  if (invalidIn_.isEmpty()) return QString();
  return QStringLiteral("байты в строке ") + QString::number(invalidLine_) + QStringLiteral(" не допустимы в кодировке ") +
         invalidIn_ + QStringLiteral("; строки с такими байтами показаны в кодировке windows-1251");
}

void frmEditor::itsXml(const QString& spathF) {
  sLog = platform::xml::Document::load(spathF).isNull();
  setDocumentCommandsVisible(!sLog);
}

// Returns the document kind. Only kKindOther counts as a protocol.
int frmEditor::ПроверитьВидXML(const QString& path) {
  const int kind = xmltools::DocumentKind(platform::xml::Document::load(path));
  sLog = kind == xmltools::kKindOther;
  setDocumentCommandsVisible(!sLog);
  return kind;
}

bool frmEditor::СохранитьФайл(const QString& path) {
  // With no path, SaveAs asks for one and comes back here with it.
  if (path.isEmpty() || QFileInfo(path).fileName().isEmpty()) return SaveAs();
  const QString text = shownText();
  QString why;
  // BytesToSave marks bytes as unchanged when they are the bytes as read; otherwise it names the
  // encoding it wrote in.
  const std::optional<xmltools::SavedBytes> bytes = xmltools::BytesToSave(text, opened_, &why);
  if (!bytes) {
    SetStatus(QStringLiteral("Возникла ошибка при сохранении файла."));
    Ui::error(this, QStringLiteral("Файл не сохранен: ") + why + QStringLiteral("."));
    return false;
  }
  // Lines shown in another encoding than the file's own are not written
  // without the user's word; Enter writes nothing.
  const QString otherwise = shownOtherwise();
  // The question defaults to No, so Enter writes nothing.
  if (!bytes->unchanged && !otherwise.isEmpty()) {
    platform::MessageRequest question;
    question.text = QStringLiteral("Файл открыт с ошибкой: ") + otherwise +
                    QStringLiteral(".\nВсё равно сохранить его в кодировке ") + bytes->encoding + QStringLiteral("?");
    question.icon = platform::MsgIcon::Exclamation;
    question.buttons = platform::MsgButtons::YesNo;
    question.defaultAnswer = MsgAnswer::No;
    question.owner = this;
    if (Ui::message(std::move(question)) != MsgAnswer::Yes) {
      SetStatus(QStringLiteral("Файл не сохранен."));
      return false;
    }
  }
  // The old file stays whole until the new one is completely written.
  const platform::FileWriteResult saved = platform::writeFileWhole(path, bytes->bytes);
  if (!saved.ok) {
    SetStatus(QStringLiteral("Возникла ошибка при сохранении файла."));
    Ui::error(this, QStringLiteral("Не удалось сохранить файл: ") + path + QStringLiteral("\r\n") + saved.error +
                        (saved.hadFile ? QStringLiteral(". Прежнее содержимое файла осталось без изменений.")
                                       : QStringLiteral(".")));
    return false;
  }
  // New bytes are recorded as if the file had just been read. The next unedited save writes these
  // bytes, and a byte-order mark counts only when the bytes start with one.
  if (!bytes->unchanged) {
    opened_.read = true;
    opened_.bytes = bytes->bytes;
    opened_.text = text;
    opened_.encoding = bytes->encoding;
    opened_.byteOrderMark = xmltools::ByteOrderMark(bytes->bytes, nullptr) > 0;
    opened_.unsupported = false;
    opened_.declaredOtherwise = bytes->declaredOtherwise;
    invalidIn_ = bytes->invalidIn;
    invalidLine_ = bytes->invalidLine;
  }
  sEncode = !xmltools::TextCodec(opened_.encoding).is(QStringLiteral("windows-1251"));
  // onTextChanged now compares against the saved text.
  txt = text;
  if (!large_) {
    // What the box holds is now the text given.
    boxGiven_ = text;
    text_->document()->setModified(false);
  }
  showFileName(path);
  SetStatus(QStringLiteral("Файл сохранен."));
  return true;
}

bool frmEditor::SaveAs() {
  platform::FileRequest request;
  request.title = QStringLiteral("Сохранить как");
  request.filter = QStringLiteral("Файлы XML (*.xml);;Все файлы (*)");
  request.initDir = sd.isEmpty() ? sOpPath : sd;
  request.fileName = sfl;
  request.save = true;
  request.owner = this;
  const platform::FileResult r = Ui::file(request);
  if (!r.accepted || r.files.isEmpty()) return false;
  return СохранитьФайл(r.files.front());
}

// Clears the check list and the display; the caller shows txt afterwards, or leaves the box empty
// for a new document.
void frmEditor::takeDocument(xmltools::DecodedText d, QByteArray bytes, bool read) {
  invalidIn_ = d.invalidIn;
  invalidLine_ = d.invalidLine;
  sEncode = !xmltools::TextCodec(d.encoding).is(QStringLiteral("windows-1251"));
  opened_ = xmltools::OpenedFrom(std::move(d), std::move(bytes), read);
  txt = opened_.text;
  checkList_->clear();
  checkList_->hide();
  showText(QString(), false);
}

bool frmEditor::askToKeepChanges() {
  // True when nothing is unsaved, when the user answers No, or when a Yes saved the file. False on
  // Cancel or on a failed save.
  if (!modified_) return true;
  bool saved = false;
  const MsgAnswer a = AskSave(saved);
  if (a == MsgAnswer::Cancel) return false;
  return a == MsgAnswer::No || saved;
}

void frmEditor::Создать() {
  if (!askToKeepChanges()) return;
  // A default DecodedText is an empty UTF-8 text without a byte-order mark or bytes.
  takeDocument(xmltools::DecodedText{}, QByteArray(), false);
  // sd is kept, so the first save offers the last folder.
  sfl.clear();
  sLog = false;
  Заголовок();
  setDocumentCommandsVisible(true);
  ShowLineNumber();
}

void frmEditor::Открыть() {
  if (!askToKeepChanges()) return;
  platform::FileRequest request;
  request.title = QStringLiteral("Открыть");
  request.filter = QStringLiteral("Файлы XML (*.xml);;Все файлы (*)");
  // sOpPath changes only after a file has been opened.
  request.initDir = sOpPath.isEmpty() ? platform::programFolder() : sOpPath;
  request.owner = this;
  const platform::FileResult r = Ui::file(request);
  if (!r.accepted || r.files.isEmpty()) return;
  if (ОткрытьФайл(r.files.front())) sOpPath = sd;
}

// Returns the answer itself; saved says whether a Yes really wrote the file. For a new document, a
// Yes goes through SaveAs.
platform::MsgAnswer frmEditor::AskSave(bool& saved) {
  saved = false;
  SetStatus(QStringLiteral("Файл не сохранен!"));
  // Several editors may ask in turn: the question names the document it means.
  const QString name = sfl.isEmpty() ? QStringLiteral("Новый электронный документ") : currentPath();
  const MsgAnswer a =
      Ui::message(this, QStringLiteral("Электронный документ не был сохранен. Сохранить?\n") + name,
                  platform::MsgIcon::Exclamation, platform::MsgButtons::YesNoCancel);
  SetStatus(QStringLiteral("Готово."));
  if (a == MsgAnswer::Yes) {
    if (СохранитьФайл(currentPath())) {
      saved = true;
      Заголовок();
      SetStatus(QStringLiteral("Готово."));
    } else {
      SetStatus(QStringLiteral("Возникла ошибка при сохранении файла."));
    }
  }
  return a;
}

void frmEditor::closeEvent(QCloseEvent* event) {
  try {
    // Cancel or a failed save keeps the window open; an exception while asking lets it close.
    if (!askToKeepChanges()) {
      event->ignore();
      return;
    }
  } catch (...) {
  }
  event->accept();
}

// Escape ends the dialog through close, so closeEvent asks about unsaved changes.
void frmEditor::reject() { close(); }

// ---- The schema check

void frmEditor::ПроверитьЭлектронныйДокумент() {
  SetStatus(QStringLiteral("Идет проверка электронного документа..."));
  xmltools::CheckResult r;
  // A file with undecodable lines is not well-formed on disk, so no check is run. A single issue
  // points at the first bad line instead.
  if (invalidIn_.isEmpty()) {
    r = xmltools::CheckElectronicDocument(shownText(), xmltools::SchemaFolders());
  } else {
    // The text shown is a reading of bytes the file does not hold in its
    // encoding: the file itself is no well-formed XML until it is saved.
    r.summary = QStringLiteral("Документ не является правильным XML-документом.");
    r.issues.push_back({invalidLine_, QStringLiteral("документ не является правильным XML: байты не допустимы в "
                                                     "кодировке ") + invalidIn_});
  }
  checkList_->clear();
  auto* head = new QListWidgetItem(r.summary, checkList_);
  head->setData(kIssueLineRole, 0);
  for (const xmltools::CheckIssue& i : r.issues) {
    const QString text =
        i.line > 0 ? QStringLiteral("Строка ") + QString::number(i.line) + QStringLiteral(": ") + i.text : i.text;
    auto* item = new QListWidgetItem(text, checkList_);
    item->setData(kIssueLineRole, i.line);
  }
  checkList_->show();
  SetStatus(r.summary);
}

void frmEditor::goToIssue(QListWidgetItem* item) {
  const int line = item ? item->data(kIssueLineRole).toInt() : 0;
  // Lines are 1-based; a line beyond the view's count is ignored, and so is a block number the box
  // does not have.
  if (line <= 0) return;
  if (large_) {
    if (line > view_->lineCount()) return;
    view_->setPosition(view_->lineStart(line - 1));
    view_->centerCaret();
    view_->setFocus();
    ShowLineNumber();
    return;
  }
  const QTextBlock block = text_->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  QTextCursor c(block);
  text_->setTextCursor(c);
  text_->centerCursor();
  text_->setFocus();
  ShowLineNumber();
}

// ---- Keys

bool frmEditor::eventFilter(QObject* watched, QEvent* event) {
  try {
    // A released key or mouse button in either text widget refreshes the line shown in the status
    // bar.
    const bool box = watched == text_ || watched == view_;
    if (event->type() == QEvent::KeyRelease && box) ShowLineNumber();
    if (event->type() == QEvent::MouseButtonRelease && (watched == text_->viewport() || watched == view_->viewport()))
      ShowLineNumber();
    if (event->type() == QEvent::KeyPress && (box || watched == this)) {
      const auto* k = static_cast<QKeyEvent*>(event);
      const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      // Only Ctrl alone counts: with Ctrl+Shift+S the check fails, and the key goes on to the
      // widget.
      const bool ctrl = mods == Qt::ControlModifier;
      if (ctrl) {
        switch (k->key()) {
          case Qt::Key_N: Создать(); return true;
          case Qt::Key_O: Открыть(); return true;
          case Qt::Key_S: СохранитьФайл(currentPath()); return true;
          case Qt::Key_F: FindText(true); return true;
          case Qt::Key_A:
            // Select-all goes to whichever of the two widgets shows the text.
            if (large_) view_->selectAll();
            else text_->selectAll();
            return true;
          default: break;
        }
      }
      // F3, also with Shift or Alt, repeats the last search without asking.
      if (k->key() == Qt::Key_F3 && !ctrl) {
        FindText(false);
        return true;
      }
    }
  } catch (...) {
    // A command that failed leaves the text as it was.
  }
  return QDialog::eventFilter(watched, event);
}

// showMode 1 blocks until the window closes and then deletes it. Any other mode returns at once,
// and the window deletes itself when closed. The fields are set before Form_Load reads them.
void frmEditor::Open(const Module1::XmlEditorRequest& request) {
  // No owner window: the editor stays open on its own.
  auto* editor = new frmEditor(nullptr);
  editor->txt = request.txt;
  editor->sd = request.sd;
  editor->sfl = request.sfl;
  editor->sLog = request.sLog;
  editor->sAct = request.sAct;
  editor->sEncode = request.sEncode;
  // Shown first at its size: a text put into a box seen at its width is laid
  // out line by line only as it is scrolled into view.
  editor->fitToScreen();
  if (request.showMode == 1) {
    editor->setWindowModality(Qt::ApplicationModal);
    editor->show();
    editor->Form_Load();
    editor->exec();
    delete editor;
    return;
  }
  editor->setAttribute(Qt::WA_DeleteOnClose);
  editor->show();
  editor->Form_Load();
}
