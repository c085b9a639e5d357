#pragma once
// The protocols of signing and of the ZIP archive: started once per command,
// one line per finding, shown to the user when the command is done.
#include <QString>

namespace edoc {

class EdocProtocol {
 public:
  // kind: Module1::kProtocolSignature or Module1::kProtocolZip.
  EdocProtocol(int kind, const QString& documentName);
  void Start();
  void Error(const QString& text) const { Add(text, 0); }
  void Warning(const QString& text) const { Add(text, 1); }
  // A line that is neither error nor warning (a file signed).
  void Note(const QString& text) const { Add(text, 2); }
  int Errors() const;
  int Warnings() const;
  QString Path() const;
  // Opens the protocol in the text editor.
  void Show() const;

 private:
  void Add(const QString& text, int severity) const;
  int kind_;
  QString documentName_;
};

}  // namespace edoc
