#pragma once
// Texts composed from the fields they are made of, in the first instance of
// their sections: a readable address and an other-address text from a coded
// address, a customer's short requisites and name with initials, and a
// cadastral engineer's phone, postal and e-mail address, organisation, full
// name, document and name with initials. Every key is looked up on each run;
// a key the tables lack is passed over, so tables with all, some or none of
// these fields are served. Nothing is shown or asked.
#include <QString>
#include <functional>

namespace engine {
class FormEngine;
}

namespace geometry {

// The address entry's rules for one address element, handed in by the window
// that owns the address entry (address levels: 1 district, 2 city, 5 locality,
// 6 street, 7 house, 8 block, 9 building).
struct AddressElementRules {
  // The element as name followed by its type abbreviation.
  std::function<QString(const QString& text, int level)> NormalizeAddressElement;
  // The last word (the type) moved in front, or cut off when cut is set.
  std::function<QString(const QString& text, bool cut)> MoveAddressTypeFirst;
};

class DerivedTexts {
 public:
  DerivedTexts(engine::FormEngine& engine, AddressElementRules rules);

  // bTolkoKI: only the engineer's texts; bBezAdresa: all but the address texts.
  void ComposeDerivedTexts(bool bTolkoKI, bool bBezAdresa);

 private:
  void composeAddress();
  void composeCustomer();
  void composeEngineer();

  // A source value as read; "" for a key the tables lack.
  QString value(const QString& key);
  // A source that counts: "" for "" and "-", else its trimmed text.
  QString source(const QString& key);
  // Writes a target: a "Расчет" field's stored text or a shown field's
  // control (which runs its change reaction). A missing key writes nothing.
  void setTarget(const QString& key, const QString& text);
  bool checked(const QString& key, bool absentMeans);

  engine::FormEngine& engine_;
  AddressElementRules rules_;
};

}  // namespace geometry
