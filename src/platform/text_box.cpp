#include "platform/text_box.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace platform {
namespace {

const char kTypingLimit[] = "trvTypingLimit";

qsizetype lengthOf(const QWidget* box) {
  if (auto* c = qobject_cast<const QComboBox*>(box)) return c->currentText().size();
  if (auto* e = qobject_cast<const QLineEdit*>(box)) return e->text().size();
  if (auto* t = qobject_cast<const QPlainTextEdit*>(box)) return BoxText(t).size();
  return 0;
}

qsizetype selectedLength(const QWidget* box) {
  if (auto* c = qobject_cast<const QComboBox*>(box)) return c->lineEdit() ? c->lineEdit()->selectedText().size() : 0;
  if (auto* e = qobject_cast<const QLineEdit*>(box)) return e->selectedText().size();
  if (auto* t = qobject_cast<const QPlainTextEdit*>(box)) return t->textCursor().selectedText().size();
  return 0;
}

// Refuses the characters typed into a box that would make its text longer
// than both its limit and the text it holds.
class TypingLimit final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QString typed;
    qsizetype replaced = 0;
    if (event->type() == QEvent::KeyPress) {
      typed = static_cast<const QKeyEvent*>(event)->text();
      if (typed.isEmpty() || !typed.front().isPrint()) return false;
    } else if (event->type() == QEvent::InputMethod) {
      const auto* input = static_cast<const QInputMethodEvent*>(event);
      typed = input->commitString();
      replaced = input->replacementLength();
    }
    auto* box = qobject_cast<QWidget*>(watched);
    const int most = box ? box->property(kTypingLimit).toInt() : 0;
    if (typed.isEmpty() || most <= 0) return false;
    const qsizetype now = lengthOf(box);
    const qsizetype after = now - std::max(selectedLength(box), replaced) + typed.size();
    return after > most && after > now;
  }
};

}  // namespace

void LimitTyping(QWidget* box, int most) {
  if (!box) return;
  if (auto* e = qobject_cast<QLineEdit*>(box)) e->setMaxLength(kWholeText);
  // An editable combo box takes the keys itself and hands them to its line
  // edit past any filter of the line edit's: the limit watches the combo.
  if (auto* c = qobject_cast<QComboBox*>(box); c && c->lineEdit())
    c->lineEdit()->setMaxLength(kWholeText);
  const bool installed = box->property(kTypingLimit).isValid();
  box->setProperty(kTypingLimit, std::max(most, 0));
  if (!installed) box->installEventFilter(new TypingLimit(box));
}

QString BoxText(const QPlainTextEdit* box) {
  if (!box) return QString();
  // toPlainText() would turn no-break spaces into blanks and U+2028 into a
  // line break; the raw text marks only the paragraphs, with U+2029.
  QString text = box->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

}  // namespace platform
