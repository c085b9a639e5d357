/*
 * Implements the modal address dialog. Its layout is in twips, scaled to the screen font. It opens
 * the KLADR store, importing DBF files on request, and fills its boxes from exchange.sAdresIn. OK
 * or Cancel writes back through ApplyAddressOk or ApplyAddressCancel. Show clears bDialOK and runs
 * the dialog modally. One event filter on every box handles Esc, Enter navigation,
 * completion-aware Backspace, select-all on focus and combo validation on focus loss. closing_ is
 * set before any close, so that validation and the activation check stay quiet. When another
 * window of the program takes the activation, the dialog closes without a result.
 */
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

#include <QDir>
#include <QProgressDialog>
#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QTimer>

#include "address/address_normalize.h"
#include "address/kladr_source.h"
#include "address/location_element.h"
#include "engine/control_registry.h"
#include "engine/form_engine.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"

namespace address {

namespace {

// The form is laid out in twips for its designed font; a larger screen font
// scales the whole form so that the longest one-line caption still fits.
double FormScale(const QWidget* form) {
  // The label column is 1680 twips wide, less 2 pixels. If the caption needs 150 px and that width
  // is 110 px, scale is about 1.36. A caption that fits keeps scale at 1.
  const int needed = form->fontMetrics().horizontalAdvance(QStringLiteral("Населенный пункт:"));
  return std::max(1.0, needed / (platform::twipsToPixels(1680) - 2.0));
}

// Positions and sizes are scaled before conversion, so the whole layout grows uniformly.
QRect TwipsRect(double scale, int left, int top, int width, int height) {
  return QRect(platform::twipsToPixels(left * scale), platform::twipsToPixels(top * scale),
               platform::twipsToPixels(width * scale), platform::twipsToPixels(height * scale));
}

QLabel* AddLabel(QWidget* frame, double scale, const QString& text, int left, int top, int width, int height = 315) {
  auto* label = new QLabel(text, frame);
  label->setObjectName(QStringLiteral("Label1"));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // Labels sit 30 twips lower than the box they caption.
  label->setGeometry(TwipsRect(scale, left, top + 30, width, height));
  return label;
}

// A multi-line box that holds at most maxLength characters: typed or pasted
// text beyond it is cut off.
QPlainTextEdit* LimitedTextBox(QWidget* parent, int maxLength) {
  auto* box = new QPlainTextEdit(parent);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Runs on every change, typed or pasted. A 2600-character paste into "Иное" keeps its first 2500
  // characters.
  QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
    const QString text = platform::BoxText(box);
    if (text.size() <= maxLength) return;
    // Blocks textChanged so that the shortening setPlainText does not run this handler again.
    QSignalBlocker block(box);
    box->setPlainText(text.left(maxLength));
    // setPlainText moves the cursor to the start, so it is put back at the end of the kept text.
    box->moveCursor(QTextCursor::End);
  });
  return box;
}

// A box's text with Qt's line feeds as CR LF, as the stored address keeps them;
// no-break spaces of an address pasted from a PDF stay as they were.
QString BoxText(const QPlainTextEdit* box) {
  QString text = platform::BoxText(box);
  // CR LF is first folded to LF so that the next step cannot produce CR CR LF: "a\r\nb\nc" becomes
  // "a\nb\nc" and then "a\r\nb\r\nc".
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
  // The controls must exist before Start. Start's SetBoxes and OpenStore's region list write into
  // them, and BuildControls reads iRejimDial to choose between txt3 and Name_Cons.
  BuildControls();
  Start();
}

frmAdres::~frmAdres() = default;

void frmAdres::BuildControls() {
  scale_ = FormScale(this);
  const double scale = scale_;
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(TwipsRect(scale, 120, 0, 10455, 4215));
  // Kept so that ApplyHintLayout can grow the frame when the hint label appears.
  frame1_ = frame;

  const auto lineEdit = [frame, scale](const char* name, int maxLength, int left, int top, int width) {
    auto* box = new QLineEdit(frame);
    box->setObjectName(QString::fromLatin1(name));
    // Caps typed and pasted input: 6 for the index, 11 for OKATO and OKTMO, 20 for KLADR.
    box->setMaxLength(maxLength);
    box->setGeometry(TwipsRect(scale, left, top, width, 315));
    return box;
  };
  AddLabel(frame, scale, QStringLiteral("Почтовый индекс:"), 0, 240, 1740);
  index1_ = lineEdit("Index1", 6, 1800, 240, 3255);

  struct ComboPlace {
    const char* caption;
    int left, top, width, labelLeft, labelWidth;
  };
  // Block and apartment share a row with house and building. Their labels start at 2940 twips, to
  // the right of the box before them.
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
    AddLabel(frame, scale, QString::fromUtf8(p.caption), p.labelLeft, p.top, p.labelWidth);
    auto* combo = new QComboBox(frame);
    combo->setObjectName(QStringLiteral("Com%1").arg(level));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setGeometry(TwipsRect(scale, p.left, p.top, p.width, 315));
    combo->setCompleter(nullptr);  // the dialog completes from its own list
    combo->setMaxVisibleItems(20);
    com_[static_cast<size_t>(level)] = combo;
    // Filters go on both the combo and its line edit. eventFilter checks the combo for focus
    // events and the line edit for Backspace.
    combo->installEventFilter(this);
    combo->lineEdit()->installEventFilter(this);
    // Every edit text change, including those made by SetBoxes and clear_Click, runs Autozap for
    // that level. Picking a list entry runs Com_Click.
    connect(combo, &QComboBox::editTextChanged, this, [this, level] { Autozap(level); });
    connect(combo, &QComboBox::activated, this, [this, level] { Com_Click(level); });
  }
  // The fixed templates of the house parts; the user types over the underscore.
  const QStringList templates[4] = {
      {"_ д", "_ ГСК", "_ казарма", "_ уч", "_ вл", "_ бокс", "_ в/ч", "_ сооружение"},
      {"_ корп", "_ д", "_ уч", "_ вл", "_ гараж", "_ бокс", "_ строение", "_ сооружение"},
      {"_ строен", "_ корп", "_ блок", "_ литера"},
      {"_ кв", "_ бокс", "_ к", "_ пом"},
  };
  for (int level = 7; level <= 10; ++level) {
    // Blocked so that loading the templates does not run Autozap. The index -1 and the empty text
    // keep any template from showing as a value.
    const QSignalBlocker block(com_[static_cast<size_t>(level)]);
    com_[static_cast<size_t>(level)]->addItems(templates[level - 7]);
    com_[static_cast<size_t>(level)]->setCurrentIndex(-1);
    com_[static_cast<size_t>(level)]->setEditText(QString());
  }

  AddLabel(frame, scale, QStringLiteral("Иное:"), 5160, 240, 1860);
  other_ = LimitedTextBox(frame, 2500);
  other_->setObjectName(QStringLiteral("Other"));
  other_->setGeometry(TwipsRect(scale, 7080, 240, 3255, 1005));
  AddLabel(frame, scale, QStringLiteral("Неформализованное описание:"), 5160, 1320, 1860, 630);
  note_ = LimitedTextBox(frame, 4000);
  note_->setObjectName(QStringLiteral("Note"));
  note_->setGeometry(TwipsRect(scale, 7080, 1320, 3255, 1005));
  AddLabel(frame, scale, QStringLiteral("Код ОКАТО:"), 5160, 2400, 1860);
  txt1_ = lineEdit("Txt1", 11, 7080, 2400, 3255);
  AddLabel(frame, scale, QStringLiteral("Код КЛАДР:"), 5160, 2760, 1860);
  txt2_ = lineEdit("Txt2", 20, 7080, 2760, 3255);
  QLabel* nameConsLabel =
      AddLabel(frame, scale, QStringLiteral("Наименование некоммерческого объединения граждан:"), 5160, 3120, 1860, 945);
  // The association box and the OKTMO box share the same place in the frame; the mode shows only
  // one of them.
  nameCons_ = LimitedTextBox(frame, 4000);
  nameCons_->setObjectName(QStringLiteral("Name_Cons"));
  nameCons_->setGeometry(TwipsRect(scale, 7080, 3120, 3255, 1005));
  txt3_ = lineEdit("txt3", 11, 7080, 3120, 3255);
  QLabel* txt3Label = AddLabel(frame, scale, QStringLiteral("ОКТМО:"), 5160, 3120, 1860);
  // The short forms take part 16 from the OKTMO box, so they show it in
  // place of the association name; the full form keeps it hidden.
  const bool shortForm =
      exchange_.iRejimDial == kModeShortForm || exchange_.iRejimDial == kModeShortWithoutStreet;
  txt3_->setVisible(shortForm);
  // Disabling it as well makes MoveOnEnter skip it in mode 0.
  txt3_->setEnabled(shortForm);
  txt3Label->setVisible(shortForm);
  nameCons_->setVisible(!shortForm);
  nameConsLabel->setVisible(!shortForm);

  label2_ = new QLabel(frame);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setWordWrap(true);
  label2_->setVisible(false);
  // The hint line starts hidden, below the boxes. ApplyHintLayout makes room for it when it is
  // shown.
  label2_->setGeometry(TwipsRect(scale, 120, 4250, 10215, 285));
  // These boxes need the filter for Esc, Enter and select-on-focus.
  for (QWidget* box : std::initializer_list<QWidget*>{index1_, txt1_, txt2_, txt3_, note_, other_, nameCons_})
    box->installEventFilter(this);

  const auto button = [this, scale](const char* name, const QString& caption, int left, int width) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // No button becomes the default, so Enter never presses OK.
    b->setAutoDefault(false);
    b->setGeometry(TwipsRect(scale, left, 4320, width, 315));
    return b;
  };
  clear_ = button("clear", QStringLiteral("Очистить"), 120, 1335);
  pasteOther_ = button("PasteOther", QStringLiteral("Заполнить \"Иное\""), 5400, 1935);
  command1_ = button("Command1", QStringLiteral("ОК"), 7800, 1335);
  command2_ = button("Command2", QStringLiteral("Отмена"), 9240, 1335);
  connect(command1_, &QPushButton::clicked, this, &frmAdres::Command1_Click);
  connect(command2_, &QPushButton::clicked, this, &frmAdres::Command2_Click);
  connect(clear_, &QPushButton::clicked, this, &frmAdres::clear_Click);
  connect(pasteOther_, &QPushButton::clicked, this, &frmAdres::PasteOther_Click);

  setFixedSize(platform::twipsToPixels(10650 * scale), platform::twipsToPixels(4680 * scale));
}

void frmAdres::Show(engine::FormEngine& mainEngine, AddressExchange& exchange, QWidget* owner) {
  // The result of an earlier exchange must not stand for this one: Esc and
  // a lost activation leave the flag as it is, which is then "no result".
  exchange.bDialOK = 0;
  // A stack dialog: exec blocks until accept or reject, and the exchange holds the result when
  // Show returns.
  frmAdres dialog(mainEngine, exchange, owner);
  dialog.exec();
}

// Reads the global exchange, so it sees the last OK of any opener, not only this dialog's.
QString frmAdres::BuildLocationXml() { return address::BuildLocationXml(AddressExchangeGlobals().sAdresRez); }

QString frmAdres::RegionCod(QString& region) { return address::RegionCod(region); }

AddressBoxes frmAdres::Boxes() const {
  AddressBoxes boxes;
  boxes.Txt2 = txt2_->text();
  boxes.Txt1 = txt1_->text();
  boxes.Index1 = index1_->text();
  // For an editable combo, currentText is the typed text, which need not be a list entry.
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
  // setEditText emits editTextChanged, so each level's Autozap runs while the boxes are filled.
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
  // The exchange is written before accept, so it is filled by the time exec returns.
  ApplyAddressOk(exchange_, Boxes(), MainCaption());
  // Set before accept so that the focus-out of a combo during the close skips validation, and the
  // activation change does not close again.
  closing_ = true;
  accept();
}

void frmAdres::Command2_Click() {
  ApplyAddressCancel(exchange_);
  closing_ = true;
  reject();
}

void frmAdres::Start() {
  // Zero codes by default, kept when the input has no KLADR code.
  sKodReg = QStringLiteral("00");
  sKodRn = sKodGor = sKodNp = QStringLiteral("000");
  sKodUl = sKodDom = QStringLiteral("0000");
  // The store is opened and the region list filled before the boxes receive the input.
  bBaseOpen_ = OpenStore();
  // A store that could not be opened still lets the given address be edited
  // and returned: manual entry, never an empty dialog.
  const QString input = exchange_.sAdresIn;
  const int mode = exchange_.iRejimDial;
  SetBoxes(BoxesFromCodedAddress(input, mode));
  const QStringList fields = SplitCodedAddress(input);
  const QString code = fields.isEmpty() ? QString() : TrimBlanks(fields.front());
  if (code.isEmpty()) return;
  // The code is split by fixed widths 2+3+3+3+4. A 17-character code gives street chars 11 to 14
  // and leaves the house code "0000". A short code leaves later parts shorter or empty.
  sKodReg = code.mid(0, 2);
  sKodRn = code.mid(2, 3);
  sKodGor = code.mid(5, 3);
  sKodNp = code.mid(8, 3);
  sKodUl = code.mid(11, 4);
  // The house code is taken only when the untrimmed first field holds all 20 characters.
  if (fields.front().size() == 20) sKodDom = code.mid(15, 4);
  // Mode 2 has no street, so the street code returns to zeros.
  if (mode == kModeShortWithoutStreet) sKodUl = QStringLiteral("0000");
}

bool frmAdres::OpenStore() {
  const KladrSource source = FindKladrSource(Setting(QStringLiteral("ПутьККладр")));
  QString path = source.path;
  // A Jet database is reported and the default store is opened in its place.
  if (source.kind == KladrSource::JetFile) {
    platform::Ui::error(QStringLiteral("Файл \"%1\" - база данных Microsoft Jet (.mdb), ее программа не читает. "
                                       "Укажите в настройке \"Путь к адресному классификатору (КЛАДР)\" папку с "
                                       "файлами KLADR.DBF, STREET.DBF и DOMA.DBF.")
                            .arg(path));
    path = DefaultKladrStorePath();
  } else if (source.kind == KladrSource::DbfFiles) {
    // After a DBF import, whatever its outcome, the default store is opened.
    path = DefaultKladrStorePath();
    ImportDbf(source);  // on failure or cancel the previous store, if any, is opened
  }
  const KladrOpenResult opened = store_.Open(path);
  // Each failure names itself in the title and returns false. The dialog then stays usable for
  // manual entry.
  switch (opened.failure) {
    case KladrFailure::None:
      break;
    case KladrFailure::NotFound:
      setWindowTitle(QStringLiteral("Адрес (классификатор не найден)"));
      return false;
    case KladrFailure::InUse:
      setWindowTitle(QStringLiteral("Адрес (классификатор занят другой программой)"));
      return false;
    case KladrFailure::Other:
      platform::Ui::error(opened.message);
      setWindowTitle(QStringLiteral("Адрес (классификатор не открыт)"));
      return false;
  }
  // Lists cached from any earlier store are dropped before the region list is loaded from this
  // one.
  for (std::vector<ListItem>& cache : cache_) cache.clear();
  ZapCombo(0, [this] { return store_.Regions(); });
  return true;
}

bool frmAdres::ImportDbf(const KladrSource& source) {
  const QString store = DefaultKladrStorePath();
  const QString question =
      QStringLiteral("В папке \"%1\" найдены файлы адресного классификатора КЛАДР (DBF). Загрузить их в адресную "
                     "базу программы \"%2\"?")
          .arg(QDir::toNativeSeparators(source.path), QDir::toNativeSeparators(store));
  // With No nothing is imported, and the caller still opens the default store.
  if (platform::Ui::question(question) != platform::MsgAnswer::Yes) return false;
  QProgressDialog progress(QStringLiteral("Загрузка адресного классификатора КЛАДР..."), QStringLiteral("Отмена"), 0,
                           1000, this);
  progress.setWindowTitle(QStringLiteral("Адрес"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  const KladrImportResult result = ImportKladrDbf(source.files, store, [&progress](qint64 done, qint64 total) {
    // Progress is in thousandths: 250 of 1000 bytes done shows 250, and a zero total shows 0.
    // processEvents lets the Cancel press be seen, and the callback returns false from then on.
    progress.setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
    QCoreApplication::processEvents();
    return !progress.wasCanceled();
  });
  progress.reset();
  if (result.outcome == KladrImportResult::Done) return true;
  // A cancelled import returns false silently; only a failure is reported.
  if (result.outcome == KladrImportResult::Failed) platform::Ui::error(result.message);
  return false;
}

QString frmAdres::Setting(const QString& key) const {
  // The setting is found by key as a row number. Its value is the element (1, row) of the main
  // engine, or "" when no row matches.
  const int row = mainEngine_.НомерЗакладки(key);
  return row < 0 ? QString() : mainEngine_.ElementText(engine::ElementIndex(1, row));
}

int frmAdres::LevelOf(const QObject* watched) const {
  for (size_t level = 0; level < com_.size(); ++level)
    if (watched == com_[level] || watched == com_[level]->lineEdit()) return static_cast<int>(level);
  return -1;
}

bool frmAdres::MoveOnEnter(QWidget* from) {
  const int mode = exchange_.iRejimDial;
  QWidget* to = nullptr;
  const int level = LevelOf(from);
  // Enter goes from the index to the region and down the levels to the apartment, then to "Иное".
  // In mode 2, locality and every later level jump to OKATO. OKATO leads to KLADR, then to the
  // association name in mode 0 or OKTMO otherwise, and OKTMO leads to OK.
  if (from == index1_) to = Com(0);
  else if (level >= 0 && level <= 9) to = mode == kModeShortWithoutStreet && level >= 5 ? static_cast<QWidget*>(txt1_) : Com(level + 1);
  else if (level == 10) to = mode == kModeShortWithoutStreet ? static_cast<QWidget*>(txt1_) : other_;
  else if (from == txt1_) to = txt2_;
  else if (from == txt2_) to = mode == kModeFullAddress ? static_cast<QWidget*>(nameCons_) : txt3_;
  else if (from == txt3_) to = command1_;
  else return false;
  // A hidden or disabled target (txt3 as designed) takes no focus: the key does nothing.
  if (to && to->isVisible() && to->isEnabled()) to->setFocus(Qt::TabFocusReason);
  // The key is consumed even when focus cannot move.
  return true;
}

bool frmAdres::eventFilter(QObject* watched, QEvent* event) {
  const int level = LevelOf(watched);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape) {
        if (watched == other_) return true;  // Esc in "Иное" does nothing
        CloseWithoutResult();
        return true;
      }
      // The multi-line boxes are excluded so that Enter still starts a new line there.
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched != note_ && watched != other_ &&
          watched != nameCons_) {
        if (level >= 0 && Com(level)->view()->isVisible()) return false;  // Enter picks from the open list
        return MoveOnEnter(level >= 0 ? Com(level) : static_cast<QWidget*>(watched));
      }
      if (key->key() == Qt::Key_Backspace && level >= 0 && watched == Com(level)->lineEdit()) {
        // After a completion one Backspace takes the completed rest and the
        // last typed character, so that the text can be shortened.
        QLineEdit* edit = Com(level)->lineEdit();
        const int a = static_cast<int>(edit->selectedText().size());
        const int n = static_cast<int>(edit->text().size());
        // With "Ленинград", "Лен" typed and "инград" selected: n = 9 and a = 6, so 7 characters
        // from index 2 get selected. Backspace then leaves "Ле". A fully selected text is left
        // alone.
        if (a != n && a <= 255 && n > a) edit->setSelection(n - a - 1, a + 1);
        return false;
      }
      return false;
    }
    case QEvent::FocusIn: {
      if (watched == index1_ || watched == txt1_ || watched == txt2_ || watched == txt3_) {
        // Deferred past the focus change, so that the box's own focus handling cannot undo the
        // selection.
        QTimer::singleShot(0, watched, [edit = static_cast<QLineEdit*>(watched)] { edit->selectAll(); });
      } else if (watched == note_ || watched == other_) {
        QTimer::singleShot(0, watched, [box = static_cast<QPlainTextEdit*>(watched)] { box->selectAll(); });
      } else if (level >= 0 && watched == Com(level) && tag_[static_cast<size_t>(level)] != ListKey()) {
        FillLevelCombo(level);
      }
      return false;
    }
    case QEvent::FocusOut: {
      auto* focus = static_cast<QFocusEvent*>(event);
      // Focus lost to the combo's own popup or to another window does not validate, nor does any
      // focus loss during a close.
      if (level >= 0 && watched == Com(level) && focus->reason() != Qt::PopupFocusReason &&
          focus->reason() != Qt::ActiveWindowFocusReason && !closing_)
        Com_Validate(level);
      return false;
    }
    default:
      return false;
  }
}

void frmAdres::ApplyHintLayout() {
  // The extra height is the wrapped hint's height plus 100 twips of gap, or 0 while the hint is
  // hidden.
  const int extra =
      label2_->isVisible() ? label2_->heightForWidth(label2_->width()) + platform::twipsToPixels(100 * scale_) : 0;
  if (label2_->isVisible())
    label2_->resize(label2_->width(), label2_->heightForWidth(label2_->width()));
  // The frame, the button row and the dialog all grow by the same extra, from their designed
  // sizes.
  frame1_->resize(frame1_->width(), platform::twipsToPixels(4215 * scale_) + extra);
  for (QPushButton* b : {clear_, pasteOther_, command1_, command2_}) b->move(b->x(), platform::twipsToPixels(4320 * scale_) + extra);
  setFixedSize(width(), platform::twipsToPixels(4680 * scale_) + extra);
}

void frmAdres::clear_Click() {
  index1_->clear();
  other_->clear();
  note_->clear();
  txt1_->clear();
  txt2_->clear();
  txt3_->clear();
  nameCons_->clear();
  // Emptying each combo through setEditText runs Autozap for every level.
  for (QComboBox* combo : com_) combo->setEditText(QString());
}

void frmAdres::PasteOther_Click() {
  // In the short forms the button does nothing.
  if (exchange_.iRejimDial == kModeShortForm || exchange_.iRejimDial == kModeShortWithoutStreet) return;
  // Cleared so that MoveAddressTypeFirst moves the type in front rather than cutting it off.
  Module1::bUbratTip = false;
  const QString pref = Setting(QStringLiteral("МПАдресПреф")).trimmed();
  // The setting counts as on for "-1", "1" or any case of "true". Otherwise each element is copied
  // as typed.
  const bool bAdresPref = pref == QLatin1String("-1") || pref.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                          pref == QLatin1String("1");
  const QString question = QStringLiteral(
      "Перенести введенный адрес в реквизит \"Иное\"?\r\nВ реквизит \"Иное\" вводится дополнительная или уточняющая "
      "информация об адресе объекта учета, а в \"Неформализованное описание\" - местоположение объекта, если "
      "отсутствует акт органа власти или местного самоуправления о присвоении адреса.\r\nПродолжить?");
  if (platform::Ui::question(question) != platform::MsgAnswer::Yes) return;
  QString s;
  for (int level = 0; level <= 10; ++level) {
    const QString t = Com(level)->currentText();
    // Empty elements and "-" are skipped, but every combo is emptied.
    if (!t.isEmpty() && t != QLatin1String("-")) {
      // "Ленина улица" at level 6 becomes "Ленина ул" (when the table gives ул for улица), then
      // "ул Ленина " and, trimmed, "ул Ленина".
      const QString e = bAdresPref ? Module1::MoveAddressTypeFirst(Module1::NormalizeAddressElement(TrimBlanks(t), level),
                                                                   Module1::bUbratTip)
                                         .trimmed()
                                   : t;
      s += QStringLiteral(", ") + e;
    }
    Com(level)->setEditText(QString());
  }
  // Each element was prefixed with ", ", so the first comma is dropped: ", Москва, ул Ленина"
  // gives "Москва, ул Ленина". An empty s stays empty.
  if (s.startsWith(u',')) s = TrimBlanks(s.mid(1));
  // The codes are cleared because the address now lives only in "Иное".
  txt1_->clear();
  txt2_->clear();
  other_->setPlainText(s);
  label2_->setVisible(false);
  ApplyHintLayout();
}

void frmAdres::CloseWithoutResult() {
  // The exchange is not touched, so bDialOK keeps the 0 that Show set.
  closing_ = true;
  reject();
}

void frmAdres::keyPressEvent(QKeyEvent* event) {
  // Esc closes without touching the exchange; Enter is no default button.
  if (event->key() == Qt::Key_Escape) {
    CloseWithoutResult();
    return;
  }
  // Enter is swallowed, so it never reaches a default button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void frmAdres::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Only an activation loss counts, and only while the dialog is shown and not already closing.
  if (event->type() != QEvent::ActivationChange || closing_ || !isVisible() || isActiveWindow()) return;
  // Another window of the program took the activation: close without
  // results. A message box or popup of the dialog itself does not count.
  QWidget* active = QApplication::activeWindow();
  // No close happens when no window of this program is active, when the new window belongs to this
  // dialog, or when it is any QDialog.
  if (!active || active == this || isAncestorOf(active) || qobject_cast<QDialog*>(active)) return;
  CloseWithoutResult();
}

}  // namespace address
