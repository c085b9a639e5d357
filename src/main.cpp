#include <QApplication>

#include "app/startup.h"
#include "mainwindow/form1.h"
#include "platform/russian_language.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::UseRussianLanguage();
  Form1* form = nullptr;
  Module1::Main([&form]() -> QWidget* {
    form = new Form1();
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
  });
  return app.exec();
}
