#pragma once
// The attached files of an FD_GKO.xsd document: the files its Applied_File
// elements name go into one folder of the document's ZIP archive, each under
// its own name.
#include "xmlexport/row_writer.h"

namespace engine {
class FormEngine;
}

namespace xmlexport {

// Names every attached file of the present instances of section s whose
// name an earlier file from another place has already: the archive could
// hold only one of them. Names are compared as the archive compares them,
// without regard to case; places as the file system does, case counting.
void ReportSameNamedFiles(engine::FormEngine& e, int s, const RowWriterGlobals& globals);

}  // namespace xmlexport
