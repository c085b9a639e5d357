/*
 * Checks one element of a record form before it is saved and writes every problem it finds as a
 * line of the save protocol through WriteSaveFinding. ValidateRecord finds the field descriptor of
 * element n and, when the field's section is known, sets the shared tab caption Module1::sRazdProt
 * that every message quotes. It then hands tables to validateTable, or runs a series of
 * independent checks on the field's cleaned value. The checks do not stop at the first finding, so
 * one field can add several lines to the protocol.
 */
#include "recordeditor/record_validation.h"

#include "app/attachment_files.h"
#include "app/cadastral_number.h"
#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "app/protocol.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "recordeditor/record_fragments.h"
#include "recordeditor/record_values.h"

namespace recordeditor {
namespace {

// Wraps the text in double quotes, e.g. Фото becomes "Фото".
QString q(const QString& t) { return u'"' + t + u'"'; }

// Reads Module1::sRazdProt when it is called, so the caption must already be set before a message
// is built.
QString tableHead(const QString& caption) {
  return QStringLiteral("Некорректно заполнена таблица ") + q(caption) + QStringLiteral(" на вкладке ") +
         q(Module1::sRazdProt);
}
QString fieldHead(const QString& what, const QString& caption) {
  return what + q(caption) + QStringLiteral(" на вкладке ") + q(Module1::sRazdProt);
}

// Swaps commas for dots, takes the leading number, formats and rounds it, then compares the result
// with the untouched input. Text that holds anything besides that number in its normalized form
// fails.
bool isWholeNumber(const QString& v) {
  const QString dotted = QString(v).replace(u',', u'.');
  const QString shortest = Module1::RoundNumberText(Module1::NumberText(Module1::LeadingNumber(dotted)));
  return v == shortest;
}

// The value of a field of the section's first copy, by its id.
QString firstCopyValue(engine::FormEngine& e, const QString& id) {
  // A negative row means the id is not on the form; the result is then empty and counts as
  // unfilled.
  const int row = e.НомерЗакладки(id);
  return row < 0 ? QString() : ElementValue(e, row);
}

// Maps a fragment field's classifier id to the root element its XML must have. All the document
// variants share "Document", and unknown ids map to themselves.
QString expectedRoot(const QString& kind) {
  static const QStringList documents{"Document", "DocumentD", "pDocument", "DocumentD03", "DocumentP", "DocumentSimple"};
  if (documents.contains(kind)) return QStringLiteral("Document");
  if (kind == QStringLiteral("Адрес")) return QStringLiteral("Location");
  if (kind == QStringLiteral("Адрес05")) return QStringLiteral("Address");
  return kind;
}

// Applies the empty-table rules first and returns early when the table is empty. Otherwise each
// row that is not blank is checked cell by cell against the column descriptors, starting at the
// table's first descriptor.
void validateTable(engine::FormEngine& e, int n, const engine::FieldDescriptor& f) {
  auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue));
  // Elements that are not grids get no table checks.
  if (!grid) return;
  const QString head = QStringLiteral("Не заполнена обязательная таблица ") + q(f.sC) + QStringLiteral(" на вкладке ") +
                       q(Module1::sRazdProt);
  if (Module1::IsGridEmptyOrDash(grid)) {
    // The "no floors" checkbox stores "1" when it is ticked.
    const bool noFloors = firstCopyValue(e, QStringLiteral("PositionInObject/XMLTextNode")) == QStringLiteral("1");
    if (f.sXMLO == QStringLiteral("1")) WriteSaveFinding(head);
    // A table can get the generic required-table line and also one of the floor-specific lines
    // below, so two findings are possible.
    if (f.sI == QStringLiteral("PositionInObject/Position/Plans") && noFloors)
      WriteSaveFinding(head + QStringLiteral(". Данная таблица является обязательной для заполнения в случае "
                                             "расположения в пределах объекта недвижимости, не имеющего этажи. При "
                                             "необходимости снимите галочку \"Объект недвижимости не имеет этажи\""));
    // The Levels rule applies only when the floors checkbox exists on the form, because an absent
    // checkbox also reads as "not ticked".
    if (f.sI == QStringLiteral("PositionInObject/Levels") && !noFloors &&
        e.НомерЗакладки(QStringLiteral("PositionInObject/XMLTextNode")) >= 0)
      WriteSaveFinding(head + QStringLiteral(". Данная таблица является обязательной для заполнения в случае "
                                             "расположения в пределах объекта недвижимости, имеющего этажность. При "
                                             "необходимости установите галочку \"Объект недвижимости не имеет этажи\""));
    return;
  }
  // Grid column c maps to descriptor first + c - 1. For example, with first = 40, column 3 uses
  // columns[42]. Row 0 and column 0 are never read.
  const std::optional<int> first = e.НомерНачальныйТаблицы(f.sI, true);
  if (!first) return;
  // A disabled grid skips the content checks, but the country rule below still runs.
  const bool enabled = grid->isEnabled();
  for (int r = 1; r < grid->Rows(); ++r) {
    if (Module1::IsGridRowEmptyOrDash(grid, r, false, false, 90)) continue;
    for (int c = 1; c < grid->Cols(); ++c) {
      const size_t d = static_cast<size_t>(*first + c - 1);
      // Grid columns beyond the descriptor list are not checked.
      if (d >= e.columns.size()) break;
      const engine::ColumnDescriptor& col = e.columns[d];
      QString v = grid->TextMatrix(r, c);
      // Classifier columns keep their raw text so that it can match the classifier entries.
      if (col.idCST.isEmpty()) v = Module1::CleanCellText(v, false);
      if (v == QStringLiteral("-")) v.clear();
      const QString cell = tableHead(f.sC) + QStringLiteral(". В строке ") + QString::number(r);
      // Kind 10 drives the list and file checks below, and kind 30 drives the date check.
      const int kind = col.ICm.trimmed().toInt();
      if (enabled) {
        if (col.sXMLOT == QStringLiteral("1") && v.isEmpty())
          WriteSaveFinding(cell + QStringLiteral(" не заполнено обязательное поле ") + q(col.sCt));
        bool ok = false;
        // The length limit applies only when kolSimvT parses as a number.
        const int max = col.kolSimvT.toInt(&ok);
        if (ok && !col.kolSimvT.isEmpty() && v.size() > max)
          WriteSaveFinding(cell + QStringLiteral(" в поле ") + q(col.sCt) +
                           QStringLiteral(" количество символов должно быть не более ") + col.kolSimvT);
        // An empty classifier lookup means the value is not in the list. Columns whose id contains
        // dVibrat are file pickers and are checked separately.
        if (kind == 10 && !col.idCST.isEmpty() && !col.idCST.contains(QStringLiteral("dVibrat")) && !v.isEmpty() &&
            НайтиВКлассификаторе(e, v, col.idCST).isEmpty())
          WriteSaveFinding(cell + QStringLiteral(" в поле ") + q(col.sCt) +
                           QStringLiteral(" введенное значение не соответствует ни одному из списка. Выберите значение "
                                          "из списка"));
        if (kind == 10 && col.idCST.contains(QStringLiteral("dVibrat")) && col.idCST != QStringLiteral("dVibrat") &&
            !v.isEmpty()) {
          // The part of the id after removing dVibrat picks the format. For example, "dVibratJPG"
          // gives "jpg", which passes 5; anything else passes 1 and the message says pdf.
          const bool jpg = QString(col.idCST).remove(QStringLiteral("dVibrat")).toLower() == QStringLiteral("jpg");
          // The message names the format the column asks for.
          if (!Module1::IsAllowedAttachmentExt(v, jpg ? 5 : 1))
            WriteSaveFinding(cell + QStringLiteral(" в поле ") + q(col.sCt) +
                             QStringLiteral(" значение не соответствует XML-схеме, так как необходимо прикладывать "
                                            "файлы планов в формате ") +
                             (jpg ? QStringLiteral("jpg") : QStringLiteral("pdf")));
        }
        // An empty result from FormatXmlDate means the text is not a valid date.
        if (kind == 30 && !v.isEmpty() && Module1::FormatXmlDate(v).isEmpty())
          WriteSaveFinding(cell + QStringLiteral(" в поле ") + q(col.sCt) +
                           QStringLiteral(" введенное значение не соответствует формату даты \"ДД.ММ.ГГГГ\""));
        // Uses the column's cadastral format number and reports the row r and table caption.
        if (!col.sFCadNT.isEmpty() && !v.isEmpty())
          Module1::CheckCadastralNumber(v, col.sFCadNT.toInt(), col.sCt, r, f.sC, true, true, false);
      }
      // Looks up the row's first cell in the first column's classifier. Code "4" makes the country
      // required, and any other code forbids it.
      if (col.sIt == QStringLiteral("Clients/Organization/Country")) {
        const QString k = НайтиВКлассификаторе(e, grid->TextMatrix(r, 1), e.columns[static_cast<size_t>(*first)].idCST);
        if (k == QStringLiteral("4") && v.isEmpty())
          WriteSaveFinding(cell + QStringLiteral(" не заполнено обязательное поле ") + q(col.sCt) +
                           QStringLiteral(", страна указывается обязательно для иностранных организаций"));
        if (k != QStringLiteral("4") && !v.isEmpty())
          WriteSaveFinding(cell + QStringLiteral(" заполнено поле ") + q(col.sCt) +
                           QStringLiteral(", при этом организация не является иностранной"));
      }
    }
  }
}

}  // namespace

// A warning passes -1 and an error passes 0 in that argument of WriteProtocol.
void WriteSaveFinding(const QString& message, bool warning) {
  Module1::WriteProtocol(false, message, Module1::kMessageFreeText, warning ? -1 : 0, false, false, QString(), false,
                         true, false, -1, Module1::kProtocolFromFlags);
}

// Checks only the layout: for "123-456-789 01", positions 3 and 7 must be hyphens, position 11 a
// space, and the rest digits. No checksum is computed.
bool IsSnilsValid(const QString& t) {
  if (t.size() != 14) return false;
  for (int i = 0; i < 14; ++i) {
    const QChar c = t.at(i);
    if (i == 3 || i == 7) {
      if (c != u'-') return false;
    } else if (i == 11) {
      if (c != u' ') return false;
    } else if (c < u'0' || c > u'9') {
      return false;
    }
  }
  return true;
}

void ValidateRecord(engine::FormEngine& e, int n, const ValidationContext& ctx) {
  // Elements whose row falls outside the field descriptors produce no findings.
  const int row = engine::ElementRow(n);
  if (row < 0 || row >= static_cast<int>(e.fields.size())) return;
  const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
  // This must run before any message is built, because fieldHead and tableHead quote this caption.
  if (e.НомерРаздела(f.sR) >= 0) Module1::sRazdProt = TabCaptionOf(e, n);
  if (f.sE == QStringLiteral("Таблица")) {
    validateTable(e, n, f);
    return;
  }
  QString v = ElementValue(e, n);
  // Browse fields, correction fields and classifier-backed fields keep their raw text; only the
  // others are cleaned.
  const bool raw = f.sE == QStringLiteral("Обзор") || f.sE == QStringLiteral("Исправить") || !f.idCS.isEmpty();
  if (!raw) v = Module1::CleanCellText(v, false);
  if (v == QStringLiteral("-")) v.clear();
  const QString bad = QStringLiteral("Некорректно заполнено поле ");

  if (f.sXMLO == QStringLiteral("1") && v.isEmpty()) {
    const QString missing = fieldHead(QStringLiteral("Не заполнено обязательное поле "), f.sC);
    const bool agent = f.sI.contains(QStringLiteral("Agent"));
    if (ctx.recordKind == QStringLiteral("Declarant") || ctx.recordKind == QStringLiteral("DeclarantD")) {
      // For declarant records, agent fields are not required while no agent field is filled.
      if (!(ctx.agentEmpty && agent))
        WriteSaveFinding(agent ? missing + QStringLiteral(". Если вносятся сведения о представителе организации, данное "
                                                          "поле обязательно заполняется")
                               : missing);
    } else if (f.sI == QStringLiteral("Document/BoundToGKN/DocI3:AppliedFile/@Kind") ||
               f.sI == QStringLiteral("Document/BoundToGKN/DocI3:AppliedFile/@Name")) {
      // The attached file's kind and name are required unless the map-plan choice resolves to
      // classifier code "2".
      const QString choice =
          firstCopyValue(e, QStringLiteral("Document/MapPlan/XMLTextNode&Document/BoundToGKN/XMLTextNode"));
      if (НайтиВКлассификаторе(e, choice, QStringLiteral("dXML")) != QStringLiteral("2")) WriteSaveFinding(missing);
    } else {
      WriteSaveFinding(missing);
    }
  }
  // An sOkr of "-2" marks a field that accepts only whole numbers.
  if (f.sOkr == QStringLiteral("-2") && !v.isEmpty() && !isWholeNumber(v))
    WriteSaveFinding(fieldHead(QStringLiteral("Некорректно заполнено обязательное поле "), f.sC) +
                     QStringLiteral(". Введите целое число"));
  if (!f.kolSimv.isEmpty() && !v.isEmpty()) {
    bool ok = false;
    // A trailing "=" demands an exact length: "12=" means exactly 12 characters. A plain number is
    // a maximum.
    if (f.kolSimv.endsWith(u'=')) {
      const int exact = f.kolSimv.chopped(1).toInt(&ok);
      if (ok && v.size() != exact)
        WriteSaveFinding(fieldHead(bad, f.sC) + QStringLiteral(". Количество символов в строке должно быть равно ") +
                         QString::number(exact));
    } else {
      const int max = f.kolSimv.toInt(&ok);
      if (ok && v.size() > max)
        WriteSaveFinding(fieldHead(bad, f.sC) + QStringLiteral(". Количество символов в строке должно быть не более ") +
                         f.kolSimv);
    }
  }
  if (f.sE == QStringLiteral("Комбо") && !f.idCS.isEmpty() && !v.isEmpty()) {
    // When the value is found in the list but its code does not start with the editor's document
    // filter, only a warning is written.
    const QString code = НайтиВКлассификаторе(e, v, f.idCS);
    if (code.isEmpty())
      WriteSaveFinding(fieldHead(bad, f.sC) +
                       QStringLiteral(". Введенное значение не соответствует ни одному из списка. Выберите значение из "
                                      "списка"));
    else if (!ctx.filtrDoc.isEmpty() && f.idCS.contains(QStringLiteral("dAllDocuments")) &&
             !code.startsWith(ctx.filtrDoc))
      WriteSaveFinding(fieldHead(QStringLiteral("Возможно, некорректно заполнено поле "), f.sC) +
                           QStringLiteral(". Введенное значение не соответствует рекомендациям, указанным в Описании к "
                                          "XML-схеме. Выберите значение из списка"),
                       true);
  }
  if (f.sE == QStringLiteral("ТекстДата") && !v.isEmpty() && Module1::FormatXmlDate(v).isEmpty())
    WriteSaveFinding(fieldHead(bad, f.sC) +
                     QStringLiteral(". Введенное значение не соответствует формату даты \"ДД.ММ.ГГГГ\""));
  // OKATO and OKTMO values must consist of digits only. An empty value skips this check.
  if ((f.sI == QStringLiteral("МПОКАТОПакет") || f.sI == QStringLiteral("МПОКТМОПакет")) && !v.isEmpty()) {
    bool digits = true;
    for (const QChar c : v) digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
      WriteSaveFinding(fieldHead(bad, f.sC) + QStringLiteral(". Введенное значение содержит символы, отличные от цифр"));
  }
  if (!f.sFCadN.isEmpty() && !v.isEmpty())
    Module1::CheckCadastralNumber(v, f.sFCadN.toInt(), f.sC, -1, QString(), true, true, false);
  if (f.sE == QStringLiteral("Исправить") && !v.isEmpty() && !f.idCS.isEmpty()) {
    // The fragment must parse and its root must match expectedRoot. For example, with idCS
    // "DocumentD", the root must be "Document".
    const std::optional<platform::xml::Document> doc = ParseFragment(v, true);
    if (!doc || doc->root().name() != expectedRoot(f.idCS))
      WriteSaveFinding(fieldHead(bad, f.sC) +
                       QStringLiteral(". Нарушена структура поля. Нажмите кноку \"Заполнить\" и введите данные заново"));
  }
  // This check is attached to the copy-sheet field alone, so the four-field rule is reported once.
  // It reads each field's first copy and passes if any of them is non-empty after cleaning.
  if (f.sI == QStringLiteral("Applied_Document/Quantity/@Copy_Sheet")) {
    bool any = false;
    for (const char* id : {"Applied_Document/Quantity/@Original", "Applied_Document/Quantity/@Original_Sheet",
                           "Applied_Document/Quantity/@Copy", "Applied_Document/Quantity/@Copy_Sheet"})
      any = any || !Module1::CleanCellText(firstCopyValue(e, QString::fromUtf8(id)), true).isEmpty();
    if (!any)
      WriteSaveFinding(QStringLiteral("Некорректно заполнен подраздел \"! Количество представленных документов\" на "
                                      "вкладке ") +
                       q(Module1::sRazdProt) +
                       QStringLiteral(". Необходимо заполнить хотя бы одно из полей \"Количество документов\", "
                                      "\"Количество листов\", \"Количество копий\" и/или \"Количество листов в "
                                      "копии\""));
  }
  // These fields store the formatted NNN-NNN-NNN NN form.
  if ((f.sI == QStringLiteral("Declarant/Person/SNILS") || f.sI == QStringLiteral("Declarant/Agent/SNILS") ||
       f.sI == QStringLiteral("Owner/PersonO/SNILS")) &&
      !v.isEmpty() && !IsSnilsValid(v))
    WriteSaveFinding(fieldHead(bad, f.sC) + QStringLiteral(". Значение не соответствует формату \"NNN-NNN-NNN NN\""));
  // These fields take 11 characters that KeepNumericChars leaves unchanged, so separators fail.
  if ((f.sI == QStringLiteral("GroupSnils/SNILS") || f.sI == QStringLiteral("Declarant/GKN1:Person/SNILS") ||
       f.sI == QStringLiteral("Agent/SNILS")) &&
      !v.isEmpty() && !(v.size() == 11 && Module1::KeepNumericChars(v, 2) == v))
    WriteSaveFinding(fieldHead(QStringLiteral("Некорректно заполнено обязательное поле "), f.sC) +
                     QStringLiteral(". Введите 11 цифр без разделителей"));
}

}  // namespace recordeditor
