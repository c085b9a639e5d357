#pragma once
// The calculation command (F9): fills the field in focus with what the
// program can find by itself. It serves the path of the address classifier
// and the table of files for the archive of the FD_GKO.xsd document; every
// other field is answered that it has no calculation.
#include <QString>
#include <QStringList>

class QWidget;

namespace engine {
class FormEngine;
}

namespace sections {

// The file name of the address store that the address entry opens.
inline const QString kKladrStoreName = QStringLiteral("kladr.sqlite");
// The folder below the program files and the documents that may hold it.
inline const QString kKladrFolderName = QStringLiteral("Verizad ФИАС");

// The places where the address store may lie; an empty one is not known
// (an unset variable) and gives no candidate.
struct KladrPlaces {
  QString programFiles;   // the environment variable "ProgramFiles"
  QString documents;      // the user's documents folder
  QString programFolder;  // the folder beside the program
  QString userData;       // the user's data folder
  // The places of this machine and user.
  static KladrPlaces System();
};

// The candidate files, in the order they are tried.
QStringList KladrCandidates(const KladrPlaces& places);
// The first candidate that exists as a file, or "".
QString FindKladrStore(const KladrPlaces& places);

class Calculation {
 public:
  explicit Calculation(engine::FormEngine& engine) : e_(engine), places(KladrPlaces::System()) {}

  // Runs the command on the control that had the focus.
  void Расчет(QWidget* focus);

 private:
  void kladrPath(int n);
  void archiveFiles(int n);

  engine::FormEngine& e_;

 public:
  KladrPlaces places;  // where the address store is looked for
};

}  // namespace sections
