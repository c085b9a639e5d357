/*
 * Routes every message box, input, file, folder, colour and font request through a replaceable
 * backend, which is Qt's unless one is set. Ui methods first settle the owning window; QtUiBackend
 * then builds Qt's non-native dialogs with Russian answers. parentWidget picks the owner in this
 * order: the innermost AskingWindow, then the active modal widget, then the set parent, then the
 * active window.
 */
#include "platform/ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>
#include <utility>

#include "platform/focus_keeper.h"
#include "platform/open_files_dialog.h"
#include "platform/program_info.h"
#include "platform/russian_language.h"

// The dialogs are Qt's own, never the desktop's: a desktop's dialog speaks
// the machine's language, Qt's speak the program's (russian_language.h).
namespace platform {
namespace {

// Replaced through setBackend; while it is null, the static Qt backend answers.
UiBackend* g_backend = nullptr;
// A QPointer turns null when that window is destroyed, so a deleted parent is never handed out.
QPointer<QWidget> g_parent;
QWidget* g_asking = nullptr;  // the innermost AskingWindow

// A dialog belongs to a window, never to a control inside it.
QWidget* windowOf(QWidget* w) { return w ? w->window() : nullptr; }

// An empty title gives the program's title.
QString titleOr(const QString& t) { return t.isEmpty() ? programTitle() : t; }

QMessageBox::Icon qtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The owner a request names, else the one the facade would choose.
QWidget* ownerOf(QWidget* requested) { return requested ? requested : Ui::parentWidget(); }

// A text taller than two thirds of the screen (the findings of an export
// on a full disk) would push the box's buttons off it: such a text scrolls
// in an area of that height, the whole box and its buttons staying on the
// screen of the window that asks.
void FitToScreen(QMessageBox& box, QWidget* owner) {
  // Without an owner, the primary screen is measured.
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!screen || !label || !grid) return;
  const QRect room = screen->availableGeometry();
  const int textHeight = room.height() * 2 / 3;
  // Example: an available area of 1920×1080 gives a text height of 720 and a width of 600. The
  // width is the area's width less 160, clamped to the range 200 to 600.
  const int textWidth = std::min(600, std::max(200, room.width() - 160));
  label->setWordWrap(true);
  // Word wrap must be on before heightForWidth measures the wrapped height; a text that fits
  // leaves the box as Qt built it.
  if (label->heightForWidth(textWidth) <= textHeight) return;
  auto* scroll = new QScrollArea(&box);
  scroll->setObjectName(QStringLiteral("MessageScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // replaceWidget puts the scroll area in the label's grid cell and returns the old layout item,
  // which is deleted; the label then moves into the scroll area.
  delete grid->replaceWidget(label, scroll);
  scroll->setWidget(label);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The box takes its size from the least size of its parts.
  scroll->setMinimumSize(textWidth, textHeight);
  // The maximum keeps the area from growing past two thirds of the screen when the box is resized.
  scroll->setMaximumHeight(textHeight);
}

}  // namespace

// Enter gives the box's first button (Yes or Ok) unless the request's default is a button the box
// shows. Example: OkCancel with a default of No gives Ok.
MsgAnswer EnterAnswer(const MessageRequest& request) {
  const bool yesNo = request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel;
  const MsgAnswer first = yesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
  if (!request.defaultAnswer) return first;
  const MsgAnswer d = *request.defaultAnswer;
  // A default that is none of the box's buttons leaves the first.
  const bool shown = yesNo ? d == MsgAnswer::Yes || d == MsgAnswer::No ||
                                 (d == MsgAnswer::Cancel && request.buttons == MsgButtons::YesNoCancel)
                           : d == MsgAnswer::Ok || (d == MsgAnswer::Cancel && request.buttons == MsgButtons::OkCancel);
  return shown ? d : first;
}

void Ui::setBackend(UiBackend* backend) { g_backend = backend; }

// The Qt backend is made on first use and lives until the program ends.
UiBackend& Ui::backend() {
  static QtUiBackend qt;
  return g_backend ? *g_backend : qt;
}

void Ui::setParentWidget(QWidget* parent) { g_parent = parent; }

QWidget* Ui::parentWidget() {
  // An AskingWindow in scope wins over every other choice.
  if (g_asking) return g_asking;
  // A modal window in front asks for itself: a dialog owned by the window
  // behind it would bring that window over it.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (g_parent) return g_parent;
  return QApplication::activeWindow();
}

// Scopes nest: each one remembers the outer window and restores it when it ends, so they must end
// in reverse order. A null window leaves the outer one in force.
Ui::AskingWindow::AskingWindow(QWidget* window) : previous_(g_asking) {
  if (QWidget* w = windowOf(window)) g_asking = w;
}

Ui::AskingWindow::~AskingWindow() { g_asking = previous_; }

MsgAnswer Ui::message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) {
  return message(nullptr, text, icon, buttons, title);
}

MsgAnswer Ui::message(QWidget* owner, const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) {
  MessageRequest r{text, icon, buttons, title, std::nullopt};
  r.owner = owner;
  return message(std::move(r));
}

MsgAnswer Ui::message(MessageRequest request) {
  const FocusKeeper keep;
  // An explicit owner is raised to its top-level window; without one, parentWidget chooses.
  request.owner = request.owner ? windowOf(request.owner) : parentWidget();
  return backend().message(request);
}

std::optional<QString> Ui::input(const QString& prompt, const QString& defaultValue, const QString& title) {
  return input(nullptr, prompt, defaultValue, title);
}

std::optional<QString> Ui::input(QWidget* owner, const QString& prompt, const QString& defaultValue,
                                 const QString& title) {
  const FocusKeeper keep;
  InputRequest r{prompt, defaultValue, title};
  r.owner = owner ? windowOf(owner) : parentWidget();
  return backend().input(r);
}

std::optional<QString> Ui::inputPassword(const QString& prompt, const QString& title) {
  const FocusKeeper keep;
  // The fourth initializer turns on password mode. No owner can be named here, so parentWidget
  // always chooses.
  InputRequest r{prompt, QString(), title, true};
  r.owner = parentWidget();
  return backend().input(r);
}

FileResult Ui::file(const FileRequest& request) {
  const FocusKeeper keep;
  FileRequest r = request;
  r.owner = r.owner ? windowOf(r.owner) : parentWidget();
  return backend().file(r);
}

// Folder, colour and font requests carry no owner; the Qt backend asks parentWidget itself.
std::optional<QString> Ui::folder(const QString& title, const QString& startFolder) {
  const FocusKeeper keep;
  return backend().folder(title, startFolder);
}

std::optional<QColor> Ui::color(const QColor& initial) {
  const FocusKeeper keep;
  return backend().color(initial);
}

std::optional<QString> Ui::font(const QString& initialFamily) {
  const FocusKeeper keep;
  return backend().font(initialFamily);
}

MsgAnswer QtUiBackend::message(const MessageRequest& request) {
  QMessageBox box(qtIcon(request.icon), titleOr(request.title), request.text, QMessageBox::NoButton,
                  ownerOf(request.owner));
  // The answers are spelled in Russian whatever translations the machine has.
  QPushButton* ok = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  QPushButton* cancel = nullptr;
  switch (request.buttons) {
    case MsgButtons::Ok:
      ok = box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
      box.setEscapeButton(ok);
      break;
    case MsgButtons::OkCancel:
      ok = box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
      cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
      break;
    case MsgButtons::YesNo:
      yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
      box.setEscapeButton(no);
      break;
    case MsgButtons::YesNoCancel:
      yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
      cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
      break;
  }
  // Cancel, when it is shown, is Escape's button in both OkCancel and YesNoCancel.
  if (cancel) box.setEscapeButton(cancel);
  // Set always, so that Enter gives what EnterAnswer says and not what Qt
  // would guess from the buttons' roles.
  const MsgAnswer d = EnterAnswer(request);
  // Cancel maps to the cancel button. EnterAnswer returns Cancel only for boxes that show it, so a
  // default button is set for every box.
  QPushButton* focus = d == MsgAnswer::Ok ? ok : d == MsgAnswer::Yes ? yes : d == MsgAnswer::No ? no : cancel;
  if (focus) box.setDefaultButton(focus);
  FitToScreen(box, ownerOf(request.owner));
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // The non-null checks keep a null clickedButton from matching a button the box lacks.
  if (clicked == yes && yes) return MsgAnswer::Yes;
  if (clicked == no && no) return MsgAnswer::No;
  if (clicked == ok && ok) return MsgAnswer::Ok;
  // Closed without one of these buttons (Escape or the window's close): a Yes/No box answers No,
  // an Ok box answers Ok, and the rest answer Cancel.
  if (request.buttons == MsgButtons::YesNo) return MsgAnswer::No;
  if (request.buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  return MsgAnswer::Cancel;
}

std::optional<QString> QtUiBackend::input(const InputRequest& request) {
  bool ok = false;
  const QString v = QInputDialog::getText(ownerOf(request.owner), titleOr(request.title), request.prompt,
                                          request.password ? QLineEdit::Password : QLineEdit::Normal,
                                          request.defaultValue, &ok);
  // Cancel gives nullopt; an accepted empty text comes back as an empty string.
  if (!ok) return std::nullopt;
  return v;
}

FileResult QtUiBackend::file(const FileRequest& request) {
  FileResult r;
  OpenFilesDialog dlg(ownerOf(request.owner), titleOr(request.title), request.initDir, request.filter);
  // The proxy is parented to the dialog, so it goes with the dialog.
  dlg.setProxyModel(RussianFileColumns(&dlg));
  dlg.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving allows any name; opening needs existing files, and several only when the request asks
  // for multiple.
  dlg.setFileMode(request.save ? QFileDialog::AnyFile
                               : (request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
  const QStringList filters = request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  // filterIndex is 1-based. Example: "A (*.a);;B (*.b)" with index 2 selects "B (*.b)". An index
  // outside 1 to the count leaves Qt's own choice.
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dlg.selectNameFilter(filters.at(request.filterIndex - 1));
  if (!request.fileName.isEmpty()) dlg.selectFile(request.fileName);
  if (dlg.exec() != QDialog::Accepted) return r;
  r.files = dlg.selectedFiles();
  // An accepted dialog with no files counts as not accepted.
  r.accepted = !r.files.isEmpty();
  // indexOf gives -1 when the chosen filter is not among the request's (for example, no filter
  // given); that becomes 0 here and is raised to 1 below.
  r.filterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
  if (r.filterIndex < 1) r.filterIndex = 1;
  return r;
}

std::optional<QString> QtUiBackend::folder(const QString& title, const QString& startFolder) {
  // Always owned by parentWidget, and non-native so that its texts follow the program's language.
  QFileDialog dlg(Ui::parentWidget(), titleOr(title), startFolder);
  dlg.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setProxyModel(RussianFileColumns(&dlg));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  const QString d = dlg.selectedFiles().constFirst();
  if (d.isEmpty()) return std::nullopt;
  return d;
}

std::optional<QColor> QtUiBackend::color(const QColor& initial) {
  const QColor c =
      QColorDialog::getColor(initial, Ui::parentWidget(), programTitle(), QColorDialog::DontUseNativeDialog);
  // The colour dialog gives an invalid colour when it is cancelled.
  if (!c.isValid()) return std::nullopt;
  return c;
}

std::optional<QString> QtUiBackend::font(const QString& initialFamily) {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, QFont(initialFamily), Ui::parentWidget(), programTitle(),
                                       QFontDialog::DontUseNativeDialog);
  if (!ok) return std::nullopt;
  // Only the family is returned; the size and style chosen in the dialog are dropped.
  return f.family();
}

}  // namespace platform
