#include <QApplication>
#include <QTimer>

#include "app/startup.h"
#include "mainwindow/document_paths.h"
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
    form->SetStartupDocument(mainwindow::CommandLineDocument(QApplication::arguments()));
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
  });
  // The start-up document opens once the window is up, also where no window
  // manager activates it; a later activation opens nothing more.
  if (form) QTimer::singleShot(0, form, [form] { form->Form_Activate(); });
  return app.exec();
}
