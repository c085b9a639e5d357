/*
 * Builds the main window's HostProfile as plain data: its section list, its field, column and
 * dictionary texts read from compiled Qt resources, its cell mappings, its layout file name, its
 * auto-save key and the editor kinds it shows in text and date boxes. MainWindowProfile assembles
 * everything from MainWindowSections and LoadDescriptorResource. Each resource read first
 * registers the tables resource through initTablesResource, so the order of reads does not matter.
 */
#include "engine/host_profile.h"

#include <QFile>

#include "app/module1_globals.h"

// The compiled tables live in a static library; their resource must be
// registered by name before the first read.
static void initTablesResource() {
  // The static local's initializer runs only on the first call, so Q_INIT_RESOURCE registers the
  // resource once however many tables are read afterwards.
  static const bool done = [] {
    Q_INIT_RESOURCE(tables);
    return true;
  }();
  (void)done;
}

namespace engine {

// Sets only these five members; any other member of SectionDescriptor keeps its default.
SectionDescriptor section(const QString& key, const QString& caption, const QString& tabCaption, bool mandatory,
                          bool several) {
  SectionDescriptor d;
  d.sRazd = key;
  d.sRazdC = caption;
  d.sRazdT = tabCaption;
  d.bRazdObyaz = mandatory;
  d.bRazdMnog = several;
  return d;
}

// The position in this vector is the section index, so adding or reordering entries renumbers
// every later section.
std::vector<SectionDescriptor> MainWindowSections() {
  // key, long caption, tab caption, mandatory, several instances
  return {
      section(QStringLiteral("Титульный"), QStringLiteral("Титульный лист"), QStringLiteral("Титульный"), true, false),
      section(QStringLiteral("Настройки"), QStringLiteral("Настройки"), QStringLiteral("Настройки"), true, false),
      section(QStringLiteral("Район"), QStringLiteral("Кадастровый район"), QStringLiteral("Район"), false, true),
      section(QStringLiteral("Квартал"), QStringLiteral("Кадастровый квартал"), QStringLiteral("Квартал"), false, true),
      section(QStringLiteral("Информация"), QStringLiteral("Общая информация"), QStringLiteral("Информация"), true, false),
      section(QStringLiteral("Параметры"), QStringLiteral("Параметры создания XML файла по схеме FD_GKO.xsd"),
       QStringLiteral("Параметры"), true, false),
      section(QStringLiteral("Объекты"), QStringLiteral("Группы объектов"), QStringLiteral("Объекты"), true, false),
      section(QStringLiteral("Факторы"), QStringLiteral("Ценообразующие факторы"), QStringLiteral("Факторы"), true, true),
      section(QStringLiteral("Статистическая"), QStringLiteral("Статистическая оценка группы объектов"),
       QStringLiteral("Статистическая"), false, true),
      section(QStringLiteral("Установление"), QStringLiteral("Установление стоимости объектов недвижимости"),
       QStringLiteral("Установление"), false, true),
      section(QStringLiteral("Индивидуальная"), QStringLiteral("Индивидуальная оценка объектов недвижимости"),
       QStringLiteral("Индивидуальная"), false, false),
      section(QStringLiteral("Иное"), QStringLiteral("Иное определение стоимости"), QStringLiteral("Иное"), false, true),
      section(QStringLiteral("Отчет"), QStringLiteral("Индивидуальная оценка объектов недвижимости - вариант II"),
       QStringLiteral("Индивидуальная - вариант II"), false, true),
  };
}

QString LoadDescriptorResource(const QString& resourcePath) {
  initTablesResource();
  QFile f(resourcePath);
  // A missing or unreadable resource gives an empty text rather than an error, so the build sees a
  // table with no rows.
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

HostProfile MainWindowProfile() {
  HostProfile p;
  p.sections = MainWindowSections();
  p.fieldText = LoadDescriptorResource(QStringLiteral(":/tables/fields.txt"));
  p.columnText = LoadDescriptorResource(QStringLiteral(":/tables/columns.txt"));
  p.dictionaryText = LoadDescriptorResource(QStringLiteral(":/tables/dictionaries.txt"));
  p.fieldCells = FieldCells::MainWindow();
  p.columnCells = ColumnCells::MainWindow();
  // False keeps every field and column row whatever its section key.
  p.keepListedSectionsOnly = false;
  // Lower-casing sExt makes the name independent of how sExt is cased.
  p.layoutFileName = QStringLiteral("ini") + Module1::sExt.toLower() + QStringLiteral(".txt");
  p.autoSaveFieldKey = QStringLiteral("МПАвтоФайл");
  // passwordKinds, hiddenValueKinds and chooserKinds stay empty, and comboCodeFilter stays empty,
  // so dictionary combos list every entry.
  p.textKinds = {QStringLiteral("Текст"),  QStringLiteral("ТекстДата"), QStringLiteral("Обзор"),
                 QStringLiteral("Шрифт"),  QStringLiteral("Цвет"),      QStringLiteral("Исправить"),
                 QStringLiteral("ИсправитьОКАТО"), QStringLiteral("ТекстН")};
  p.dateKinds = {QStringLiteral("Дата"), QStringLiteral("Время")};
  return p;
}

}  // namespace engine
