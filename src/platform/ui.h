#pragma once
// Every message box, input box and file, folder, colour or font dialog of the
// program goes through this facade. The default backend shows Qt dialogs titled
// with the program title; tests install a scripted backend that answers the
// expected questions and fails on any other.
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

enum class MsgIcon { None, Exclamation, Question, Information, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
  QString text;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  QString title;  // empty: the program title
  std::optional<MsgAnswer> defaultAnswer{};  // the button that has the focus; none: the first
  QWidget* owner = nullptr;  // the window that asks; nullptr: Ui::parentWidget()
};

// The answer that Enter gives to a message: its default button, else the first.
MsgAnswer EnterAnswer(const MessageRequest& request);

struct InputRequest {
  QString prompt;
  QString defaultValue;
  QString title;  // empty: the program title
  bool password = false;  // the typed text is not shown (a password)
  QWidget* owner = nullptr;  // the window that asks; nullptr: Ui::parentWidget()
};

struct FileRequest {
  QString title;
  QString filter;         // Qt filter text, entries separated by ";;"
  int filterIndex = 1;    // 1-based, as the old dialogs counted
  QString initDir;
  QString fileName;
  bool multiple = false;  // open several files at once
  bool save = false;      // a save dialog instead of an open dialog
  QWidget* owner = nullptr;  // the window that asks; nullptr: Ui::parentWidget()
};

struct FileResult {
  bool accepted = false;
  QStringList files;      // full paths
  int filterIndex = 1;    // the filter chosen, 1-based
};

class UiBackend {
 public:
  virtual ~UiBackend() = default;
  virtual MsgAnswer message(const MessageRequest& request) = 0;
  virtual std::optional<QString> input(const InputRequest& request) = 0;
  virtual FileResult file(const FileRequest& request) = 0;
  virtual std::optional<QString> folder(const QString& title, const QString& startFolder) = 0;
  virtual std::optional<QColor> color(const QColor& initial) = 0;
  virtual std::optional<QString> font(const QString& initialFamily) = 0;
};

class Ui {
 public:
  // Installs a backend (not owned); nullptr restores the Qt dialogs.
  static void setBackend(UiBackend* backend);
  static UiBackend& backend();
  // The window the dialogs are modal over; nullptr: the active window.
  static void setParentWidget(QWidget* parent);
  // The window that owns a dialog asked without an owner: the innermost
  // AskingWindow, else the modal window in front, else the window set above,
  // else the active window.
  static QWidget* parentWidget();

  // While it lives, the dialogs asked without an owner belong to window (a
  // modal window for its run, a window around a command that asks through
  // shared code). Scopes nest; the innermost wins.
  class AskingWindow {
   public:
    explicit AskingWindow(QWidget* window);
    ~AskingWindow();
    AskingWindow(const AskingWindow&) = delete;
    AskingWindow& operator=(const AskingWindow&) = delete;

   private:
    QWidget* previous_;
  };

  static MsgAnswer message(const QString& text, MsgIcon icon = MsgIcon::None,
                           MsgButtons buttons = MsgButtons::Ok, const QString& title = QString());
  // A message of every part the request names (a default button among them).
  static MsgAnswer message(MessageRequest request);
  // Shortcuts for the conventions of the program's messages.
  static void error(const QString& text) { message(text, MsgIcon::Exclamation); }
  static void info(const QString& text) { message(text, MsgIcon::Information); }
  static MsgAnswer question(const QString& text, MsgButtons buttons = MsgButtons::YesNo) {
    return message(text, MsgIcon::Question, buttons);
  }
  static std::optional<QString> input(const QString& prompt, const QString& defaultValue = QString(),
                                      const QString& title = QString());
  // The same, owned by the window that asks (its own window when owner is a control),
  // so that the dialog stays over it and the window is in front when it closes.
  static MsgAnswer message(QWidget* owner, const QString& text, MsgIcon icon = MsgIcon::None,
                           MsgButtons buttons = MsgButtons::Ok, const QString& title = QString());
  static void error(QWidget* owner, const QString& text) { message(owner, text, MsgIcon::Exclamation); }
  static void info(QWidget* owner, const QString& text) { message(owner, text, MsgIcon::Information); }
  static MsgAnswer question(QWidget* owner, const QString& text, MsgButtons buttons = MsgButtons::YesNo) {
    return message(owner, text, MsgIcon::Question, buttons);
  }
  static std::optional<QString> input(QWidget* owner, const QString& prompt, const QString& defaultValue = QString(),
                                      const QString& title = QString());
  // An input box whose text is not shown.
  static std::optional<QString> inputPassword(const QString& prompt, const QString& title = QString());
  static FileResult file(const FileRequest& request);
  static std::optional<QString> folder(const QString& title, const QString& startFolder);
  static std::optional<QColor> color(const QColor& initial);
  static std::optional<QString> font(const QString& initialFamily);
};

// The Qt dialogs.
class QtUiBackend : public UiBackend {
 public:
  MsgAnswer message(const MessageRequest& request) override;
  std::optional<QString> input(const InputRequest& request) override;
  FileResult file(const FileRequest& request) override;
  std::optional<QString> folder(const QString& title, const QString& startFolder) override;
  std::optional<QColor> color(const QColor& initial) override;
  std::optional<QString> font(const QString& initialFamily) override;
};

}  // namespace platform
