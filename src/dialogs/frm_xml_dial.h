#pragma once
// "Импорт сведений": the default point symbol, point colour, line style and
// line colour of imported points and lines ("Типы по умолчанию"). Inputs and
// outputs go through Imp(); the result flag is Dial().bDialOK2 and bDialOK is
// left alone. The last line thickness (the default answer of the thickness
// question) is the opener's own variable.
#include <QDialog>
#include <array>

class QComboBox;

class frmXMLDial : public QDialog {
  Q_OBJECT
 public:
  frmXMLDial(QString& sTxtLineW, QWidget* parent = nullptr);

  // Selects the first item whose text equals text exactly, else the first item.
  static void ВыбратьСтроку(QComboBox* combo, const QString& text);

  // Lists: 0 point symbol, 1 point colour, 2 line style, 3 line colour.
  void ICm1_GotFocus(int index);
  void ICm1_Click(int index);
  void OKButton_Click();
  void CancelButton_Click();

  QComboBox* ICm1(int index) const { return lists_[index]; }

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void remember(int index);

  QString& sTxtLineW_;
  std::array<QComboBox*, 4> lists_{};
  std::array<QString, 4> lastText_;
  std::array<int, 4> lastIndex_{};
};
