/*
 * Builds the constant tables behind the accessors. Each one is a function-local static list, built
 * on the first call and returned by reference, so every caller shares one copy. The working-folder
 * list takes two of its entries from the folder-name constants of the header.
 */
#include "app/module1_globals.h"

#include "platform/program_info.h"

namespace Module1 {

QString ProgramTitle() { return platform::programTitle(); }

const QStringList& sSymName() {
  // There are nine names, so the valid indexes are 0..8; index 2 is the text "2", not a symbol
  // word.
  static const QStringList names = {
      QStringLiteral("sqrt"), QStringLiteral("delta"), QStringLiteral("2"),
      QStringLiteral("rho"),  QStringLiteral("alpha"), QStringLiteral("beta"),
      QStringLiteral("sigma"), QStringLiteral("pi"),   QStringLiteral("summa")};
  return names;
}

const QStringList& sPointMark() {
  // Longer names stand before the names they contain.
  static const QStringList names = {
      QStringLiteral("окружн. зал. 1 мм"), QStringLiteral("окружн. зал. 3 мм"),
      QStringLiteral("окружн. зал."),      QStringLiteral("окружн."),
      QStringLiteral("квадрат 2 мм"),      QStringLiteral("кв.зал. 2 мм"),
      QStringLiteral("квадрат 3 мм"),      QStringLiteral("кв.зал. 3 мм"),
      QStringLiteral("точка"),             QStringLiteral("станция"),
      QStringLiteral("квадрат пол."),      QStringLiteral("треуг. вверх"),
      QStringLiteral("треуг. вниз"),       QStringLiteral("треуг. 3 мм с точкой"),
      QStringLiteral("квадр. 2 мм с точкой"), QStringLiteral("окруж. 1 мм с точкой")};
  return names;
}

const QStringList& WorkingFolders() {
  // The first and third entries are the documents-file and documents folder constants of the
  // header, so renaming those renames the created folders too.
  static const QStringList folders = {sDirReestr, QStringLiteral("Растры"), sDirDoc,
                                      QStringLiteral("Импорт"), QStringLiteral("Экспорт"),
                                      QStringLiteral("Архив")};
  return folders;
}

}  // namespace Module1
