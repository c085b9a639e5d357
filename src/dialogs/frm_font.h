#pragma once
// The font chooser "Выбор шрифта": the installed fonts sorted by name, the
// current one selected (the first when the current one is not installed),
// and a sample of the selected font.
#include <QDialog>
#include <optional>

class QLabel;
class QListWidget;

class frmFont : public QDialog {
  Q_OBJECT
 public:
  // sVybShrift: the font to select ("" selects "Times New Roman").
  explicit frmFont(const QString& sVybShrift, QWidget* parent = nullptr);

  // Shows the chooser modally; the chosen font, or nothing when it was
  // cancelled or closed with no font selected.
  static std::optional<QString> Choose(const QString& sVybShrift);

  void OKButton_Click();
  void CancelButton_Click();

  std::optional<QString> sVybShrift() const { return result_; }
  QListWidget* List1() const { return list_; }
  QLabel* Label1() const { return sample_; }

 private:
  void showSample();

  QListWidget* list_ = nullptr;
  QLabel* sample_ = nullptr;
  std::optional<QString> result_;
};
