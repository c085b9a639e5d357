// Opens one of the program's windows a number of times on a real display
// with a window manager, as a user does, and tells for each opening where
// the framed window stood and what placement it left in the settings:
//   window_openings <window> <openings> [<left> <top> <width> <height>]
// window: main, settings, record, classifier, schema, xmleditor. The four
// numbers (outer rectangle in pixels) are stored as the window's placement
// before the first opening. Output, one line per opening:
//   shown <x> <y> <width> <height>   the outer rectangle once framed
//   kept <x> <y> <width> <height>    the stored placement after closing
// "unframed" in place of the numbers: no frame came within the time allowed.
// The openings stop at the first window that stood off its placement.
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <QToolBar>
#include <cstdio>
#include <functional>
#include <optional>

#include "dialogs/frm_clsf.h"
#include "engine/dictionary_combo.h"
#include "mainwindow/commands.h"
#include "mainwindow/form1.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "recordeditor/frm_md_multi.h"
#include "xmltools/frm_editor.h"
#include "xmltools/frm_sh.h"

namespace {

using platform::SettingsStore;

// Generous: only a machine far too busy reaches it.
constexpr int kFrameWaitMs = 60000;

QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}

void tell(const QString& what, const std::optional<QRect>& r) {
  out() << what;
  if (r) out() << ' ' << r->x() << ' ' << r->y() << ' ' << r->width() << ' ' << r->height();
  else out() << " unframed";
  out() << Qt::endl;
}

// The questions of the XML tools are answered as a user opening an empty
// editor or the first schema does; any other question is told and refused.
class Answers : public platform::UiBackend {
 public:
  platform::MsgAnswer message(const platform::MessageRequest& r) override {
    if (r.text.contains(QStringLiteral("Выберите XSD-схему"))) return platform::MsgAnswer::Yes;
    if (r.text.contains(QStringLiteral("редактора электронных документов"))) return platform::MsgAnswer::No;
    std::fprintf(stderr, "unexpected question: %s\n", qPrintable(r.text));
    return platform::MsgAnswer::Cancel;
  }
  std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
  platform::FileResult file(const platform::FileRequest&) override { return {}; }
  std::optional<QString> folder(const QString&, const QString&) override { return std::nullopt; }
  std::optional<QColor> color(const QColor&) override { return std::nullopt; }
  std::optional<QString> font(const QString&) override { return std::nullopt; }
};

QString placementKey(const QString& window) {
  if (window == QLatin1String("main")) return QStringLiteral("Main");
  if (window == QLatin1String("settings") || window == QLatin1String("record")) return QStringLiteral("MainM");
  if (window == QLatin1String("classifier")) return QStringLiteral("frmClsf");
  if (window == QLatin1String("schema")) return QStringLiteral("SH");
  return {};
}

void storePlacement(const QString& key, const QRect& r) {
  auto set = [&](const char* name, int px) {
    SettingsStore::set(SettingsStore::kSettings, key + QLatin1String(name), QString::number(px * 15));
  };
  set("Left", r.x());
  set("Top", r.y());
  set("Width", r.width());
  set("Height", r.height());
  SettingsStore::set(SettingsStore::kSettings, key + QStringLiteral("State"), QStringLiteral("0"));
}

std::optional<QRect> storedPlacement(const QString& key) {
  if (key.isEmpty() || !SettingsStore::contains(SettingsStore::kSettings, key + QStringLiteral("Width")))
    return std::nullopt;
  auto px = [&](const char* name) {
    return platform::twipsToPixels(SettingsStore::get(SettingsStore::kSettings, key + QLatin1String(name)).toDouble());
  };
  return QRect(px("Left"), px("Top"), px("Width"), px("Height"));
}

// Waits until the window manager has framed the window and, when the window
// has a placement, until the frame stands where the placement says; gives
// the outer rectangle then, or nothing when no frame came.
std::optional<QRect> framed(QWidget* w, const std::optional<QRect>& expected) {
  // The native window's rectangles: what the window manager has done with it.
  auto hasFrame = [w] {
    const QWindow* h = w->windowHandle();
    if (!w->isVisible() || !h || !h->isExposed()) return false;
    const QRect inner = h->geometry(), outer = h->frameGeometry();
    return !inner.isEmpty() && outer.contains(inner) && inner.top() > outer.top();  // a title bar above
  };
  auto outer = [w] { return w->windowHandle()->frameGeometry(); };
  if (!QTest::qWaitFor(hasFrame, kFrameWaitMs)) {
    // What Qt knew of the window then, for the test's failure message.
    const QRect inner = w->geometry(), outer = w->frameGeometry();
    const QWindow* h = w->windowHandle();
    std::fprintf(stderr, "no frame: visible %d exposed %d inner %d,%d %dx%d outer %d,%d %dx%d window frame %d,%d %dx%d\n",
                 w->isVisible(), h && h->isExposed(), inner.x(), inner.y(), inner.width(), inner.height(), outer.x(),
                 outer.y(), outer.width(), outer.height(), h ? h->frameGeometry().x() : 0,
                 h ? h->frameGeometry().y() : 0, h ? h->frameGeometry().width() : 0,
                 h ? h->frameGeometry().height() : 0);
    return std::nullopt;
  }
  // A window put at the wrong place or size stays so: the wait ends at its bound.
  if (expected) (void)QTest::qWaitFor([&] { return outer() == *expected; }, kFrameWaitMs / 4);
  return outer();
}

// Runs the measure once the modal window that opens next is up.
void whenModalOpens(const std::function<void(QWidget*)>& measure) {
  QTimer::singleShot(0, [measure] {
    QWidget* modal = nullptr;
    (void)QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, kFrameWaitMs);
    if (modal) measure(modal);
  });
}

template <typename T>
T* topLevel() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 3 && args.size() != 7) {
    std::fprintf(stderr, "usage: window_openings <window> <openings> [<left> <top> <width> <height>]\n");
    return 2;
  }
  const QString window = args[1];
  const int openings = args[2].toInt();
  const QString key = placementKey(window);
  if (args.size() == 7) storePlacement(key, QRect(args[3].toInt(), args[4].toInt(), args[5].toInt(), args[6].toInt()));
  Answers answers;
  platform::Ui::setBackend(&answers);

  for (int opening = 0; opening < openings; ++opening) {
    const std::optional<QRect> expected = storedPlacement(key);
    std::optional<QRect> shown;
    auto form = std::make_unique<Form1>();
    form->show();
    if (window == QLatin1String("main")) {
      shown = framed(form.get(), expected);
    } else {
      if (!framed(form.get(), storedPlacement(QStringLiteral("Main")))) {
        tell(QStringLiteral("shown"), std::nullopt);
        return 0;
      }
      if (window == QLatin1String("settings")) {
        whenModalOpens([&](QWidget* editor) {
          shown = framed(editor, expected);
          // Closed with "Отмена" and with Esc, by turns.
          auto* e = static_cast<recordeditor::frmMDMulti*>(editor);
          if (opening % 2 == 0) e->CancelButton()->click();
          else QTest::keyClick(e->focusWidget() ? e->focusWidget() : e, Qt::Key_Escape);
        });
        form->Toolbar1()->findChild<QAction*>(QStringLiteral("keyParameters"))->trigger();
      } else if (window == QLatin1String("record")) {
        recordeditor::EditorOpenParameters p;
        p.sRVers = QStringLiteral("Clients");
        p.formname = QStringLiteral("Заказчики");
        recordeditor::frmMDMulti editor(p, form.get());
        whenModalOpens([&](QWidget* w) {
          shown = framed(w, expected);
          w->close();
        });
        editor.ShowModal();
      } else if (window == QLatin1String("classifier")) {
        const std::vector<engine::DictionaryEntry> table = {{"dUtil", "100", "Земли", ""},
                                                            {"dUtil", "110", "Пашни", ""}};
        Module1::ClassifierRequest request;
        request.caption = QStringLiteral("Найти: Категория");
        request.sDialRez = QStringLiteral("dUtil");
        request.dictionary = &table;
        whenModalOpens([&](QWidget* w) {
          shown = framed(w, expected);
          QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
        });
        frmClsf::Run(request);
      } else {
        const bool schema = window == QLatin1String("schema");
        form->RunCommand(schema ? mainwindow::Command::ShowXsd : mainwindow::Command::OpenXmlEditor);
        QPointer<QWidget> w = schema ? static_cast<QWidget*>(topLevel<FrmSH>()) : topLevel<frmEditor>();
        if (!w) {
          std::fprintf(stderr, "the window did not open\n");
          return 1;
        }
        shown = framed(w, expected);
        w->close();
        (void)QTest::qWaitFor([&] { return w.isNull(); }, kFrameWaitMs);  // deleted on close
      }
    }
    tell(QStringLiteral("shown"), shown);
    form->close();
    form.reset();
    if (!key.isEmpty()) tell(QStringLiteral("kept"), storedPlacement(key));
    // A window off its placement has had the whole wait; the next would too.
    if (!shown || (expected && shown != expected)) break;
  }
  return 0;
}
