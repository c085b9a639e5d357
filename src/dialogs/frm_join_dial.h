#pragma once
// "Печатная форма": which printed section documents to join. Lists the
// printed document (its newest copy) of every section instance found in the
// folder sdir, ticked when the instance is part of the document; fewer than
// two documents are told in a message and the dialog closes at once (the
// opener then does not show it). Result through Dial().bDialOK and the join marks.
#include <QString>
#include <vector>

#include "dialogs/paged_check_dialog.h"

namespace engine {
class FormEngine;
}

namespace dialogs {

// The join chooser's inputs and its marks, kept between openings.
struct JoinExchange {
  QString sdir;       // folder of the printed section documents
  QString sfl;        // the name every printed document begins with
  bool isOO = false;  // Writer (.odt) rather than Word (.doc)
  // "1" or "0" per instance n (1..300) of section s (0..20), cell n * 21 + s.
  std::vector<QString> sVklFile = std::vector<QString>(301 * 21);
  QString mark(int n, int s) const;
  void setMark(int n, int s, const QString& value);
};
JoinExchange& Join();

}  // namespace dialogs

class FrmJoinDial : public dialogs::PagedCheckDialog {
  Q_OBJECT
 public:
  explicit FrmJoinDial(engine::FormEngine& engine, QWidget* parent = nullptr);
  void OKButton_Click() override;
  // False when the opening has told the user that there is nothing to join.
  bool ShouldShow() const { return show_; }
  static int& Page();
  // The newest copies of the documents whose join mark is "1", in the order
  // of the section list and instance numbers.
  static std::vector<QString> MarkedDocuments(const engine::FormEngine& engine);

 private:
  engine::FormEngine& e_;
  bool show_ = true;
};
