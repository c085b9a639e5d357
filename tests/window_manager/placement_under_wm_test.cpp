// Every window that keeps its placement reopens exactly where and as large as
// it was, under a real window manager that adds a title bar and borders after
// the window is shown. The windows run in a helper program on a display of
// their own (Xvfb with openbox); the tests skip where either cannot start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Generous bounds: only a machine far too busy reaches them.
constexpr int kStartMs = 60000;
constexpr int kHelperMs = 600000;

// One X display with a window manager, for the whole suite.
class Display {
 public:
  // Starts Xvfb on a free display and openbox on it; why is set when either fails.
  bool start(QString& why) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
      why = QStringLiteral("Xvfb or openbox is not installed (packages xvfb, openbox)");
      return false;
    }
    // Xvfb picks a free display number itself and writes it to standard output.
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
    if (!server_.waitForStarted(kStartMs)) {
      why = QStringLiteral("Xvfb cannot be started: ") + server_.errorString();
      return false;
    }
    QByteArray number;
    while (!number.contains('\n') && server_.state() == QProcess::Running && server_.waitForReadyRead(kStartMs))
      number += server_.readAllStandardOutput();
    bool ok = false;
    number.trimmed().toInt(&ok);
    if (!ok) {
      why = QStringLiteral("Xvfb did not report its display: ") +
            QString::fromLocal8Bit(server_.readAllStandardError());
      return false;
    }
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    // openbox runs its start-up command once it manages the screen.
    const QString ready = dir_.filePath(QStringLiteral("openbox-ready"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("wm-config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir_.filePath(QStringLiteral("wm-cache")));
    wm_.setProcessEnvironment(env);
    wm_.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                        QStringLiteral("touch '%1'").arg(ready)});
    if (!wm_.waitForStarted(kStartMs)) {
      why = QStringLiteral("openbox cannot be started: ") + wm_.errorString();
      return false;
    }
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(ready) || wm_.state() != QProcess::Running; }, kStartMs) ||
        !QFileInfo::exists(ready)) {
      why = QStringLiteral("openbox did not start on ") + display_ + QStringLiteral(": ") +
            QString::fromLocal8Bit(wm_.readAllStandardError());
      return false;
    }
    return true;
  }

  ~Display() {
    for (QProcess* p : {&wm_, &server_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(kStartMs)) p->kill();
      p->waitForFinished(kStartMs);
    }
  }

  QString display() const { return display_; }

 private:
  QTemporaryDir dir_;
  QProcess server_;
  QProcess wm_;
  QString display_;
};

struct Opening {
  std::string shown;  // "x y width height" of the framed window, or "unframed"
  std::string kept;   // the stored placement after closing, the same way
};

std::unique_ptr<Display> display;
QString displayMissing;

class WindowsUnderWindowManager : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    display = std::make_unique<Display>();
    if (!display->start(displayMissing)) display.reset();
  }
  static void TearDownTestSuite() { display.reset(); }

  void SetUp() override {
    if (!display) GTEST_SKIP() << displayMissing.toStdString();
    ASSERT_TRUE(home_.isValid());
  }

  // Runs the helper once on the display, with this test's own settings and
  // program folder; gives its openings.
  std::vector<Opening> run(const QStringList& arguments) {
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display->display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("TRV_HOME"), home_.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    QDir().mkpath(home_.filePath(QStringLiteral("home")));
    helper.setProcessEnvironment(env);
    helper.start(QStringLiteral(WINDOW_OPENINGS), arguments);
    const bool finished = helper.waitForFinished(kHelperMs);
    if (!finished) helper.kill();
    const QByteArray told = helper.readAllStandardError();
    EXPECT_TRUE(finished && helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0)
        << arguments.join(' ').toStdString() << ": " << told.toStdString();
    std::vector<Opening> openings;
    for (const QString& line : QString::fromUtf8(helper.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
      const QString what = line.section(' ', 0, 0);
      const QString numbers = line.section(' ', 1);
      if (what == QLatin1String("shown")) openings.push_back({numbers.toStdString(), {}});
      else if (what == QLatin1String("kept") && !openings.empty()) openings.back().kept = numbers.toStdString();
    }
    // A window that got no frame is told with what the helper saw of it.
    for (const Opening& o : openings)
      if (o.shown == "unframed") ADD_FAILURE() << arguments.join(' ').toStdString() << ": " << told.toStdString();
    return openings;
  }

  QTemporaryDir home_;
};

constexpr int kOpenings = 4;
// The placement stored before the first opening: outer rectangle in pixels.
const QStringList kStored{"100", "60", "1000", "720"};
const std::string kStoredText = kStored.join(' ').toStdString();

struct Case {
  const char* window;
  bool restarts;  // one opening per start of the program (the main window)
};

// Named in ctest's list by its window, not by its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.window; }

class KeptPlacement : public WindowsUnderWindowManager, public ::testing::WithParamInterface<Case> {};

TEST_P(KeptPlacement, IsWhereAndHowLargeTheWindowReopensEveryTime) {
  const QString window = QString::fromLatin1(GetParam().window);
  std::vector<Opening> openings;
  if (GetParam().restarts) {
    openings = run(QStringList{window, "1"} + kStored);
    for (int start = 1; start < kOpenings; ++start)
      for (const Opening& o : run({window, "1"})) openings.push_back(o);
  } else {
    openings = run(QStringList{window, QString::number(kOpenings)} + kStored);
  }
  for (size_t i = 0; i < openings.size(); ++i) {
    EXPECT_EQ(openings[i].shown, kStoredText) << window.toStdString() << ", opening " << i + 1;
    EXPECT_EQ(openings[i].kept, kStoredText) << window.toStdString() << ", opening " << i + 1;
  }
  EXPECT_EQ(openings.size(), size_t(kOpenings));
}

INSTANTIATE_TEST_SUITE_P(Windows, KeptPlacement,
                         ::testing::Values(Case{"main", true}, Case{"settings", false}, Case{"record", false},
                                           Case{"classifier", false}, Case{"schema", false}),
                         [](const auto& info) { return std::string(info.param.window); });

// The XML editor keeps no placement: it opens at the same size every time.
TEST_F(WindowsUnderWindowManager, XmlEditorOpensAtTheSameSizeEveryTime) {
  const std::vector<Opening> openings = run({"xmleditor", QString::number(kOpenings)});
  ASSERT_EQ(openings.size(), size_t(kOpenings));
  EXPECT_NE(openings[0].shown, "unframed");
  for (size_t i = 1; i < openings.size(); ++i) EXPECT_EQ(openings[i].shown, openings[0].shown) << "opening " << i + 1;
}

}  // namespace
