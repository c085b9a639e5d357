#pragma once
// The program speaks Russian whatever the machine's locale: Qt's own texts
// (standard buttons, the file, colour and font dialogs, the calendar of the
// date fields) come from Qt's Russian translations, and the default locale is
// Russian. Files never use the default locale: their numbers and dates keep
// fixed formats (QLocale::c() and explicit patterns).
class QTranslator;

namespace platform {

// Makes Russian the default locale and installs Qt's Russian translation of
// its base texts (qtbase_ru.qm from Qt's translations folder). Call once, after
// the application object exists and before any window is made. Returns the
// installed translator (owned by the application), or nullptr when the
// translation is not installed; the program then runs with Qt's English texts.
QTranslator* UseRussianLanguage();

}  // namespace platform

class QAbstractProxyModel;
class QObject;

namespace platform {

// The size, type and date columns of Qt's file dialog in Russian: the dialog
// formats them by the machine's locale ("KiB", "Folder", its date format),
// which the program's default locale does not reach. Put between the dialog
// and its file system model (QFileDialog::setProxyModel).
QAbstractProxyModel* RussianFileColumns(QObject* parent);

}  // namespace platform
