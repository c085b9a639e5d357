#pragma once
// The one place that starts LibreOffice. Every call runs headless with a
// private user profile (a running LibreOffice of the user would otherwise
// take the job and write nothing), one run at a time on that profile (across
// processes too), with an argument list (no shell), a timeout that stops the
// office with everything it started, and a check that the promised output
// file exists and is new. A document opened for the user comes up in a
// window, on a private profile of its own that sets the office's interface
// to Russian.
//
// The program is `soffice` on the PATH, or what TRV_SOFFICE names; the join
// script runs under the system python3, or what TRV_PYTHON names.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace office {

// The environment the office runs in: the user's, but LANG, LC_ALL and
// LC_CTYPE only where they name a locale this machine has. A missing one
// makes the office misread the non-ASCII paths it is given: a missing LANG
// becomes C.UTF-8, a missing LC_ALL or LC_CTYPE is dropped.
QProcessEnvironment OfficeEnvironment(const QProcessEnvironment& user);

class OfficeRunner {
 public:
  OfficeRunner();

  // The office program and the Python interpreter to run ("" when not found).
  QString Program() const;
  QString Python() const;
  // True when the office program can be run; otherwise message says so,
  // naming the package to install.
  bool Available(QString& message) const;

  // The private profile folder, made when missing, and its URL for -env.
  QString ProfileFolder() const;
  QString ProfileArgument() const;
  // The private profile of the office the user sees, apart from the headless
  // one: an office left open on a profile takes over the calls made on it.
  // The folder is made when missing and holds WindowProfileValues.
  QString WindowProfileFolder() const;
  QString WindowProfileArgument() const;

  // Converts source to the format (e.g. "doc", "pdf", "odt") into outdir;
  // output receives the path of the new file. False with a message on any
  // failure: no program, a non-zero exit, a timeout, no new output file.
  bool Convert(const QString& source, const QString& format, const QString& outdir, QString& output,
               QString& error) const;
  // Prints the file on the default printer.
  bool Print(const QString& file, QString& error) const;
  // Joins the documents, each after a page break, into output (the format
  // follows output's extension), through the shipped join script.
  bool Join(const QStringList& documents, const QString& output, QString& error) const;
  // Opens a template or a printed document in LibreOffice, detached, in a
  // window the user works in, on the window profile.
  bool OpenForEditing(const QString& file, QString& error) const;

  int timeoutMs;  // per call, from the start; TRV_OFFICE_TIMEOUT_MS sets it (default 180 s)

 private:
  // Runs program with arguments; when expectedOutput is not empty it must
  // exist afterwards and be written during the run.
  bool Run(const QString& program, const QStringList& arguments, const QString& expectedOutput,
           QString& error) const;
};

}  // namespace office
