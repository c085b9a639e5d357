#include "address/frm_adres.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "address/location_element.h"
#include "engine/form_engine.h"
#include "platform/twips.h"

namespace address {

namespace {

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(platform::twipsToPixels(left), platform::twipsToPixels(top), platform::twipsToPixels(width),
               platform::twipsToPixels(height));
}

QLabel* AddLabel(QWidget* frame, const QString& text, int left, int top, int width, int height = 315) {
  auto* label = new QLabel(text, frame);
  label->setObjectName(QStringLiteral("Label1"));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label->setGeometry(TwipsRect(left, top + 30, width, height));
  return label;
}

// A multi-line box that holds at most maxLength characters: typed or pasted
// text beyond it is cut off.
QPlainTextEdit* LimitedTextBox(QWidget* parent, int maxLength) {
  auto* box = new QPlainTextEdit(parent);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
    const QString text = box->toPlainText();
    if (text.size() <= maxLength) return;
    QSignalBlocker block(box);
    box->setPlainText(text.left(maxLength));
    box->moveCursor(QTextCursor::End);
  });
  return box;
}

// A box's text with Qt's line feeds as CR LF, as the stored address keeps them.
QString BoxText(const QPlainTextEdit* box) {
  QString text = box->toPlainText();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

}  // namespace

frmAdres::frmAdres(engine::FormEngine& mainEngine, AddressExchange& exchange, QWidget* parent)
    : QDialog(parent), mainEngine_(mainEngine), exchange_(exchange) {
  setObjectName(QStringLiteral("frmAdres"));
  setWindowTitle(QStringLiteral("Адрес"));
  // A tool window without minimise and maximise buttons, kept off the task bar.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildControls();
  SetBoxes(BoxesFromCodedAddress(exchange_.sAdresIn, exchange_.iRejimDial));
}

frmAdres::~frmAdres() = default;

void frmAdres::BuildControls() {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(TwipsRect(120, 0, 10455, 4215));

  const auto lineEdit = [frame](const char* name, int maxLength, int left, int top, int width) {
    auto* box = new QLineEdit(frame);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setGeometry(TwipsRect(left, top, width, 315));
    return box;
  };
  AddLabel(frame, QStringLiteral("Почтовый индекс:"), 0, 240, 1740);
  index1_ = lineEdit("Index1", 6, 1800, 240, 3255);

  struct ComboPlace {
    const char* caption;
    int left, top, width, labelLeft, labelWidth;
  };
  static const ComboPlace kPlaces[11] = {
      {"Регион:", 1800, 720, 3255, 0, 1740},          {"Район:", 1800, 1080, 3255, 0, 1740},
      {"Город:", 1800, 1440, 3255, 0, 1740},          {"Городской район:", 1800, 1800, 3255, 0, 1740},
      {"Сельсовет:", 1800, 2160, 3255, 0, 1740},      {"Населенный пункт:", 1800, 2520, 3255, 0, 1740},
      {"Улица:", 1800, 2880, 3255, 0, 1740},          {"Дом:", 1800, 3480, 1095, 0, 1740},
      {"Корпус:", 3960, 3480, 1095, 2940, 990},       {"Строение:", 1800, 3840, 1095, 0, 1740},
      {"Квартира:", 3960, 3840, 1095, 2940, 990},
  };
  for (int level = 0; level < 11; ++level) {
    const ComboPlace& p = kPlaces[level];
    AddLabel(frame, QString::fromUtf8(p.caption), p.labelLeft, p.top, p.labelWidth);
    auto* combo = new QComboBox(frame);
    combo->setObjectName(QStringLiteral("Com%1").arg(level));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setGeometry(TwipsRect(p.left, p.top, p.width, 315));
    com_[static_cast<size_t>(level)] = combo;
  }

  AddLabel(frame, QStringLiteral("Иное:"), 5160, 240, 1860);
  other_ = LimitedTextBox(frame, 2500);
  other_->setObjectName(QStringLiteral("Other"));
  other_->setGeometry(TwipsRect(7080, 240, 3255, 1005));
  AddLabel(frame, QStringLiteral("Неформализованное описание:"), 5160, 1320, 1860, 630);
  note_ = LimitedTextBox(frame, 4000);
  note_->setObjectName(QStringLiteral("Note"));
  note_->setGeometry(TwipsRect(7080, 1320, 3255, 1005));
  AddLabel(frame, QStringLiteral("Код ОКАТО:"), 5160, 2400, 1860);
  txt1_ = lineEdit("Txt1", 11, 7080, 2400, 3255);
  AddLabel(frame, QStringLiteral("Код КЛАДР:"), 5160, 2760, 1860);
  txt2_ = lineEdit("Txt2", 20, 7080, 2760, 3255);
  AddLabel(frame, QStringLiteral("Наименование некоммерческого объединения граждан:"), 5160, 3120, 1860, 945);
  nameCons_ = LimitedTextBox(frame, 4000);
  nameCons_->setObjectName(QStringLiteral("Name_Cons"));
  nameCons_->setGeometry(TwipsRect(7080, 3120, 3255, 1005));
  txt3_ = lineEdit("txt3", 11, 7080, 3120, 3255);
  txt3_->setVisible(false);
  txt3_->setEnabled(false);

  label2_ = new QLabel(frame);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setWordWrap(true);
  label2_->setVisible(false);
  label2_->setGeometry(TwipsRect(120, 4250, 10215, 315));

  const auto button = [this](const char* name, const QString& caption, int left, int width) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setGeometry(TwipsRect(left, 4320, width, 315));
    return b;
  };
  clear_ = button("clear", QStringLiteral("Очистить"), 120, 1335);
  pasteOther_ = button("PasteOther", QStringLiteral("Заполнить \"Иное\""), 5400, 1935);
  command1_ = button("Command1", QStringLiteral("ОК"), 7800, 1335);
  command2_ = button("Command2", QStringLiteral("Отмена"), 9240, 1335);
  connect(command1_, &QPushButton::clicked, this, &frmAdres::Command1_Click);
  connect(command2_, &QPushButton::clicked, this, &frmAdres::Command2_Click);

  setFixedSize(platform::twipsToPixels(10650), platform::twipsToPixels(4680));
}

void frmAdres::Show(engine::FormEngine& mainEngine, AddressExchange& exchange, QWidget* owner) {
  // The result of an earlier exchange must not stand for this one: Esc and
  // a lost activation leave the flag as it is, which is then "no result".
  exchange.bDialOK = 0;
  frmAdres dialog(mainEngine, exchange, owner);
  dialog.exec();
}

QString frmAdres::BuildLocationXml() { return address::BuildLocationXml(AddressExchangeGlobals().sAdresRez); }

QString frmAdres::RegionCod(QString& region) { return address::RegionCod(region); }

AddressBoxes frmAdres::Boxes() const {
  AddressBoxes boxes;
  boxes.Txt2 = txt2_->text();
  boxes.Txt1 = txt1_->text();
  boxes.Index1 = index1_->text();
  for (size_t level = 0; level < com_.size(); ++level) boxes.Com[level] = com_[level]->currentText();
  boxes.Note = BoxText(note_);
  boxes.Other = BoxText(other_);
  boxes.Name_Cons = BoxText(nameCons_);
  boxes.txt3 = txt3_->text();
  return boxes;
}

void frmAdres::SetBoxes(const AddressBoxes& boxes) {
  txt2_->setText(boxes.Txt2);
  txt1_->setText(boxes.Txt1);
  index1_->setText(boxes.Index1);
  for (size_t level = 0; level < com_.size(); ++level) com_[level]->setEditText(boxes.Com[level]);
  note_->setPlainText(boxes.Note);
  other_->setPlainText(boxes.Other);
  nameCons_->setPlainText(boxes.Name_Cons);
  txt3_->setText(boxes.txt3);
}

QString frmAdres::MainCaption() const {
  // The main window is the host of its engine.
  const auto* window = dynamic_cast<const QWidget*>(&mainEngine_.host());
  return window ? window->windowTitle() : QString();
}

void frmAdres::Command1_Click() {
  ApplyAddressOk(exchange_, Boxes(), MainCaption());
  closing_ = true;
  accept();
}

void frmAdres::Command2_Click() {
  ApplyAddressCancel(exchange_);
  closing_ = true;
  reject();
}

void frmAdres::keyPressEvent(QKeyEvent* event) {
  // Esc closes without touching the exchange; Enter is no default button.
  if (event->key() == Qt::Key_Escape) {
    closing_ = true;
    reject();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void frmAdres::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || closing_ || !isVisible() || isActiveWindow()) return;
  // Another window of the program took the activation: close without
  // results. A message box or popup of the dialog itself does not count.
  QWidget* active = QApplication::activeWindow();
  if (!active || active == this || isAncestorOf(active) || qobject_cast<QDialog*>(active)) return;
  closing_ = true;
  reject();
}

}  // namespace address
