#pragma once
// The program's combo box. Its list opens as wide as its longest entry (Qt
// cuts the list of an editable combo to the combo's width, so entries that
// differ only at their end look alike) and on the value shown, also when the
// value is shown in another form than the list's ("055", "055 - Квадратный
// метр", "Квадратный метр (055)").
#include <QComboBox>

namespace platform {

class ListCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit ListCombo(QWidget* parent = nullptr);
  void showPopup() override;

  // The entry that stands for the text: the equal one, else one that shows
  // it as its code or its wording; -1 when none does.
  int ItemOfValue(const QString& text) const;
};

}  // namespace platform
