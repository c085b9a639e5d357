#pragma once
// The exchange between a modal dialog and its opener. The opener sets the
// dialog's inputs (and bDialOK to 0 unless the dialog's load does), shows the
// dialog modally and reads the outputs only when the result flag is -1. A
// dialog writes its outputs only on the way out that gives a result; Cancel
// sets the flag to 0 and the close box leaves it as it was.
//
// One thread: a modal dialog blocks its opener, so two exchanges never overlap.
#include <QString>
#include <QtGlobal>

namespace Module1 {

struct DialogExchange {
  qint16 bDialOK = 0;     // result of the last modal dialog: -1 with a result, 0 without
  qint16 bDialOK2 = 0;    // the same for the import default styles dialog alone
  qint32 iRejimDial = 0;  // mode given to a dialog (a chooser also returns its choice here)
  QString sDialRez;       // dictionary id into the classifier search, the chosen node out of it
  QString sKodFiltr;      // code prefix of the classifier search, "" for none
  QString sVybShrift;     // the font chooser's font, in and out
  QString sVybSimv;       // the symbol chooser's text to insert, out
  qint32 iVybSimv = 0;    // the symbol chooser's row (from 0), in and out
};

// The program's one exchange; it keeps the values of the last exchange until
// the next opener overwrites them.
DialogExchange& Dial();

}  // namespace Module1
