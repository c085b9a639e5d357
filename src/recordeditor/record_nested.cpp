// Opening what a record keeps inside it: the nested record of a grid row and
// the address of a field.
#include <QTabBar>

#include "address/address_exchange.h"
#include "address/frm_adres.h"
#include "address/location_element.h"
#include "app/module1_text.h"
#include "engine/form_engine.h"
#include "platform/grid/flex_grid.h"
#include "platform/ui.h"
#include "platform/xml.h"
#include "recordeditor/frm_md_multi.h"
#include "recordeditor/record_commands.h"
#include "recordeditor/record_nested.h"
#include "xmlexport/dictionary_lookup.h"
#include "platform/focus_keeper.h"

namespace recordeditor {
namespace {

// Shown whenever the grid, its row, its columns or the nested editor leave nothing to edit.
const QString kNoEditing = QStringLiteral("Извините, но для данного показателя редактирование не предусмотрено.");

// The ICm value that marks the column showing a nested record; EditGridRecord looks for it.
constexpr int kNestedRecordKind = 20;

// The first element called name at or below node, depth first.
platform::xml::Node FirstElement(const platform::xml::Node& node, const QString& name) {
  // Pre-order: the node itself is tested before its children, so a root called name is returned at
  // once. An empty Node means none was found.
  if (node.isElement() && node.name() == name) return node;
  for (const platform::xml::Node& child : node.childElements())
    if (platform::xml::Node found = FirstElement(child, name)) return found;
  return {};
}

}  // namespace

// The sixteen parts always come out in kParts order, and a missing element gives an empty part. A
// text that parses therefore always yields fifteen apostrophes.
QString ParseAddressXml(const QString& text, const engine::FormEngine* regions) {
  const QString cleaned = Module1::CleanCellText(text, true);
  if (cleaned.isEmpty()) return {};
  const platform::xml::Document doc = platform::xml::Document::parseText(cleaned);
  const platform::xml::Node root = doc.isNull() ? platform::xml::Node() : doc.root();
  if (!root || (root.name() != QStringLiteral("Location") && root.name() != QStringLiteral("Address"))) return {};
  static const char* const kParts[] = {"Code_KLADR", "Code_OKATO", "Postal_Code", "Region",
                                       "District",   "City",       "Locality",    "Street",
                                       "Level1",     "Level2",     "Apartment",   "Level3",
                                       "Urban_District", "Soviet_Village", "Note", "Other"};
  QStringList parts;
  for (const char* name : kParts) {
    const QString key = QString::fromLatin1(name);
    // Searched from the root down, depth first: of several elements with the same name, the first
    // one met in that order wins.
    const platform::xml::Node e = FirstElement(root, key);
    QString part;
    if (!e) {
    } else if (key == QStringLiteral("Region")) {
      // The region is stored as its code; the dialog wants its name.
      if (regions) part = xmlexport::DictionaryLookup(*regions).НайтиВКлассификатореТекст(e.text().trimmed(), QStringLiteral("dRegionsRF"));
    } else if (e.hasAttributes()) {
      // With attributes, Name comes first, then Value and Type, each appended after a space when
      // present. For example, Name "A" and Type "B" give "A B"; an element with none of the three
      // gives "".
      part = e.attribute(QStringLiteral("Name"));
      for (const QString& a : {QStringLiteral("Value"), QStringLiteral("Type")})
        if (e.hasAttribute(a)) part = (part.isEmpty() ? QString() : part + u' ') + e.attribute(a);
    } else {
      // Without attributes, the element's own text is the part.
      part = e.text();
    }
    parts << part.trimmed();
  }
  return parts.join(u'\'');
}

// Opens the nested record of the current grid row in a modal nested editor. The grid is the one of
// the element index FGIndex, and row 0 is refused. The record needs both a column that shows it
// (ICm 20) and a column whose idCST names that column's id.
void RecordCommands::EditGridRecord() {
  platform::FlexGrid* grid = grids_.GridOf(e_.FGIndex);
  const int q = e_.FGIndex < 0 ? -1 : engine::ElementRow(e_.FGIndex);
  if (!grid || q < 0 || q >= static_cast<int>(e_.fields.size()) || grid->Row() < 1) {
    platform::Ui::message(kNoEditing, platform::MsgIcon::Information);
    return;
  }
  const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(q)];
  // The column that shows the record and the column that keeps it.
  int shown = -1;
  bool kept = false;
  // kept is never set in this loop, so it runs over every column; only the first kind-20 column
  // becomes shown. Grid column 0 is skipped here and in the second pass.
  for (int col = 1; col < grid->Cols() && (shown < 0 || !kept); ++col) {
    const int c = e_.GetTableColumn(q, col);
    if (c < 0) continue;
    const engine::ColumnDescriptor& d = e_.columns[static_cast<size_t>(c)];
    if (shown < 0 && engine::WholeNumber(d.ICm) == kNestedRecordKind) shown = c;
  }
  if (shown >= 0) {
    const QString id = e_.columns[static_cast<size_t>(shown)].sIt;
    // The keeping column is any column whose idCST, split on spaces, contains the shown column's
    // sIt.
    for (int col = 1; col < grid->Cols() && !kept; ++col) {
      const int c = e_.GetTableColumn(q, col);
      if (c < 0) continue;
      const QStringList words = e_.columns[static_cast<size_t>(c)].idCST.split(u' ', Qt::SkipEmptyParts);
      kept = words.contains(id);
    }
  }
  if (shown < 0 || !kept) {
    platform::Ui::message(kNoEditing, platform::MsgIcon::Information);
    return;
  }
  const engine::ColumnDescriptor& c = e_.columns[static_cast<size_t>(shown)];
  // The caption is the field caption, then the row number, then the column caption. qMain, kMain
  // and rowMain tell the save which owner field, element and grid row receive the record.
  EditorOpenParameters p = w_.NestedParameters(
      c.idCST, f.sC + QStringLiteral(" - строка ") + QString::number(grid->Row()) + QStringLiteral(" - ") + c.sCt);
  p.qMain = q;
  p.kMain = e_.FGIndex;
  p.rowMain = grid->Row();
  p.filtrDoc = w_.Parameters().filtrDoc;
  {
    // The nested editor lives only inside this block, so it is destroyed before e_.УбратьКомбо()
    // runs.
    frmMDMulti nested(p, &w_, w_.NestedIo());
    if (nested.Loaded()) nested.ShowModal();
    else platform::Ui::message(kNoEditing, platform::MsgIcon::Information);
  }
  e_.УбратьКомбо();
}

// Only the root is renamed. A text that does not start with "<Location", such as "Error!" or "",
// comes back unchanged, and the closing tag is renamed only when it ends the text.
QString ShortAddressXml(const QString& codedAddress) {
  QString xml = address::BuildLocationXml(codedAddress);
  const QString open = QStringLiteral("<Location"), close = QStringLiteral("</Location>");
  if (!xml.startsWith(open)) return xml;
  xml = QStringLiteral("<Address") + xml.mid(open.size());
  if (xml.endsWith(close)) xml = xml.chopped(close.size()) + QStringLiteral("</Address>");
  return xml;
}

// Fills the shared address exchange and shows the address dialog. Once the dialog is accepted, it
// stores the address element in field n and the readable text in the companion field when
// companion >= 0. Regions are looked up in the main engine when the parameters name one; otherwise
// this page's engine is used.
void RecordCommands::EditAddress(int n, int companion) {
  const int r = n < 0 ? -1 : engine::ElementRow(n);
  if (r < 0 || r >= static_cast<int>(e_.fields.size())) return;
  const engine::FieldDescriptor& f = e_.fields[static_cast<size_t>(r)];
  address::AddressExchange& x = address::AddressExchangeGlobals();
  x.iRejimDial = address::kModeFullAddress;
  x.qAdres = n;
  x.kAdres = companion;
  const QString stored = e_.ElementText(n);
  engine::FormEngine* main = w_.Parameters().mainEngine;
  engine::FormEngine& regions = main ? *main : e_;
  const bool shortForm = f.idCS == QStringLiteral("Адрес05");
  x.sAdresIn = ParseAddressXml(stored, &regions);
  if (shortForm) {
    // A field filled before it kept its element holds the coded text itself.
    if (x.sAdresIn.isEmpty() && !stored.trimmed().startsWith(u'<')) x.sAdresIn = stored;
    // Short-form fields run the dialog in mode 1 instead of the full-address mode.
    x.iRejimDial = 1;
  }
  // Reset before the dialog: afterwards only -1 counts as accepted, and any other value leaves
  // both fields untouched.
  x.bDialOK = 0;
  x.isOwner = Module1::NormalizeBlanks(w_.windowTitle());
  {
    const platform::FocusKeeper keep;
    address::frmAdres::Show(regions, x, &w_);
  }
  if (x.bDialOK != -1) return;
  // The field keeps the address as the element the record's checks and save
  // read, not as the dialog's coded text.
  const QString value = shortForm ? ShortAddressXml(x.sAdresRez) : address::BuildLocationXml(x.sAdresRez);
  // A refused default leaves both fields as they were and only reports it in the status.
  if (value == QStringLiteral("Error!")) {
    w_.SetStatus(QStringLiteral("Адрес не изменен."));
    return;
  }
  QString readable = x.sAdresTxtAll.trimmed();
  // One trailing comma is dropped: "A, 1," becomes "A, 1".
  if (readable.endsWith(u',')) readable.chop(1);
  e_.SetElementText(n, value);
  if (companion >= 0) e_.SetElementText(companion, readable);
}

}  // namespace recordeditor
