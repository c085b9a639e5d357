#pragma once
// The export driver: builds one XML document of the open document, either
// the StdCostDocument (STD_Cadastral_Cost.xsd, root LandValuation) or the
// FdGkoDocument of one kind of valuation (FD_GKO.xsd, root
// FD_State_Cadastral_Valuation). The skeleton comes from the XML paths of
// the field and grid-column tables; every present instance of a section that
// may occur several times gets its own copy of the section's element, every
// grid row its own copy of the row element; the row writer fills them and
// the findings go to the XML-export protocol, which the caller has started.
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/xml.h"
#include "xmlexport/dictionary_lookup.h"
#include "xmlexport/node_bin.h"
#include "xmlexport/row_writer.h"
#include "xmlexport/valuation_kinds.h"

class QIODevice;

namespace engine {
class FormEngine;
}
namespace platform {
class FlexGrid;
}

namespace xmlexport {

inline const QString kStdRoot = QStringLiteral("LandValuation");
inline const QString kFdRoot = QStringLiteral("FD_State_Cadastral_Valuation");

// Where the branch of a district or quarter tab lies in the StdCostDocument.
struct RegionNodeIdx {
  QString caption;      // the tab's caption
  int regionIndex = 0;  // among all Cadastral_Region elements
  int districtIndex = 0;  // among the children of the region's Cadastral_Districts
  int blockIndex = 0;   // among the children of the district's Cadastral_Blocks (quarters)
};

class XmlExportDriver {
 public:
  explicit XmlExportDriver(engine::FormEngine& e);
  ~XmlExportDriver();
  XmlExportDriver(const XmlExportDriver&) = delete;
  XmlExportDriver& operator=(const XmlExportDriver&) = delete;

  // Builds the StdCostDocument.
  platform::xml::Document BuildStd();
  // Writes the StdCostDocument into device, the same bytes as BuildStd()
  // serialised, with the same findings, without holding its rows: each
  // Parcel is written out as soon as it is filled. False when a write failed.
  bool WriteStd(QIODevice& device, platform::xml::Encoding encoding);
  // Builds the FdGkoDocument of kind (0 .. 4). The sections every kind
  // shares give the same findings for each kind: only the first document a
  // driver builds reports them.
  platform::xml::Document BuildFd(int kind);
  // Whether the document holds the section of kind: a present instance.
  bool KindPresent(int kind);

  // The Parcels element of the tab named sRazdProt, found through
  // aRegionNodeIdx; a null node when no record names it.
  platform::xml::Node НачальныйАдрес(const platform::xml::Document& doc) const;

  std::vector<RegionNodeIdx> aRegionNodeIdx;
  RowWriterGlobals globals;  // sRazdProt among them
  // Headings of the protocol's groups of findings while an FdGkoDocument is
  // built: the shared sections, then the kind's own section; "" for none.
  QString commonGroup;
  QString kindGroup;
  DictionaryLookup& lookup() { return lookup_; }

 private:
  struct Branch;
  // A district or quarter tab and where its rows go.
  struct StdTab {
    int n = 0;
    bool quarter = false;
    QString numbers[3];
    QString caption;
    platform::xml::Node parcels;  // of its branch; none when not found
    int fieldRow = -1;            // of its grid of parcels
    platform::FlexGrid* grid = nullptr;
  };
  void Prepare(bool fd);
  platform::xml::Document Skeleton(const QString& rootName, int kind);
  // The values of the fields and grids of instance n of section s into
  // instanceElement (whose path is instancePath).
  void WriteInstance(int s, int n, platform::xml::Node instanceElement, const QString& instancePath,
                     const QString& rootName, bool withGrids);
  void WriteField(int row, int n, platform::xml::Node instanceElement, const QString& instancePath);
  // The cleaned text of field row of instance n without the characters XML
  // cannot hold; leaving any out is a finding of the field in section.
  QString FieldText(int row, int n, bool dashMeansEmpty, const QString& section);
  // The finding of field row in section whose text typed was cut to kept.
  void ReportCut(int row, const QString& section, const QString& typed, const QString& kept);
  // The rows of a grid into copies of the row template below container;
  // false when no row was written.
  bool WriteGridRows(int fieldRow, int n, platform::xml::Node scope, const QString& scopePath,
                     const QString& tablePath);
  void WriteNestedRows(int parentFieldRow, int n, int parentRow, platform::xml::Node rowElement);
  // The rows of the grids below parentFieldRow's rows whose row number names
  // none of parentRows: they belong nowhere and go to the protocol.
  void ReportOrphanRows(int parentFieldRow, int n, const std::set<int>& parentRows);
  // The StdCostDocument without its districts and quarters.
  platform::xml::Document StdSkeleton();
  // A recipient element left without attributes is told.
  void ReportNoRecipient(const platform::xml::Document& doc);
  // The branches of the district and quarter tabs, aRegionNodeIdx, and the
  // tabs in their order.
  std::vector<StdTab> StdBranches(platform::xml::Document& doc);
  // The non-empty rows of the tab's grid into copies of parcelTemplate placed
  // before `before` in its Parcels, each handed to filled once written;
  // false when the grid has none.
  bool FillParcels(const StdTab& t, platform::xml::Node parcelTemplate, platform::xml::Node before, NodeBin& bin,
                   const std::function<void(platform::xml::Node)>& filled);
  // The tab's mandatory grid of parcels gave no row.
  void ReportUnfilled(const StdTab& t);
  // Removes the templates and the Parcels and Cadastral_Blocks left empty.
  void StdCleanup(platform::xml::Document& doc);
  void Prune(platform::xml::Node element, platform::xml::Node stop);
  void Report(int messageKind, int severity, const QString& text) const;
  platform::FlexGrid* Grid(int n, int fieldRow);

  engine::FormEngine& e_;
  DictionaryLookup lookup_;
  NodeBin* bin_ = nullptr;                 // of the document being built
  bool commonReported_ = false;            // an FdGkoDocument has reported the shared sections
  std::map<int, std::vector<int>> nested_;  // field row of a grid -> field rows of the grids below its rows
  std::map<int, int> nestedParent_;         // field row of a nested grid -> its parent grid's field row
};

}  // namespace xmlexport
