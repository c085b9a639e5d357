#pragma once
// Element numbering and the registry of the field controls of one engine.
//
// A field of one tab instance is numbered by its ElementIndex
// N = (instance - 1) * 1000 + field row. The old program kept the controls in
// ten arrays of 30 000 members per family (array N div 30000 + 1, member
// N mod 30000); the numbering is kept, the arrays are not: the registry maps
// (family, N) to the widget. A widget deleted elsewhere reads as absent.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <utility>
#include <vector>

namespace engine {

// The kinds of controls that show fields.
enum class ControlFamily {
  Text,    // single-line text box (QLineEdit)
  TextM,   // multi-line text box (QPlainTextEdit)
  Cm,      // combo box (QComboBox)
  DT,      // date or time picker
  Ch,      // check box
  Cmd,     // browse button beside a field
  FG,      // grid
  Label,   // caption label; also the value control of a caption-only field
  LabelH,  // hint label
  Line,    // separator line
};

// The family's name as the old control arrays were named ("Text", "Cm" ...).
QString ControlFamilyName(ControlFamily family);

// The second argument of FormEngine::Элемент.
enum ElementRole : int {
  kRoleValue = 0,    // the value control
  kRoleCaption = 1,  // the caption label
  kRoleHint = 2,     // the hint label
  kRoleBrowse = 3,   // the browse button
};

inline constexpr int kNoElement = -1;
inline constexpr int kMaxInstances = 300;            // instances of one section
inline constexpr int kRowsPerInstance = 1000;        // field rows an instance can address
inline constexpr int kInstancesPerArray = 30;        // instances one old control array served
inline constexpr int kMembersPerArray = kRowsPerInstance * kInstancesPerArray;
inline constexpr int kElementCount = kMaxInstances * kRowsPerInstance;  // valid N: 0 .. kElementCount - 1

inline int ElementIndex(int instance, int fieldRow) { return (instance - 1) * kRowsPerInstance + fieldRow; }
inline int ElementRow(int n) { return n % kRowsPerInstance; }
inline int ElementInstance(int n) { return n / kRowsPerInstance + 1; }
// The number of the old control array (1 to 10) and the member index in it;
// kept as the widget's object name and "Index" property for diagnostics.
inline int ElementArrayNumber(int n) { return n / kMembersPerArray + 1; }
inline int ElementMemberIndex(int n) { return n % kMembersPerArray; }

// Property names kept on every registered widget.
inline constexpr char kElementIndexProperty[] = "ElementIndex";
inline constexpr char kMemberIndexProperty[] = "Index";

class ControlRegistry {
 public:
  // Registers widget as the control of (family, n), replacing any earlier
  // one. The widget gets the object name of its old array (family name and
  // array number, "Text1") and keeps n and its member index as properties.
  // A null widget or an n outside 0 .. kElementCount - 1 is ignored.
  void Register(ControlFamily family, int n, QWidget* widget);

  // Forgets the control of (family, n) and clears its element index, so that
  // the widget no longer reads as a field control. The widget is not deleted.
  void Unregister(ControlFamily family, int n);

  // The live control of (family, n), or nullptr.
  QWidget* Find(ControlFamily family, int n) const;

  // The live controls of a family, ordered by element index.
  std::vector<std::pair<int, QWidget*>> Members(ControlFamily family) const;

  // Forgets every control (none is deleted).
  void Clear();

  // The element index kept on a registered widget; -1 for nullptr and for a
  // widget that is not (or no longer) a field control.
  static int ElementIndexOf(const QObject* control);

 private:
  std::map<std::pair<int, int>, QPointer<QWidget>> controls_;
};

}  // namespace engine
