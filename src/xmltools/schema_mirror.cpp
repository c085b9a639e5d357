/*
 * Builds the HTML mirror as a libxml2 document and writes it out as a page. CreateSkeleton must
 * come first, because it makes the root that isEmpty and HtmlPage read. СоздатьУзелСхемы then
 * appends numbered blocks, and it shares counter_ and firstBlock_ across all its calls. pageFiles
 * lists the page, schema.js and three pictures; SaveTo writes that list, and ReplacedFiles
 * compares it with what is already on disk.
 */
#include "xmltools/schema_mirror.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "platform/whole_file.h"

namespace xmltools {

using platform::xml::Node;

Node SchemaMirror::CreateSkeleton() {
  Node div = xmlMirror_.createRoot(QStringLiteral("div"));
  div.setAttribute(QStringLiteral("class"), QStringLiteral("schema"));
  Node script = div.appendElement(QStringLiteral("script"));
  script.setAttribute(QStringLiteral("type"), QStringLiteral("text/javascript"));
  script.setAttribute(QStringLiteral("src"), QStringLiteral("schema.js"));
  script.setText(QStringLiteral(" "));
  return div;
}

Node SchemaMirror::СоздатьУзелСхемы(const QString& name, Node docParent, int level, int tip) {
  // The number advances before the checks, so a call that makes nothing still uses a number, and
  // later ids skip it.
  const int n = ++counter_;
  const QString number = QString::number(n);
  if (docParent.isNull() || tip < 0 || tip > 3) return Node();
  // Tips 0 (element) and 2 (attribute) get a children block; tips 1 and 3 are leaves.
  const bool withChildren = tip == 0 || tip == 2;
  Node block = docParent.appendElement(QStringLiteral("div"));
  // The indent is 15 px per level: level 3 gives "margin-left:45px;".
  block.setAttribute(QStringLiteral("style"), QStringLiteral("margin-left:") + QString::number(15 * level) +
                                                  QStringLiteral("px;"));
  block.setAttribute(QStringLiteral("id"), number);
  Node nobr = block.appendElement(QStringLiteral("nobr"));
  Node holder = nobr;
  if (withChildren) {
    holder = nobr.appendElement(QStringLiteral("a"));
    // showS(n) looks up the element with id "s"+n, which is the children block made below for this
    // same number.
    holder.setAttribute(QStringLiteral("href"), QStringLiteral("javascript:showS('") + number + QStringLiteral("')"));
  }
  Node img = holder.appendElement(QStringLiteral("img"));
  // Tip 1 gets t.gif, tip 3 gets e.gif, and tips 0 and 2 get p.gif.
  img.setAttribute(QStringLiteral("src"), tip == 1   ? QStringLiteral("t.gif")
                                          : tip == 3 ? QStringLiteral("e.gif")
                                                     : QStringLiteral("p.gif"));
  img.setAttribute(QStringLiteral("width"), QStringLiteral("9"));
  img.setAttribute(QStringLiteral("height"), QStringLiteral("9"));
  img.setAttribute(QStringLiteral("border"), QStringLiteral("0"));
  img.setAttribute(QStringLiteral("id"), QStringLiteral("i") + number);
  Node label = holder.appendElement(tip == 2 ? QStringLiteral("i") : QStringLiteral("span"));
  label.setText(QStringLiteral(" ") + name);
  if (!withChildren) return block;
  // The children block is a sibling that follows the node's block under docParent, not a child of
  // it. Callers add descendants to this returned block.
  Node children = docParent.appendElement(QStringLiteral("div"));
  children.setAttribute(QStringLiteral("style"),
                        firstBlock_ ? QStringLiteral("display:none;") : QStringLiteral("display:block;"));
  firstBlock_ = true;
  children.setAttribute(QStringLiteral("id"), QStringLiteral("s") + number);
  children.setText(QStringLiteral(" "));
  return children;
}

QByteArray SchemaMirror::HtmlPage(const QString& title) const {
  QByteArray page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
  // The title is HTML-escaped before it is put in the page.
  page += title.toHtmlEscaped().toUtf8();
  page += "</title></head><body>\n";
  // An empty mirror still gives a complete page with an empty body.
  if (!isEmpty()) page += xmlMirror_.root().toXml().toUtf8();
  page += "\n</body></html>\n";
  return page;
}

QList<QPair<QString, QByteArray>> SchemaMirror::pageFiles(const QString& htmlPath) const {
  const QString folder = QFileInfo(htmlPath).absolutePath();
  // The page must stay at index 0: ReplacedFiles skips exactly that entry.
  return {{htmlPath, HtmlPage(QFileInfo(htmlPath).completeBaseName())},
          {QDir(folder).filePath(QStringLiteral("schema.js")), MirrorScript()},
          {QDir(folder).filePath(QStringLiteral("p.gif")), MirrorPicture(QStringLiteral("p.gif"))},
          {QDir(folder).filePath(QStringLiteral("t.gif")), MirrorPicture(QStringLiteral("t.gif"))},
          {QDir(folder).filePath(QStringLiteral("e.gif")), MirrorPicture(QStringLiteral("e.gif"))}};
}

QStringList SchemaMirror::ReplacedFiles(const QString& htmlPath) const {
  QStringList out;
  const QList<QPair<QString, QByteArray>> files = pageFiles(htmlPath);
  for (qsizetype i = 1; i < files.size(); ++i) {  // the page itself is the user's choice
    QFile f(files[i].first);
    // A file that is missing or cannot be opened is not listed; only a readable file with
    // different bytes is.
    if (f.open(QIODevice::ReadOnly) && f.readAll() != files[i].second) out << QFileInfo(files[i].first).fileName();
  }
  return out;
}

bool SchemaMirror::SaveTo(const QString& htmlPath, QString* error) const {
  // Files are written in list order. The first failure stops the loop, and the files already
  // written stay on disk.
  for (const auto& [path, bytes] : pageFiles(htmlPath)) {
    const platform::FileWriteResult written = platform::writeFileWhole(path, bytes);
    if (!written.ok) {
      if (error) *error = path + QStringLiteral(": ") + written.error;
      return false;
    }
  }
  return true;
}

QByteArray MirrorScript() {
  return "function showS(n) {\n"
         "  var s = document.getElementById('s' + n);\n"
         "  if (!s) return;\n"
         "  s.style.display = (s.style.display == 'none') ? 'block' : 'none';\n"
         "}\n";
}

// Small pictures drawn here; browsers tell their format from the bytes, so
// the names the mirror uses can stay.
QByteArray MirrorPicture(const QString& name) {
  // 9×9 with a transparent background. p.gif is a framed plus, t.gif a filled square, and any
  // other name a filled circle.
  QImage img(9, 9, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  if (name == QStringLiteral("p.gif")) {
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(0, 0, 8, 8);
    p.drawLine(2, 4, 6, 4);
    p.drawLine(4, 2, 4, 6);
  } else if (name == QStringLiteral("t.gif")) {
    p.fillRect(2, 2, 5, 5, QColor(0x30, 0x70, 0xb0));
  } else {
    p.setBrush(QColor(0x20, 0x90, 0x40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 7, 7);
  }
  // The painter is ended before the image is saved, so all drawing is finished in the bytes.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return bytes;
}

}  // namespace xmltools
