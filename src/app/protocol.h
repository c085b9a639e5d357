#pragma once
// Protocol files: a long operation (saving a record, XML export, printing,
// ZIP archive, signing, PDF conversion) starts a protocol, appends one
// numbered line per finding and afterwards reads the counters below.
#include <QString>

namespace Module1 {

// Counters of the protocol started last; set to 0 by a start and raised by one
// for every finding appended, whether or not its line reached the file.
extern int iErrCount;    // errors (severity 0)
extern int iWarnCount;   // warnings (severity 1 or -1)
extern int iOtherCount;  // findings of any other severity

// `ProtocolKind` values.
enum ProtocolKindValue : int {
  kProtocolFromFlags = 0,
  kProtocolSignature = 1,
  kProtocolXmlExport = 2,
  kProtocolSave = 3,
  kProtocolZip = 4,
  kProtocolPrint = 5,
  kProtocolPdf = 6,
};

// `ProtocolMessageKind` values.
enum ProtocolMessageKindValue : int {
  kMessageMandatoryField = 0,
  kMessageTable = 1,
  kMessageFreeText = 2,
};

// The kind that a kind of 0 stands for, chosen by the flags; other kinds are returned as given.
int ProtocolKindFromFlags(int kind, bool exportFlag, bool printFlag, bool saveFlag, bool signatureFlag);

// The file of a protocol kind (1..6) under the program folder, archiveNumber
// -1 meaning none; "" for any other kind. A folder or file that exists under
// another letter case is found and used.
QString ProtocolFilePath(int kind, int archiveNumber);

// Starts a protocol (start true: the file is written anew with its title and
// program line, its folder made when missing, the counters cleared) or appends
// one finding (start false: the counter of the severity is raised and the line
// appended to an existing file). kind 0 takes the kind from the flags.
// skipReadBack has no effect; it is kept so that callers pass the same
// arguments everywhere.
// A file that cannot be written is told once per protocol in the status bar,
// with the reason, and gets no more lines (ProtocolFailure);
// characters that windows-1251 cannot hold are written as "?" and told there too.
void WriteProtocol(bool start, const QString& text, int messageKind, int severity, bool skipReadBack,
                   bool exportFlag, const QString& documentName, bool printFlag, bool saveFlag,
                   bool signatureFlag, int archiveNumber, int kind);

// Opens a group of findings of the protocol started last: the heading is
// written on a line of its own before the group's first finding, and not at
// all when the group stays without findings. An empty heading ends the group.
// A start of any protocol ends it too.
void SetProtocolGroup(const QString& heading);

// Why the protocol started last did not get every line; "" when it did.
// Such a protocol is not pointed to: its findings are shown instead.
QString ProtocolFailure();
// For a status: "Протокол "<file>" не записан: <reason>."; "" when the
// protocol was written whole.
QString UnwrittenProtocolNote();
// For a message box in place of the protocol: that it was not written and
// why, then the findings that are not in its file (the first of them, and
// how many more); "" when the protocol was written whole.
QString UnwrittenProtocolText();

}  // namespace Module1
