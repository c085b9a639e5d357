// The save of a record editor: the checks, the protocol, the build and the
// write-back, in their order; each refusal leaves the owner untouched.
#include <QApplication>
#include <QLineEdit>

#include "app/cadastral_number.h"
#include "app/grid_helpers.h"
#include "app/module1_text.h"
#include "app/openers.h"
#include "app/protocol.h"
#include "document/list_files.h"
#include "engine/form_engine.h"
#include "platform/ansi_text.h"
#include "platform/grid/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "recordeditor/layout_store.h"
#include "recordeditor/record_exchange.h"
#include "recordeditor/record_list_files.h"
#include "recordeditor/record_validation.h"
#include "recordeditor/record_values.h"

namespace recordeditor {
namespace {

// Ids with this prefix are the printed-document fields. Validation skips them, and the save copies
// them into the owner's field or grid column named by the rest of the id.
const QString kNotXml = QStringLiteral("NotXML_");
const QString kNotSaved = QStringLiteral("Сохранение не выполнено.");
const QString kWarningsLine = QStringLiteral(
    ". Предупреждения не являются ошибками, они выдаются, если есть сомнения (несоответствия) в правильности введенной "
    "информации. Если Вы уверены, что информация введена верно, то предупреждения можно игнорировать.");

QString protocolPath() { return Module1::ProtocolFilePath(Module1::kProtocolSave, -1); }

// Whether a field holds something, by its kind. printedCheck: the stricter
// test of the printed/electronic check, where a lone "-" is nothing.
bool holdsValue(engine::FormEngine& e, int n, const engine::FieldDescriptor& f, bool printedCheck) {
  // A locked listed field never counts as filled. For these text kinds, the fill check cleans the
  // value with true and needs something left. The printed check cleans with false and also treats
  // a lone "-" as empty.
  static const QStringList text{"Текст", "ТекстДата", "Шрифт", "Цвет", "ТекстН", "Расчет", "Комбо", "Выбор", "Пароль"};
  if (IsLockedListedField(e, n)) return false;
  const QString v = ElementValue(e, n);
  if (text.contains(f.sE)) {
    // A password box whose own text is empty counts as empty, whatever ElementValue reports.
    if (f.sE == QStringLiteral("Пароль")) {
      auto* box = qobject_cast<QLineEdit*>(e.Элемент(n, engine::kRoleValue));
      if (box && box->text().isEmpty()) return false;
    }
    return printedCheck ? !Module1::IsEmptyOrDash(Module1::CleanCellText(v, false))
                        : !Module1::CleanCellText(v, true).isEmpty();
  }
  if (f.sE == QStringLiteral("Обзор") || f.sE == QStringLiteral("Исправить"))
    return printedCheck ? !Module1::IsEmptyOrDash(v) : !v.isEmpty();
  // Dates and check boxes count as filled without reading their value, unless their id contains
  // "XMLTextNode".
  if (f.sE == QStringLiteral("Дата") || f.sE == QStringLiteral("ГалочкаДа") || f.sE == QStringLiteral("ГалочкаНет"))
    return !f.sI.contains(QStringLiteral("XMLTextNode"));
  if (f.sE == QStringLiteral("Таблица")) {
    auto* grid = qobject_cast<platform::FlexGrid*>(e.Элемент(n, engine::kRoleValue));
    // A disabled grid counts as empty even when it holds rows.
    return grid && grid->isEnabled() && !Module1::IsGridEmptyOrDash(grid);
  }
  // Any other kind, "Разделитель" included, holds nothing.
  return false;
}

// Every present copy of every field row, in the save's order.
template <typename F>
bool walk(engine::FormEngine& e, F&& visit) {
  // A field whose section is not found is visited once, as copy 1. Otherwise copies 1 to iVklKol
  // (at least 1) are tried, and absent ones are skipped. A visitor returning false ends the whole
  // walk with false. Callers use that both for "found, stop" and for "user cancelled".
  for (int row = 0; row < static_cast<int>(e.fields.size()); ++row) {
    const int s = e.НомерРаздела(e.fields[static_cast<size_t>(row)].sR);
    const int copies = s < 0 ? 1 : std::max(1, e.state.iVklKol(s));
    for (int c = 1; c <= copies; ++c) {
      if (s >= 0 && !e.state.bVklEst(c, s)) continue;
      if (!visit(row, engine::ElementIndex(c, row))) return false;
    }
  }
  return true;
}

// A protocol that lost a finding gets no summary after the gap.
void appendToProtocol(const QStringList& lines) {
  if (Module1::ProtocolFailure().isEmpty()) platform::appendAnsiLines(protocolPath(), lines, false);
}

// The printed text of a record compared with its electronic twin.
struct Consistency {
  const char* kind;
  // The printed field's row; it is compared only when its id is one of printedIds.
  int row;
  QStringList printedIds;
  const char* electronicKey;
  bool neighbourList;  // compared with the neighbours' column instead of a field
  // Appended to the finding after the electronic field's caption.
  const char* tail;
};

// For the matching kind only, compares the printed field at a fixed row with the electronic field
// found by key, after cleaning both with false; a difference becomes a warning. In the neighbours
// check, row 2 is compared with the build's neighbours text instead: printed "1:2" against
// neighbours "1:3" warns. A missing row or key skips that check silently.
void consistencyWarnings(engine::FormEngine& e, const QString& kind, const QString& neighbours) {
  const char* sameName = ". Сведения о наименовании для печатного и электронного документов должны совпадать";
  const std::vector<Consistency> checks{
      {"Encumbrance", 1,
       {"NotXML_ОбразЧастиСведенияОбОгр", "NotXML_ОУХарЧасти", "NotXML_ИУХарактеристикаЧас", "NotXML_УУДХарактеристикаЧас"},
       "Encumbrance/Name", false,
       ". Сведения о характеристике части для печатного и электронного документов должны совпадать"},
      {"Document", 1, {"NotXML_СДНаимДокумента"}, "Document/Name", false, sameName},
      {"Input_Data/Documents/Document", 1, {"NotXML_ИДДНаимДокумента"}, "Input_Data/Documents/Document/Name", false,
       sameName},
      {"ParcelNeighbours", 1, {"NotXML_УУЕНомераТочек"}, "ParcelNeighbours/Definition", false,
       ". Обозначение характерной точки или части границы для печатного и электронного документов должны совпадать"},
      {"ParcelNeighbours", 2, {"NotXML_УУЕНомерЗемУчСмежног"}, "ParcelNeighbours/ParcelNeighbour", true,
       ". Сведения о земельных участках, смежных с уточняемым (образуемым) земельным участком, для печатного и "
       "электронного документов должны совпадать"},
  };
  for (const Consistency& c : checks) {
    if (kind != QString::fromUtf8(c.kind) || c.row >= static_cast<int>(e.fields.size())) continue;
    const engine::FieldDescriptor& printedField = e.fields[static_cast<size_t>(c.row)];
    if (!c.printedIds.contains(printedField.sI)) continue;
    const int row = e.НомерЗакладки(QString::fromUtf8(c.electronicKey));
    if (row < 0) continue;
    const QString printed = Module1::CleanCellText(ElementValue(e, c.row), false);
    const QString electronic = c.neighbourList ? neighbours : Module1::CleanCellText(ElementValue(e, row), false);
    if (printed == electronic) continue;
    WriteSaveFinding(QStringLiteral("Возможно, некорректно заполнено поле \"") + printedField.sC +
                         QStringLiteral("\" в разделе \"") + Module1::sRazdProt +
                         QStringLiteral("\". Значение реквизита печатного документа \"") + printedField.sC +
                         (c.neighbourList ? QStringLiteral("\" отличается от сведений, внесенных в таблицу электронного документа \"")
                                          : QStringLiteral("\" отличается от сведений, внесенных в поле электронного документа \"")) +
                         e.fields[static_cast<size_t>(row)].sC + u'"' + QString::fromUtf8(c.tail),
                     true);
  }
}

}  // namespace

void ShowSaveProtocol() {
  // A protocol that could not be written is not shown cut: its findings are.
  if (!Module1::ProtocolFailure().isEmpty()) {
    platform::Ui::error(Module1::UnwrittenProtocolText());
    return;
  }
  const platform::AnsiReadResult r = platform::readAnsiLines(protocolPath());
  // An unreadable protocol file is treated as empty, so nothing is shown.
  const QString text = r.ok ? r.lines.join(QStringLiteral("\r\n")) : QString();
  if (text.isEmpty()) return;
  Module1::OpenXmlEditor(text, platform::programFolder(), QStringLiteral("Протокол ошибок.txt"), true, false, 1, false);
}

// Runs its steps in a fixed order: the type and damaged-text guards, the protocol start, the fill
// check, the printed/electronic check, validation, the build, the error and warning gates, the
// write, then the lists and the passwords. A refusal before the write returns false and leaves the
// owner untouched. A failed write still saves the lists and settings but returns false.
bool RecordExchange::SaveRecord(frmMDMulti& w) {
  if (!w.Loaded()) return false;
  engine::FormEngine& e = w.Engine();
  const EditorOpenParameters& p = w.Parameters();
  const bool settings = w.SettingsMode();
  // The kind is the key of the first section. A page without sections has kind "", so no
  // kind-specific step applies to it.
  const QString kind = e.sections.empty() ? QString() : e.sections.front().sRazd;
  const bool declarant = kind == QStringLiteral("Declarant");
  const bool fourTypes = w.Descriptors().bDeclarant;
  const bool ownerIsMain = p.owner.mainWindow;
  RecordState& state = State(w);
  const int declarantType = state.declarantType;
  const auto refuse = [&](const QString& status) {
    w.SetStatus(status);
    return false;
  };

  // A record with no declarant type is not known to be empty: nothing of it
  // may be erased in its owner.
  if (declarant && !settings && (declarantType < 0 || declarantType > (fourTypes ? 3 : 1))) {
    platform::Ui::message(QStringLiteral("Не выбран тип заявителя. Выберите тип заявителя и повторите сохранение."),
                          platform::MsgIcon::Exclamation);
    return refuse(kNotSaved);
  }
  // The stored text that could not be opened is not overwritten unasked.
  if (!settings && !state.damagedText.isEmpty() &&
      platform::Ui::message(QStringLiteral("Сведения, сохраненные ранее, повреждены и не были открыты. Заменить их "
                                           "введенными сведениями?\n\"Да\" - заменить, \"Нет\" - оставить поврежденные "
                                           "сведения без изменений."),
                            platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
    return refuse(kNotSaved);

  bool agentEmpty = true;
  // Called before any check, the validation or the build writes a finding.
  Module1::WriteProtocol(true, QString(), 0, 0, false, false, p.formname, false, true, false, -1,
                         Module1::kProtocolFromFlags);
  w.SetStatus(QStringLiteral("Сохранение..."));
  // Draws the status at once, before the checks run.
  w.repaint();

  const auto admits = [&](const engine::FieldDescriptor& f) {
    return !declarant || DeclarantAdmits(f.sI, fourTypes, declarantType);
  };
  // Settings mode counts as filled without any check, so its values always go through validation
  // and the build.
  bool filled = settings;
  if (!settings) {
    // Fill check: anything at all.
    walk(e, [&](int row, int n) {
      const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
      if (f.sE == QStringLiteral("Разделитель")) return true;
      if (f.sI.startsWith(kNotXml))
        filled = !Module1::CleanCellText(ElementValue(e, n), true).isEmpty();
      else if (!f.sI.isEmpty() && admits(f))
        filled = holdsValue(e, n, f, false);
      return !filled;
    });
  }
  // Needs real electronic content: filled restarts at false, and only non-printed fields can set
  // it, using the stricter printed test.
  if (filled && !settings) {
    // Printed/electronic check.
    filled = false;
    // -1 while no printed field has been met. Then the element of the first empty printed field,
    // while only empty ones have been met. Finally -2 once any printed field is filled; -2 is
    // never overwritten.
    int marker = -1;
    bool emptyMet = false;
    const bool completed = walk(e, [&](int row, int n) {
      const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
      if (f.sE == QStringLiteral("Разделитель")) return true;
      // For "StatementGKN", printed fields are tested like electronic ones.
      if (f.sI.startsWith(kNotXml) && kind != QStringLiteral("StatementGKN")) {
        if (!Module1::IsEmptyOrDash(Module1::CleanCellText(ElementValue(e, n), false))) {
          marker = -2;
          return true;
        }
        if (!emptyMet) {
          // Only a main-window owner asks about the first empty printed field; "No" cancels the
          // save through the walk.
          if (ownerIsMain &&
              platform::Ui::message(QStringLiteral("Не заполнено обязательное поле для печатного документа \"") + f.sC +
                                        QStringLiteral("\". Продолжить сохранение?"),
                                    platform::MsgIcon::Question, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
            return false;
          if (marker != -2) marker = n;
        }
        emptyMet = true;
        return true;
      }
      if (!filled && !f.sI.isEmpty() && admits(f)) filled = holdsValue(e, n, f, true);
      return true;
    });
    if (!completed) return refuse(kNotSaved);
    // Printed text with no electronic content: a nested owner refuses outright, while the main
    // window asks.
    if (!filled && marker == -2) {
      if (!ownerIsMain) {
        platform::Ui::message(QStringLiteral("Не удалось сохранить документ, так как не заполнены сведения для "
                                             "электронного документа."),
                              platform::MsgIcon::Exclamation);
        return refuse(kNotSaved);
      }
      if (platform::Ui::message(QStringLiteral("Не заполнены сведения для электронного документа. Продолжить сохранение?"),
                                platform::MsgIcon::Question, platform::MsgButtons::OkCancel) != platform::MsgAnswer::Ok)
        return refuse(kNotSaved);
    }
    // Example: an empty printed field is met first, an electronic field is filled, and no printed
    // field is filled. That first empty field then receives "добавлены сведения". If any printed
    // field was filled, marker is -2 and nothing is written.
    if (marker >= 0 && emptyMet && filled) SetElementValue(e, marker, QStringLiteral("добавлены сведения"));
  }

  if (filled) {
    // Only for the two-type declarant: the walk stops at the first "Agent" field with content. Its
    // result goes into the validation context.
    if (!settings && declarant && !fourTypes) {
      walk(e, [&](int row, int n) {
        const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
        if (!f.sI.contains(QStringLiteral("Agent"))) return true;
        const QString v = ElementValue(e, n);
        const bool raw = f.sE == QStringLiteral("Обзор") || f.sE == QStringLiteral("Исправить");
        // A check box holds "0" when it is not ticked: that is no agent.
        const bool check = f.sE == QStringLiteral("ГалочкаДа") || f.sE == QStringLiteral("ГалочкаНет");
        if (check ? v == QStringLiteral("1") : raw ? !v.isEmpty() : !Module1::CleanCellText(v, true).isEmpty())
          agentEmpty = false;
        return agentEmpty;
      });
    }
    static const QStringList validated{"Текст",  "Комбо", "Таблица", "ТекстДата", "Обзор", "Шрифт",
                                       "Цвет",   "Исправить", "ТекстН", "Расчет", "Выбор", "Пароль"};
    const ValidationContext context{kind, p.filtrDoc, agentEmpty};
    const bool completed = walk(e, [&](int row, int n) {
      const engine::FieldDescriptor& f = e.fields[static_cast<size_t>(row)];
      // Skipped: fields outside the declarant rule, id-less and printed fields, kinds outside the
      // list, and locked listed fields. Every other present copy goes to ValidateRecord.
      if (!admits(f) || f.sI.isEmpty() || f.sI.startsWith(kNotXml) || !validated.contains(f.sE) ||
          IsLockedListedField(e, n))
        return true;
      // A filled request folder asks for confirmation; "No" stops the walk and the save.
      if (f.sI == QStringLiteral("Requests_GZK_Realty/ReqRegFolder") &&
          !Module1::CleanCellText(ElementValue(e, n), true).isEmpty() &&
          platform::Ui::message(QStringLiteral("Поле \"") + f.sC +
                                    QStringLiteral("\" заполнено. В этом случае сформируется заявление о представлении "
                                                   "дополнительных документов на кадастровый учет. Продолжить сохранение?"),
                                platform::MsgIcon::Question, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return false;
      ValidateRecord(e, n, context);
      return true;
    });
    if (!completed) return refuse(kNotSaved);
  }

  // The record is built whole before anything of it is stored.
  BuiltRecord built;
  if (filled) {
    // Built only when filled, so an empty record keeps a default BuiltRecord. The empty encrypt
    // means the default cipher named in BuildOptions. Build errors are written as errors and
    // warnings as warnings.
    built = BuildRecord(e, {settings, kind, declarantType, fourTypes, &state.storedPasswords, {}});
    for (const QString& error : built.errors) WriteSaveFinding(error);
    for (const QString& warning : built.warnings) WriteSaveFinding(warning, true);
  }
  // Any error, whether from the checks, validation or the build, refuses the save. The summary
  // goes to the protocol, and the user may open it.
  if (Module1::iErrCount > 0) {
    QStringList summary{QString(), QStringLiteral("Ошибок: ") + QString::number(Module1::iErrCount) +
                                       QStringLiteral(". При сохранении обнаружены ошибки, рекомендуется исправить "
                                                      "ошибки, то есть заполнить или изменить информацию и повторить "
                                                      "сохранение.")};
    if (Module1::iWarnCount > 0)
      summary << QStringLiteral("Предупреждений: ") + QString::number(Module1::iWarnCount) + kWarningsLine;
    appendToProtocol(summary);
    if (platform::Ui::message(QStringLiteral("При сохранении в введенных данных обнаружены критические ошибки. \"ОК\" - "
                                             "открыть протокол ошибок."),
                              platform::MsgIcon::Question, platform::MsgButtons::OkCancel) == platform::MsgAnswer::Ok)
      ShowSaveProtocol();
    return refuse(QStringLiteral("Сохранение не выполнено. Обнаружены ошибки."));
  }

  // Consistency warnings come only after the error gate has passed, and only for a main-window
  // owner.
  if (filled && ownerIsMain && !settings) consistencyWarnings(e, kind, built.neighbours);
  // "Ok" refuses the save and "Cancel" continues. The protocol is shown in both cases.
  if (Module1::iWarnCount > 0) {
    appendToProtocol({QString(), QStringLiteral("Предупреждений: ") + QString::number(Module1::iWarnCount) + kWarningsLine});
    const platform::MsgAnswer a = platform::Ui::message(
        QStringLiteral("При сохранении в введенных данных сформированы предупреждения. Предупреждения не являются "
                       "ошибками, они выдаются, если есть сомнения (несоответствия) в правильности введенной "
                       "информации. \"ОК\" - не сохранять и открыть протокол ошибок, \"Отмена\" - продолжить "
                       "сохранение."),
        platform::MsgIcon::Question, platform::MsgButtons::OkCancel);
    ShowSaveProtocol();
    if (a == platform::MsgAnswer::Ok) return refuse(QStringLiteral("Сохранение отменено.Сформированы предупреждения."));
  }

  QString failure;
  if (settings) {
    // After the warnings question, so that its answer really keeps the store as it was.
    // A value that did not reach the file is a failure of the save: the
    // window stays open with what the user entered.
    // All of them in one write of the settings file.
    platform::SettingsStore::Batch batch;
    for (const auto& [key, value] : built.settings) platform::SettingsStore::set(platform::SettingsStore::kSettings, key, value);
    if (!batch.commit()) failure = QStringLiteral("настройки не записаны: ") + platform::SettingsStore::lastError();
  } else {
    platform::FlexGrid* fg = w.Descriptors().fgOwner;
    if (engine::FormEngine* owner = p.owner.engine) {
      // Printed values go to the owner, and the owner key is the id without its prefix, so
      // "NotXML_Name" gives "Name". With rowMain -1 the value goes only into element kMain, and
      // only when that field's id equals the key. Otherwise it goes into the owner-grid column
      // found by НомерГрафы. Later copies overwrite earlier ones.
      walk(e, [&](int row, int n) {
        const QString& id = e.fields[static_cast<size_t>(row)].sI;
        if (!id.startsWith(kNotXml)) return true;
        const QString value = Module1::CleanCellText(ElementValue(e, n), true);
        const QString key = id.mid(kNotXml.size());
        if (p.rowMain == -1) {
          const int k = engine::ElementRow(p.kMain);
          if (p.kMain >= 0 && k < static_cast<int>(owner->fields.size()) && owner->fields[static_cast<size_t>(k)].sI == key)
            SetElementValue(*owner, p.kMain, value);
        } else if (fg && p.rowMain > 0 && p.rowMain < fg->Rows() && p.qMain >= 0 &&
                   p.qMain < static_cast<int>(owner->fields.size())) {
          const int c = owner->НомерГрафы(owner->fields[static_cast<size_t>(p.qMain)].sI, key);
          if (c > 0 && c < fg->Cols()) fg->setTextMatrix(p.rowMain, c, value);
        }
        return true;
      });
    }
    // An empty record writes "" and so clears the owner. A filled record whose build has no
    // content writes nothing, and the owner's old text stays.
    const bool writeRecord = !filled || built.hasContent;
    QString error;
    if (writeRecord && !WriteOwnerRecord(p, fg, filled ? built.xml : QString(), &error))
      failure = QStringLiteral("сведения не переданы: ") + error;
    // The owner's short text of what the record holds.
    if (writeRecord && failure.isEmpty() && p.owner.engine && p.kMain >= 0) {
      QString status;
      bool write = false;
      // For a nested owner, the declarant status is written with two types, or when the record was
      // emptied. It is "" when empty, person for type 0, and organisation for any other type.
      if (kind == QStringLiteral("Declarant") && !ownerIsMain && (!fourTypes || !filled)) {
        write = true;
        status = !filled ? QString() : declarantType == 0 ? QStringLiteral("Физическое лицо") : QStringLiteral("Организация");
      } else if ((kind == QStringLiteral("Requests_GZK_Realty") || kind == QStringLiteral("StatementGKN")) && ownerIsMain) {
        write = true;
        status = filled ? QStringLiteral("заявление заполнено") : QString();
      }
      // Written only when the owner has that element. The owner is then marked modified and its
      // caption refreshed.
      if (write && p.owner.engine->Элемент(p.kMain, engine::kRoleValue)) {
        SetElementValue(*p.owner.engine, p.kMain, status);
        p.owner.engine->host().SetNoSave(true);
        p.owner.engine->host().ЗаголовокОкна();
      }
    }
  }

  bool saved = false;
  if (!failure.isEmpty()) {
    platform::Ui::message(QStringLiteral("При сохранении данных произошла ошибка: ") + failure + u'.',
                          platform::MsgIcon::Exclamation);
    w.SetStatus(QStringLiteral("Сохранено с ошибками."));
  } else {
    // Set only on success; the window's caller reads -1 as accepted.
    w.bDialOK = -1;
    saved = true;
    w.SetStatus(QStringLiteral("Сохранено успешно."));
  }
  // The record is saved whatever becomes of the lists; a list not written
  // is named after the status.
  w.SetStatus(document::StatusWithListNotes(w.StatusText(), {СохранитьСписки(e), СохранитьСпискиТаблиц(e)}));
  // Runs whether or not the write failed.
  СохранитьНастройки(e);
  if (saved) {
    // What the password fields hold is now the stored password.
    for (const auto& [row, value] : built.passwords) {
      state.storedPasswords[row] = value;
      ForgetPasswordTyped(e.Элемент(row, engine::kRoleValue));
    }
  }
  return saved;
}

}  // namespace recordeditor
