/*
 * Turns a libxml2 error record into a Russian message. A table maps each known error code to a
 * text with placeholders for the error's names and number, plus a plain text for when those are
 * missing. Invalid characters get their own wording. Codes not in the table fall back to a generic
 * message carrying the code and libxml2's own text.
 */
#include "xmltools/parse_messages.h"

#include <libxml/xmlerror.h>

namespace xmltools {
namespace {

// %1 the first name libxml2 gives (an element, an attribute, an entity,
// an encoding), %2 its first number (mostly a line), %3 the second name.
// `bare` stands when libxml2 gives no name.
struct Translation {
  // Only the first row with a given code is used.
  int code;
  // Null when only the plain text exists.
  const char* named;
  // Null when the named text has no placeholders and serves as it is.
  const char* bare;
};

// Searched in order on each call; several codes share the same wording.
const Translation kTranslations[] = {
    {XML_ERR_INTERNAL_ERROR, "внутренняя ошибка разбора XML", nullptr},
    {XML_ERR_NO_MEMORY, "не хватает памяти для разбора документа", nullptr},
    {XML_ERR_DOCUMENT_EMPTY, "документ пуст", nullptr},
    {XML_ERR_DOCUMENT_END, "после конца корневого элемента стоит лишний текст", nullptr},
    {XML_ERR_INVALID_HEX_CHARREF, "неверная шестнадцатеричная ссылка на символ", nullptr},
    {XML_ERR_INVALID_DEC_CHARREF, "неверная десятичная ссылка на символ", nullptr},
    {XML_ERR_INVALID_CHARREF, "ссылка на недопустимый символ", nullptr},
    {XML_ERR_INVALID_CHAR, nullptr, "недопустимый символ"},
    {XML_ERR_CHARREF_AT_EOF, "документ оборвался внутри ссылки на символ", nullptr},
    {XML_ERR_ENTITYREF_SEMICOL_MISSING, "после ссылки на сущность нет «;» (знак «&» записывается как &amp;)", nullptr},
    {XML_ERR_UNDECLARED_ENTITY, "сущность «%1» не объявлена", "сущность не объявлена"},
    {XML_WAR_UNDECLARED_ENTITY, "сущность «%1» не объявлена", "сущность не объявлена"},
    {XML_ERR_UNKNOWN_ENCODING, "неизвестная кодировка «%1»", "неизвестная кодировка"},
    {XML_ERR_UNSUPPORTED_ENCODING, "кодировка «%1» не поддерживается", "кодировка не поддерживается"},
    {XML_ERR_STRING_NOT_STARTED, "значение должно начинаться с кавычки", nullptr},
    {XML_ERR_STRING_NOT_CLOSED, "значение не закрыто кавычкой", nullptr},
    {XML_ERR_ENTITY_NOT_FINISHED, "ссылка на сущность не закончена", nullptr},
    {XML_ERR_LT_IN_ATTRIBUTE, "знак «<» в значении атрибута недопустим (записывается как &lt;)", nullptr},
    {XML_ERR_ATTRIBUTE_NOT_STARTED, "значение атрибута должно стоять в кавычках", nullptr},
    {XML_ERR_ATTRIBUTE_NOT_FINISHED, "значение атрибута «%1» не закрыто кавычкой", "значение атрибута не закрыто кавычкой"},
    {XML_ERR_ATTRIBUTE_WITHOUT_VALUE, "у атрибута «%1» нет значения", "у атрибута нет значения"},
    {XML_ERR_ATTRIBUTE_REDEFINED, "атрибут «%1» указан дважды", "атрибут указан дважды"},
    {XML_ERR_COMMENT_NOT_FINISHED, "комментарий не закрыт (нет «-->»)", nullptr},
    {XML_ERR_PI_NOT_STARTED, "неверная инструкция обработки", nullptr},
    {XML_ERR_PI_NOT_FINISHED, "инструкция обработки не закрыта (нет «?>»)", nullptr},
    {XML_ERR_XMLDECL_NOT_FINISHED, "объявление XML не закрыто (нет «?>»)", nullptr},
    {XML_ERR_DOCTYPE_NOT_FINISHED, "объявление DOCTYPE не закончено", nullptr},
    {XML_ERR_MISPLACED_CDATA_END, "сочетание «]]>» в тексте недопустимо", nullptr},
    {XML_ERR_CDATA_NOT_FINISHED, "раздел CDATA не закрыт (нет «]]>»)", nullptr},
    {XML_ERR_RESERVED_XML_NAME, "объявление XML допускается только в самом начале документа", nullptr},
    {XML_ERR_SPACE_REQUIRED, "здесь нужен пробел", nullptr},
    {XML_ERR_NAME_REQUIRED, "ожидается имя элемента, атрибута или сущности", nullptr},
    {XML_ERR_PCDATA_REQUIRED, "ожидается текст", nullptr},
    {XML_ERR_LT_REQUIRED, "ожидается открывающий тег: нет знака «<»", nullptr},
    {XML_ERR_GT_REQUIRED, "не найден конец открывающего тега «%1» из строки %2", "ожидается знак «>»"},
    {XML_ERR_LTSLASH_REQUIRED, "ожидается закрывающий тег «</»", nullptr},
    {XML_ERR_EQUAL_REQUIRED, "после имени атрибута ожидается знак «=»", nullptr},
    {XML_ERR_TAG_NAME_MISMATCH, "открывающий тег «%1» из строки %2 закрыт тегом «%3»",
     "открывающий и закрывающий теги не совпадают"},
    {XML_ERR_TAG_NOT_FINISHED, "документ оборвался внутри элемента «%1», открытого в строке %2",
     "документ оборвался внутри элемента"},
    {XML_ERR_STANDALONE_VALUE, "значение standalone должно быть 'yes' или 'no'", nullptr},
    {XML_ERR_ENCODING_NAME, "неверное имя кодировки", nullptr},
    {XML_ERR_HYPHEN_IN_COMMENT, "два дефиса подряд внутри комментария", nullptr},
    {XML_ERR_INVALID_ENCODING, "текст не соответствует кодировке документа", nullptr},
    {XML_ERR_NOT_WELL_BALANCED, "элементы вложены неправильно", nullptr},
    {XML_ERR_EXTRA_CONTENT, "после конца корневого элемента стоит лишний текст", nullptr},
    {XML_ERR_ENTITY_LOOP, "сущности ссылаются друг на друга по кругу", nullptr},
    {XML_ERR_VERSION_MISSING, "в объявлении XML нет версии", nullptr},
    {XML_ERR_UNKNOWN_VERSION, "версия XML «%1» не поддерживается", "версия XML не поддерживается"},
    {XML_ERR_NAME_TOO_LONG, "слишком длинное имя", nullptr},
    {XML_NS_ERR_UNDEFINED_NAMESPACE, "префикс пространства имен «%1» у «%3» не объявлен",
     "префикс пространства имен не объявлен"},
    {XML_NS_ERR_QNAME, "неверное имя с префиксом пространства имен", nullptr},
    {XML_NS_ERR_ATTRIBUTE_REDEFINED, "атрибут «%1» указан дважды", "атрибут указан дважды"},
};

// Accepts null and trims surrounding whitespace, such as the line break libxml2's messages carry.
QString fromLibxml(const char* s) { return s ? QString::fromUtf8(s).trimmed() : QString(); }

QString invalidChar(const _xmlError& e) {
  // A positive int1 is taken as the character's code and shown in decimal.
  if (e.int1 > 0) return QStringLiteral("недопустимый символ с кодом %1").arg(e.int1);
  // The one message of this code that is about the bytes, not a character.
  if (fromLibxml(e.message).contains(QLatin1String("UTF-8")))
    return QStringLiteral("текст не в кодировке UTF-8: укажите кодировку документа");
  return QStringLiteral("недопустимый символ");
}

}  // namespace

QString RussianParseMessage(const _xmlError& error) {
  // Invalid characters are settled before the table, so the table's row for that code is never
  // reached.
  if (error.code == XML_ERR_INVALID_CHAR) return invalidChar(error);
  const QString name = fromLibxml(error.str1);
  for (const Translation& t : kTranslations) {
    if (t.code != error.code) continue;
    // The named text only with every piece it names.
    const QByteArray pattern(t.named ? t.named : "");
    // A piece counts as present when the name is not empty, the number is positive or the second
    // name is not empty; a tag mismatch with int1 0 lacks its line for %2 and so falls back to the
    // plain text.
    const bool named = t.named && (!pattern.contains("%1") || !name.isEmpty()) &&
                       (!pattern.contains("%2") || error.int1 > 0) &&
                       (!pattern.contains("%3") || !fromLibxml(error.str2).isEmpty());
    // When any placeholder cannot be filled, the plain text is used, or the named text when there
    // is none.
    if (!named) return QString::fromUtf8(t.bare ? t.bare : t.named);
    QString text = QString::fromUtf8(t.named);
    text.replace(QLatin1String("%1"), name);
    text.replace(QLatin1String("%2"), QString::number(error.int1));
    text.replace(QLatin1String("%3"), fromLibxml(error.str2));
    return text;
  }
  // Codes outside the table keep libxml2's own text after the code, when there is any.
  const QString own = fromLibxml(error.message);
  return QStringLiteral("ошибка записи XML (код %1)").arg(error.code) +
         (own.isEmpty() ? QString() : QStringLiteral(": ") + own);
}

}  // namespace xmltools
