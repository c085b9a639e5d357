/*
 * Builds the standard ODF text template (.ott) of a section from the engine's field and column
 * descriptors. StandardContent writes content.xml: a heading, one "caption: {{key}}" paragraph per
 * plain field, and per grid a captioned table whose single body row holds {{grid.column}} markers.
 * WriteStandardTemplate packs that with fixed styles and a manifest. EnsureStandardTemplate keeps
 * the file in the templates folder and rewrites an existing one only when it still matches the
 * content made with hidden columns.
 */
#include "office/standard_templates.h"

#include <QDir>
#include <QFileInfo>

#include "app/module1_globals.h"
#include "engine/form_engine.h"
#include "office/odf_package.h"
#include "platform/program_folder.h"

namespace office {
namespace {

// toHtmlEscaped also escapes the double quote, so the result fits in element text and in attribute
// values.
QString Esc(QString t) { return t.toHtmlEscaped(); }

// A caption as printed: without the mark "! " of a mandatory field or column.
QString Caption(QString c) {
  // Only one leading '!' is removed. For example, " ! Дата " becomes "Дата".
  c = c.trimmed();
  if (c.startsWith(u'!')) c.remove(0, 1);
  return c.trimmed();
}

// Fields that say how to print, not what.
bool Printed(const engine::FieldDescriptor& f) {
  // A field with an empty key has no marker to fill, so it is left out as well.
  return !f.sI.isEmpty() && !f.sI.startsWith(QStringLiteral("ШБ"));
}

// Defines the automatic styles Cell (bordered table cell) and Head (bold paragraph), which the
// generated body refers to by name.
const char kContentHead[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2">
<office:automatic-styles>
<style:style style:name="Cell" style:family="table-cell"><style:table-cell-properties fo:border="0.5pt solid #000000" fo:padding="0.05cm"/></style:style>
<style:style style:name="Head" style:family="paragraph" style:parent-style-name="Standard"><style:text-properties fo:font-weight="bold"/></style:style>
</office:automatic-styles>
<office:body><office:text>
)";

const char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2">
<office:font-face-decls><style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'" style:font-family-generic="roman" style:font-pitch="variable"/></office:font-face-decls>
<office:styles>
<style:default-style style:family="paragraph"><style:text-properties style:font-name="Liberation Serif" fo:font-family="'Liberation Serif'" fo:font-size="12pt" fo:language="ru" fo:country="RU"/></style:default-style>
<style:style style:name="Standard" style:family="paragraph"/>
<style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:parent-style-name="Standard"><style:paragraph-properties fo:margin-bottom="0.3cm" fo:text-align="center"/><style:text-properties fo:font-size="14pt" fo:font-weight="bold"/></style:style>
</office:styles>
<office:automatic-styles><style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2.5cm" fo:margin-right="1.5cm"/></style:page-layout></office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1"/></office:master-styles>
</office:document-styles>
)";

// Declares the package a text template, matching the mimetype WriteStandardTemplate sets;
// FillTemplate replaces this media type with the text type when it fills the template.
const char kManifest[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text-template"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
)";

// Every cell gets the bordered Cell style, and a non-empty style names the paragraph style of its
// text. The text is inserted as given, so callers escape it first.
QString Cell(const QString& text, const QString& style = QString()) {
  return QStringLiteral("<table:table-cell table:style-name=\"Cell\" office:value-type=\"string\"><text:p%1>%2</text:p></table:table-cell>")
      .arg(style.isEmpty() ? QString() : QStringLiteral(" text:style-name=\"%1\"").arg(style), text);
}

}  // namespace

QString TemplatesFolder() { return platform::joinPath(platform::programFolder(), Module1::sDirShabl); }

namespace {

// The content of the standard template of section s. The columns printed are
// those the window shows; withHidden adds the hidden ones (width 0, the coded
// address beside the readable one), as the templates of earlier versions had.
QByteArray StandardContent(const engine::FormEngine& e, int s, bool withHidden) {
  // The heading uses sRazdC, falling back to sRazdT when sRazdC is empty.
  QString body = QStringLiteral("<text:h text:style-name=\"Heading_20_1\" text:outline-level=\"1\">%1</text:h>\n")
                     .arg(Esc(e.sections[s].sRazdC.isEmpty() ? e.sections[s].sRazdT : e.sections[s].sRazdC));
  const int first = e.iRazdStart[s];
  const int last = std::min(e.iRazdStart[s + 1], static_cast<int>(e.fields.size()));
  int tableNo = 0;
  for (int row = first; row < last; ++row) {
    const engine::FieldDescriptor& f = e.fields[row];
    if (!Printed(f)) continue;
    // A field with a negative iIt is a plain field. Any other is a grid whose columns come from
    // GetTableColumn, counted from 1 until it returns a negative row.
    if (f.iIt < 0) {
      body += QStringLiteral("<text:p>%1: {{%2}}</text:p>\n").arg(Esc(Caption(f.sC)), Esc(f.sI));
      continue;
    }
    QStringList captions, markers;
    for (int c = 1;; ++c) {
      const int colRow = e.GetTableColumn(row, c);
      if (colRow < 0) break;
      const engine::ColumnDescriptor& column = e.columns[colRow];
      // Columns with a negative iWt are never printed; those whose iWtStart is 0 are printed only
      // with withHidden.
      if (column.iWt < 0 || (column.iWtStart == 0 && !withHidden)) continue;
      captions << Cell(Esc(Caption(column.sCt)), QStringLiteral("Head"));
      markers << Cell(QStringLiteral("{{%1.%2}}").arg(Esc(f.sI), Esc(column.sIt)));
    }
    // The grid's caption is written even when no column remains, but then no table follows it.
    body += QStringLiteral("<text:p text:style-name=\"Head\">%1</text:p>\n").arg(Esc(Caption(f.sC)));
    if (captions.isEmpty()) continue;
    // Tables are named Таблица1, Таблица2, … in row order within this template, with one column
    // element repeated once per caption.
    body += QStringLiteral("<table:table table:name=\"Таблица%1\"><table:table-column table:number-columns-repeated=\"%2\"/>\n")
                .arg(++tableNo)
                .arg(captions.size());
    body += QStringLiteral("<table:table-header-rows><table:table-row>%1</table:table-row></table:table-header-rows>\n")
                .arg(captions.join(QString()));
    // This single body row is the row template that FillXmlPart copies once per grid data row and
    // then removes. The empty paragraph after it keeps adjacent tables apart.
    body += QStringLiteral("<table:table-row>%1</table:table-row></table:table>\n<text:p/>\n").arg(markers.join(QString()));
  }
  return QByteArray(kContentHead) + body.toUtf8() + QByteArrayLiteral("</office:text></office:body></office:document-content>\n");
}

bool ValidSection(const engine::FormEngine& e, int s) {
  // s + 1 must index iRazdStart, because a section's rows end where the next section's start.
  return s >= 0 && s < static_cast<int>(e.sections.size()) && s + 1 < static_cast<int>(e.iRazdStart.size());
}

}  // namespace

bool WriteStandardTemplate(const engine::FormEngine& e, int s, const QString& path, QString& error) {
  if (!ValidSection(e, s)) {
    error = QStringLiteral("Раздел не найден.");
    return false;
  }
  OdfPackage p;
  // The package is marked as a template; filling later turns it into a text document.
  p.set(QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.text-template"));
  p.set(QStringLiteral("content.xml"), StandardContent(e, s, false));
  p.set(QStringLiteral("styles.xml"), QByteArray(kStyles));
  p.set(QStringLiteral("META-INF/manifest.xml"), QByteArray(kManifest));
  return WriteOdfPackage(path, p, error);
}

QString EnsureStandardTemplate(const engine::FormEngine& e, int s, QString& error) {
  if (!ValidSection(e, s)) return QString();
  const QString folder = TemplatesFolder();
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("Не удалось создать папку шаблонов \"%1\".").arg(folder);
    return QString();
  }
  const QString path = platform::joinPath(folder, e.sections[s].sRazd + QStringLiteral(".ott"));
  if (QFileInfo::exists(path)) {
    // A template an earlier version made, with the hidden columns, and never
    // edited since is made anew; any other is the user's and stays.
    OdfPackage old;
    QString unread;
    // A file that cannot be read, or has no content.xml, gives a null content and is kept as it
    // is; the read message in unread is not passed on.
    const QByteArray* content = ReadOdfPackage(path, old, unread) ? old.find(QStringLiteral("content.xml")) : nullptr;
    // The file is rewritten only when its content equals the version with hidden columns and
    // differs from the one without. For a section with no hidden columns the two are equal, so an
    // existing file is always kept.
    if (!content || *content != StandardContent(e, s, true) || *content == StandardContent(e, s, false)) return path;
  }
  // On a failed write the path is dropped and error holds WriteOdfPackage's message.
  return WriteStandardTemplate(e, s, path, error) ? path : QString();
}

}  // namespace office
