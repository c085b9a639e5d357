// The XML export, and the commands whose work comes with later parts of the
// program: signing and the archive. Each of those is reached as the users
// know it and tells them that it is not available yet, rather than doing
// nothing.
#include "mainwindow/form1.h"

#include "xmlexport/dictionary_lookup.h"
#include "xmlexport/export_command.h"
#include "xmlexport/file_names.h"

namespace {
void NotYet(Form1& w) { w.SetStatus(mainwindow::kNotYetAvailable); }
}  // namespace

void Form1::ExportXml(int mode) {
  xmlexport::XmlExportCommand command(Engine());
  command.ExportXml(mode, bExpFD, bExpSTD);
}

void Form1::запомнитьПараметрыXML() {
  xmlexport::запомнитьПараметрыXML(Engine(), xmlexport::DictionaryLookup(Engine()));
}
void Form1::Sign(int) { NotYet(*this); }
void Form1::VerifySignature() { NotYet(*this); }
void Form1::АрхивироватьXMLНов(bool) { NotYet(*this); }
