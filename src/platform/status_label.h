#pragma once
// A status bar panel whose text never sizes the window: a long text (a list
// of paths) is shown on one line, cut with "…" to the room there is; the
// owner puts the whole text into the tooltip.
#include <QLabel>

namespace platform {

class StatusLabel : public QLabel {
 public:
  explicit StatusLabel(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
