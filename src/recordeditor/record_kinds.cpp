/*
 * Maps a record kind name to the engine section its page is built from, and folds alias kinds into
 * base kinds. FindRecordKind searches a fixed table of 21 kinds, and SettingsSection covers the
 * one settings record; both make their descriptor through the same local helper. FoldEarly and
 * FoldLate are two separate folding stages, each matching exact names only, and IsPlainKind tells
 * apart the four kinds that are handled specially.
 */
#include "recordeditor/record_kinds.h"

#include <QStringList>
#include <array>

#include "engine/host_profile.h"

namespace recordeditor {
namespace {

// One catalogue entry: key is matched without regard to case, and its stored spelling is what
// FindRecordKind hands back.
struct Kind {
  const char* key;
  const char* caption;     // long caption: frame caption and tab tooltip
  const char* tabCaption;  // tab caption
};

// Every nested kind is one mandatory section of a single copy.
constexpr std::array<Kind, 21> kKinds = {{
    {"Declarant", "Сведения о заявителе", "Заявитель"},
    {"Declarant03", "Сведения о заявителе", "Заявитель"},
    {"DeclarantD", "Сведения о представителе заявителя", "Представитель"},
    {"Requests_GZK_Realty", "Запрос сведений о кадастровой стоимости", "Запрос"},
    {"StatementGKN", "Заявление о кадастровом учете", "Заявление"},
    {"Document", "Реквизиты документа", "Документ"},
    {"DocumentOwner", "Реквизиты документа о правах", "Документ"},
    {"DocumentD", "Реквизиты документа о полномочиях", "Документ"},
    {"DocumentD03", "Реквизиты документа о полномочиях", "Документ"},
    {"DocumentP", "Реквизиты документа-основания", "Документ"},
    {"DocumentSimple", "Реквизиты документа", "Документ"},
    {"DocumentAct", "Реквизиты акта", "Документ"},
    {"pDocument", "Реквизиты документа", "Документ"},
    {"Documents", "Перечень документов", "Документы"},
    {"Applied_Document", "Описание приложенного документа", "Документ"},
    {"Applied_DocumentD", "Описание приложенного документа", "Документ"},
    {"Clients", "Сведения о заказчиках", "Заказчики"},
    {"PositionInObject", "Местоположение в объекте недвижимости", "Местоположение"},
    {"Position", "Расположение в пределах этажа", "Расположение"},
    {"GroupSnils", "Идентифицирующие сведения", "Сведения"},
    {"AppliedDocument", "Описание документа", "Документ"},
}};

// Shared by the catalogue kinds and the settings section, so every section made in this file
// carries the same two flags, true and false.
engine::SectionDescriptor section(const QString& key, const QString& caption, const QString& tabCaption) {
  return engine::section(key, caption, tabCaption, true, false);
}

}  // namespace

// A linear search with both sides lower-cased: "documentd" finds the entry "DocumentD", and the
// section returned keeps the catalogue's spelling "DocumentD".
std::optional<engine::SectionDescriptor> FindRecordKind(const QString& kind) {
  const QString wanted = kind.toLower();
  for (const Kind& k : kKinds) {
    const QString key = QString::fromUtf8(k.key);
    if (key.toLower() == wanted)
      return section(key, QString::fromUtf8(k.caption), QString::fromUtf8(k.tabCaption));
  }
  return std::nullopt;
}

// The settings kind uses its one name as key, caption and tab caption alike.
engine::SectionDescriptor SettingsSection() { return section(kSettingsKind, kSettingsKind, kSettingsKind); }

int RecordKindCount() { return static_cast<int>(kKinds.size()); }

// Case-sensitive, unlike FindRecordKind: "DocumentD" folds to "Document", but "documentd" comes
// back unchanged. "pDocument" is not in this list and folds only in FoldLate.
QString FoldEarly(const QString& kind) {
  static const QStringList documents = {QStringLiteral("DocumentOwner"), QStringLiteral("DocumentD"),
                                        QStringLiteral("DocumentD03"),   QStringLiteral("DocumentP"),
                                        QStringLiteral("DocumentSimple"), QStringLiteral("DocumentAct")};
  if (kind == QStringLiteral("Applied_DocumentD")) return QStringLiteral("Applied_Document");
  if (documents.contains(kind)) return QStringLiteral("Document");
  if (kind == QStringLiteral("Declarant03")) return QStringLiteral("Declarant");
  return kind;
}

QString FoldLate(const QString& kind) {
  return kind == QStringLiteral("pDocument") ? QStringLiteral("Document") : kind;
}

// Also case-sensitive: any kind other than these four exact names, including an unknown or empty
// one, counts as plain.
bool IsPlainKind(const QString& kind) {
  static const QStringList special = {QStringLiteral("Declarant"), QStringLiteral("DeclarantD"),
                                      QStringLiteral("Requests_GZK_Realty"), QStringLiteral("StatementGKN")};
  return !special.contains(kind);
}

}  // namespace recordeditor
