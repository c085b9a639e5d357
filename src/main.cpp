#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "app/startup.h"
#include "mainwindow/form1.h"
#include "platform/russian_language.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::UseRussianLanguage();
  Form1* form = nullptr;
  Module1::Main([&form]() -> QWidget* {
    form = new Form1();
    // A document given on the command line (as the file manager's open
    // command gives it) opens in place of the default one.
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !args.at(1).trimmed().isEmpty())
      form->SetStartupDocument(QFileInfo(args.at(1).trimmed()).absoluteFilePath());
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
  });
  // The start-up document opens once the window is up, also where no window
  // manager activates it; a later activation opens nothing more.
  if (form) QTimer::singleShot(0, form, [form] { form->Form_Activate(); });
  return app.exec();
}
