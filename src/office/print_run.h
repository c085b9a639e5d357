#pragma once
// The office work behind the print commands: filling the print template of
// every section instance chosen for printing, saving it as a Writer (.odt) or
// Word (.doc) document, printing it when the settings say so; joining printed
// documents into one; opening a section's template for editing; converting
// printed documents to PDF. Findings go into the print protocol and the PDF
// protocol.
#include <QString>
#include <QStringList>

#include "office/office_runner.h"

namespace engine {
class FormEngine;
}

namespace office {

// The document settings that steer printing.
struct PrintSettings {
  QString folder;           // where printed documents go (made when missing)
  bool keepCopies = false;  // МПСохранятьКопии: a new printing becomes a numbered copy
  bool autoPrint = false;   // МПАвтоПечать: print on the default printer as well
  bool dashes = false;      // МППечататьПрочерки: "-" in empty grid cells
};

// Sections that are never printed.
bool IsPrintableSection(const QString& key);

class PrintRun {
 public:
  // documentName: the document's name or path as the name box shows it.
  PrintRun(engine::FormEngine& engine, const OfficeRunner& runner, const QString& documentName);

  // Read from the settings section of the document.
  PrintSettings Settings() const;
  // The name every printed document begins with: the document's bare name.
  QString DocumentStem() const;

  // Prints every present instance whose print mark is set. True only when at
  // least one document was made and nothing failed; findings go into the
  // print protocol, which is shown when it holds any.
  bool PrintMarked(bool writer);
  // The printed documents made by the last PrintMarked.
  const QStringList& Produced() const { return produced_; }

  // Joins the documents, in the order given, into "<stem> Все разделы" in the
  // folder of printed documents; output receives its path.
  bool JoinDocuments(const QStringList& documents, bool writer, QString& output, QString& error);

  // The print template of instance n of section s: the template field's
  // file, else the standard template (made when missing). "" with a message.
  QString TemplateOf(int s, int n, QString& error) const;
  // A template in Word's formats becomes an .odt of its own (named after the
  // source's name and a hash of its full path) in "Преобразованные" beside the
  // standard templates, with the checksum of the bytes it was made from in
  // "<copy>.source"; it is made again whenever the source's bytes differ.
  // Others are returned as they are.
  QString UsableTemplate(const QString& path, QString& error) const;

  // Converts the files to PDF beside them, "<stem>.pdf"; of two files of one
  // stem in one folder, the later in name order gets "<name>.<ext>.pdf". A PDF
  // file is not converted. The PDF protocol gets a line per file not
  // converted. Returns the number of PDF files written.
  int ConvertToPdf(const QStringList& files);

 private:
  bool PrintOne(int s, int n, bool writer, const PrintSettings& settings);
  void Finding(const QString& text, int severity) const;

  engine::FormEngine& e_;
  const OfficeRunner& runner_;
  QString documentName_;
  QStringList produced_;
};

}  // namespace office
