#pragma once
// Where the address classifier is: the path setting "Путь к адресному
// классификатору (КЛАДР)" may name the program's store, a folder or file of
// the published DBF files to import from, or a Jet file of the old program;
// without it the standard places are tried.
#include <QString>

#include "address/kladr_import.h"

namespace address {

struct KladrSource {
  enum Kind {
    Store,     // a store to open (it may still turn out missing or damaged)
    DbfFiles,  // classifier files to import first
    JetFile,   // a kladr.mdb, which this program cannot read
  };
  Kind kind = Store;
  QString path;         // the store, the folder of the DBF files, or the Jet file
  KladrDbfFiles files;  // for DbfFiles
};

// The store the import writes: "kladr.sqlite" beside the program.
QString DefaultKladrStorePath();

// What the setting names, else the first store found under the folder
// "Verizad ФИАС" of the program files (environment "ProgramFiles") and of the
// documents, else the default store. DBF files the default store was built
// from give that store.
KladrSource FindKladrSource(const QString& setting);

}  // namespace address
