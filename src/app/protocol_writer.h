#pragma once
// A protocol of one kind, started once per command, one line per finding,
// shown to the user when the command is done: the signing, ZIP and print
// commands write theirs through it.
#include <QString>

namespace Module1 {

class ProtocolWriter {
 public:
  // kind: one of the kProtocol... values other than kProtocolFromFlags.
  ProtocolWriter(int kind, const QString& documentName);
  void Start() const;
  void Error(const QString& text) const { Add(text, 0); }
  void Warning(const QString& text) const { Add(text, 1); }
  // A line that is neither error nor warning (a file signed).
  void Note(const QString& text) const { Add(text, 2); }
  // A line of the severity (0 error, 1 warning, any other a note).
  void Add(const QString& text, int severity) const;
  int Errors() const;
  int Warnings() const;
  QString Path() const;
  // Opens the protocol in the text editor; one that could not be written
  // whole is not opened (its findings are told by the caller instead).
  void Show() const;
  // Ends a status that counts the findings: where they are, " (см.
  // протокол)."; or, when the protocol could not be written, why.
  QString StatusNote() const;
  // The message box of a command with findings: the status, and the
  // protocol's file or, when it could not be written, the findings themselves.
  QString MessageText(const QString& status) const;

 private:
  void Write(bool start, const QString& text, int severity) const;
  int kind_;
  QString documentName_;
};

}  // namespace Module1
