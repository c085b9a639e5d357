#pragma once
// The small chooser with one list, reused by mode: the kinds of valuation
// before an XML export (report-kind mode), the source tab of a copy (modes 2
// and 5), and two further lists (modes 1 and 99). The opener sets the public
// variables, shows the window modally and reads them back afterwards.
#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QPushButton;

class frmInput : public QDialog {
  Q_OBJECT
 public:
  explicit frmInput(QWidget* parent = nullptr);

  // Set by the opener before Form_Load; read after the window closed.
  bool bVygrXML = false;                   // report-kind mode, whatever iRejimDial holds
  std::array<bool, 5> bVid{};              // bVidStat, bVidUst, bVidInd, bVidIno, bVidInd2
  int iRejimDial = 0;                      // the mode (1, 2, 5, 99); modes 2 and 5 also give the result here
  int iVybor = 0;                          // the result of modes 1 and 99
  bool bDialOK = false;                    // confirmed
  std::function<void()> help;              // the main window's help command

  // Sets the window up for its mode; the opener of modes 2 and 5 then fills Est.
  void Form_Load();
  void bPrint_Click();
  void bCancel_Click();
  void Комманда2_Click();

  QComboBox* Cm1() const { return cm1_; }
  QComboBox* Est() const { return est_; }
  QGroupBox* Frame6() const { return sourceFrame_; }
  QGroupBox* ListFrame() const { return listFrame_; }
  QPushButton* OkButton() const { return bPrint_; }

  // The report-kind mode as the export uses it: offers the kinds whose flag
  // is set, narrows them; true on OK, false (all flags cleared) on Cancel.
  static bool ChooseReportKinds(std::array<bool, 5>& kinds, std::function<void()> help = {});

 protected:
  // The list shown is widened, with the window, until its longest item shows whole.
  void showEvent(QShowEvent* event) override;
  // Esc is the Cancel button (the close box only closes).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QGroupBox* listFrame_ = nullptr;
  QGroupBox* sourceFrame_ = nullptr;
  QComboBox* cm1_ = nullptr;
  QComboBox* est_ = nullptr;
  QPushButton* bPrint_ = nullptr;
  QPushButton* bCancel_ = nullptr;
  QPushButton* help_ = nullptr;
};
