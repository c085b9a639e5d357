/*
 * Composes display texts from source fields through FormEngine. value reads a field, source drops
 * empty and dash values, and setTarget writes either a Расчет field's stored text or the field's
 * control. ComposeDerivedTexts runs the address, customer and engineer parts in that order, and
 * its flags skip the first two. Missing address rules become identity functions in the
 * constructor, so composeAddress calls them unchecked.
 */
#include "geometry/derived_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include "app/module1_text.h"
#include "engine/form_engine.h"

namespace geometry {
namespace {

const QString kDash = QStringLiteral("-");
const QString kIndividual = QStringLiteral("Физическое лицо");
const QChar kApostrophe = QLatin1Char('\'');
const QChar kBlank = QLatin1Char(' ');

// An empty word gives "", so only the dot is added for it.
QString initial(const QString& word) { return word.left(1).toUpper(); }

QString orDash(const QString& text) { return text.isEmpty() ? kDash : text; }

// First word, then the initials of the next two ("Петров И.И."). An empty
// word (two blanks in a row) gives a lone "." only with dotForEmpty.
QString nameWithInitials(const QStringList& words, bool dotForEmpty) {
  // "Петров  Иван" (two blanks) splits into "Петров", "" and "Иван". That gives "Петров .И." with
  // dotForEmpty and "Петров И." without it.
  QString t = words.value(0);
  auto add = [&](const QString& w) {
    if (!w.isEmpty() || dotForEmpty) t += initial(w) + QLatin1Char('.');
  };
  if (words.size() > 1) {
    t += kBlank;
    add(words[1]);
  }
  if (words.size() > 2) add(words[2]);
  return t;
}

struct AddressElement {
  int part;
  int level;  // 0: the region, not normalised
};
// Each pair is an index into the apostrophe-split coded address and the level passed to
// NormalizeAddressElement. The order here is the order of the composed address.
constexpr AddressElement kAddressElements[] = {{3, 0}, {4, 1}, {5, 2}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {11, 9}};
constexpr int kDistrictPart = 4;
// A coded address with fewer parts than this counts as none, though parts.value reads any missing
// part as "".
constexpr int kMinAddressParts = 15;

}  // namespace

DerivedTexts::DerivedTexts(engine::FormEngine& engine, AddressElementRules rules)
    : engine_(engine), rules_(std::move(rules)) {
  // Default rules return the text unchanged, so an absent rule leaves elements as they are.
  if (!rules_.NormalizeAddressElement) rules_.NormalizeAddressElement = [](const QString& t, int) { return t; };
  if (!rules_.MoveAddressTypeFirst) rules_.MoveAddressTypeFirst = [](const QString& t, bool) { return t; };
}

void DerivedTexts::ComposeDerivedTexts(bool bTolkoKI, bool bBezAdresa) {
  if (!bTolkoKI && !bBezAdresa) composeAddress();
  if (!bTolkoKI) composeCustomer();
  composeEngineer();
}

QString DerivedTexts::value(const QString& key) {
  const int row = engine_.НомерЗакладки(key);
  if (row < 0) return QString();
  if (auto* box = qobject_cast<QCheckBox*>(engine_.Элемент(row, 0)))
    return QString::number(box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0);
  return engine_.ElementText(row);
}

QString DerivedTexts::source(const QString& key) {
  const QString v = value(key);
  return Module1::IsEmptyOrDash(v) ? QString() : v.trimmed();
}

bool DerivedTexts::checked(const QString& key, bool absentMeans) {
  const int row = engine_.НомерЗакладки(key);
  auto* box = row < 0 ? nullptr : qobject_cast<QCheckBox*>(engine_.Элемент(row, 0));
  if (!box) return absentMeans;
  return box->checkState() != Qt::Unchecked;
}

void DerivedTexts::setTarget(const QString& key, const QString& text) {
  const int row = engine_.НомерЗакладки(key);
  // The row must also index fields, because fields[row] is read next.
  if (row < 0 || row >= static_cast<int>(engine_.fields.size())) return;
  if (engine_.fields[row].sE == QStringLiteral("Расчет")) {
    engine_.SetRaschet(row, text);
    return;
  }
  QWidget* w = engine_.Элемент(row, 0);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
  else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setPlainText(text);
  else if (auto* e = qobject_cast<QComboBox*>(w); e && e->isEditable()) e->setEditText(text);
  else if (e) e->setCurrentText(text);
}

void DerivedTexts::composeAddress() {
  const bool bUbratTip = false;  // the type word moves in front and is never cut
  const QString v = value(QStringLiteral("ЧАдресXML"));
  QString bare = v;
  // Blanks, apostrophes and dashes are stripped only to test for content; the split uses v itself.
  // "' ' -'" is empty when stripped, so both targets get "-".
  bare.remove(kBlank).remove(kApostrophe).remove(QLatin1Char('-'));
  const QStringList parts = v.split(kApostrophe);
  if (bare.isEmpty() || parts.size() < kMinAddressParts) {
    setTarget(QStringLiteral("ХАдресЗдНеИное"), kDash);
    setTarget(QStringLiteral("ХАдресИное"), kDash);
    return;
  }
  const bool typesFirst = value(QStringLiteral("МПАдресПреф")).trimmed() == QStringLiteral("1");
  QString s;
  for (const AddressElement& e : kAddressElements) {
    const QString p = parts.value(e.part).trimmed();
    // A district part that is just "-" is skipped like an empty one.
    if (p.isEmpty() || (e.part == kDistrictPart && p == kDash)) continue;
    QString text = e.level == 0 ? p : rules_.NormalizeAddressElement(p, e.level).trimmed();
    if (typesFirst) text = rules_.MoveAddressTypeFirst(text, bUbratTip).trimmed();
    if (!s.isEmpty()) s += QStringLiteral(", ");
    s += text;
  }
  setTarget(QStringLiteral("ХАдресЗдНеИное"), orDash(s.trimmed()));
  QStringList other;
  for (int part : {14, 15, 16})
    if (const QString p = parts.value(part).trimmed(); !p.isEmpty()) other << p;
  setTarget(QStringLiteral("ХАдресИное"), orDash(other.join(QStringLiteral("; "))));
}

void DerivedTexts::composeCustomer() {
  QString requisites = source(QStringLiteral("ЗакНаим"));
  for (const QString& key : {QStringLiteral("ЗакСНИЛС"), QStringLiteral("ЗакСтрана")}) {
    const QString v = source(key);
    if (v.isEmpty()) continue;
    if (!requisites.isEmpty()) requisites += QStringLiteral(", ");
    requisites += v;
  }
  setTarget(QStringLiteral("ЗакКР"), orDash(requisites));

  QString name = source(QStringLiteral("ЗакФамилия"));
  if (const QString first = source(QStringLiteral("ЗакИмя")); !first.isEmpty())
    name += kBlank + initial(first) + QLatin1Char('.');
  if (const QString middle = source(QStringLiteral("ЗакОтчество")); !middle.isEmpty())
    name += initial(middle) + QLatin1Char('.');
  if (const QString position = source(QStringLiteral("ЗакДолжность")); !position.isEmpty()) {
    if (!name.isEmpty()) name += QStringLiteral(", ");
    name += position;
  }
  name = orDash(name);
  // For an individual with nothing composed, the name comes from ЗакНаим split at blanks. An empty
  // ЗакНаим writes "", not "-".
  if (value(QStringLiteral("ЗакТип")) == kIndividual && name == kDash) {
    const QString whole = source(QStringLiteral("ЗакНаим"));
    name = whole.isEmpty() ? QString() : nameWithInitials(whole.split(kBlank), true);
  }
  setTarget(QStringLiteral("ЗакФамилияИО"), name);
}

void DerivedTexts::composeEngineer() {
  const bool individual = value(QStringLiteral("КИТип")) == kIndividual;
  // Each pair names the individual's key and then the organisation's key for the same datum.
  auto pick = [individual](const char* ofIndividual, const char* ofOrganisation) {
    return QString::fromUtf8(individual ? ofIndividual : ofOrganisation);
  };

  setTarget(QStringLiteral("КИТелефонКИ"), orDash(source(pick("КИТелефонФиз", "КИТелефон"))));

  QString post = source(pick("КИАдресФиз", "КИАдрес"));
  const QString mail = source(pick("КИЭлПочтаФиз", "КИЭлПочта"));
  // A postal address and an e-mail are joined by ", ", and either one stands alone when the other
  // is empty.
  if (post.isEmpty()) post = mail;
  else if (!mail.isEmpty()) post += QStringLiteral(", ") + mail;
  setTarget(QStringLiteral("КИАдресПочта"), orDash(post));

  setTarget(QStringLiteral("КИОргКИ"), orDash(source(pick("КИОргНаимФиз", "КИОргНаим"))));

  QString full = source(pick("КИФамилия", "КИОргФамилия"));
  if (const QString v = source(pick("КИИмя", "КИОргИмя")); !v.isEmpty()) full += kBlank + v;
  if (const QString v = source(pick("КИОтчество", "КИОргОтчество")); !v.isEmpty()) full += kBlank + v;
  full = orDash(full);
  setTarget(QStringLiteral("КИФИО"), full);

  const QString document = QStringLiteral("КИДокФЮ");
  // An individual's document is always overwritten, with "" when КИАттестат is empty.
  if (individual) {
    setTarget(document, source(QStringLiteral("КИАттестат")));
  } else if (value(document).isEmpty()) {
    // A document already written stays, whatever the registration numbers hold now.
    QString d = source(QStringLiteral("КИОГРН"));
    if (const QString accreditation = source(QStringLiteral("КИАккр")); !accreditation.isEmpty()) {
      if (!d.isEmpty()) d += QStringLiteral(", ");
      d += accreditation;
    }
    setTarget(document, orDash(d));
  }

  QString signature = QStringLiteral("_");
  if (checked(QStringLiteral("МППодписьКИ"), true)) {
    // КИФИО is read back after the write above. With МППодписьКИ absent or checked, "Сидоров Олег
    // Павлович" becomes "Сидоров О.П."; unchecked or blank gives "_".
    const QString f = value(QStringLiteral("КИФИО"));
    if (!f.isEmpty() && f != kDash) signature = nameWithInitials(f.split(kBlank), false);
  }
  setTarget(QStringLiteral("КИФамилияИО"), signature);
}

}  // namespace geometry
