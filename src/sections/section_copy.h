#pragma once
// Copying data into the tab shown from another instance of its section: the
// field (or grid) in focus, or every field of the tab. The user picks the
// source tab in a chooser that the window provides.
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui.h"

class QWidget;

namespace platform {
class FlexGrid;
}

namespace engine {
class FormEngine;
}

namespace sections {

// One item of the source chooser: the tab caption and its instance number.
using SourceItem = std::pair<QString, int>;
// Shows the chooser with its window caption, frame caption and items, the
// first item selected; the chosen item's instance, or nothing when cancelled.
using SourceChooser = std::function<std::optional<int>(const QString& caption, const QString& frameCaption,
                                                       const std::vector<SourceItem>& items)>;

class SectionCopy {
 public:
  SectionCopy(engine::FormEngine& engine, SourceChooser chooser) : e_(engine), chooser_(std::move(chooser)) {}

  // focusedFieldOnly clear (the toolbar): a focus outside the fields copies
  // every field of the tab. Set: only a focused field, else a message.
  // active is the control that had the focus (nullptr for none).
  void CopyFrom(bool focusedFieldOnly, QWidget* active);

  // The answer to the question about filled fields, for one run.
  enum class Answer { Unset, Yes, No, Cancel };

 private:
  // Copies one field row; false when the run must stop.
  bool copyRow(int row, int source, int target, bool all, Answer& fieldsAnswer);
  bool copyGrid(int row, int source, int target, bool all);
  // The answers for the filled grids whose rows belong to the rows of grid
  // row, asked before that grid is written; false when they mix clearing and
  // appending, or when grid row is cleared under rows of the target that are
  // not copied and would name other objects, which no numbering could keep
  // right (told, nothing written).
  bool askNested(int row, int source, int target, platform::MsgAnswer answer);
  // Whether the rows of grid parent that the rows of the grid rows name hold
  // the same objects in source and target, so that the numbers stay right.
  bool sameObjects(const platform::FlexGrid* rows, int parent, int source, int target);
  bool copyValue(int row, int source, int target, bool all, Answer& fieldsAnswer);
  void copyCompanion(int row, int source, int target);
  // Whether any extendable plain field of the rows is filled in the target.
  bool anyFilledExtendable(const std::vector<int>& rows, int target);

  engine::FormEngine& e_;
  SourceChooser chooser_;
  // Of one run: the nested grids with the grid their rows belong to, the
  // rows taken part in this run, the answers asked ahead and the grids left.
  std::map<int, int> parents_;  // field row of a nested grid -> its parent grid's field row
  std::set<int> runRows_;       // the field rows the run copies
  std::map<int, int> shifts_;   // parent grid copied -> what its copied rows' numbers grew by
  std::map<int, platform::MsgAnswer> asked_;  // nested grid -> the answer asked ahead
  std::set<int> refused_;       // nested grids whose copy was refused and told
};

// The value of a field control as text (a date as dd.MM.yyyy), and back; a
// control that takes no text is left alone.
QString ControlValue(const QWidget* control);
// Whether the control is one whose value ControlValue reads.
bool HoldsValue(const QWidget* control);
void SetControlValue(QWidget* control, const QString& value);

}  // namespace sections
