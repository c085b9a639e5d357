#pragma once
// Which section instances a document holds, which tab is selected, and the
// flags with which the section commands steer the page layout.
//
// Instance n (1..300) of section slot s (0..20) is the cell n * 21 + s of the
// per-instance matrices; instance 0 is never used. Reads outside these bounds
// give absent / 0 and writes outside them are ignored.
#include <QString>
#include <array>
#include <vector>

#include "engine/control_registry.h"
#include "engine/descriptor_tables.h"

namespace engine {

inline constexpr int kSectionSlots = 21;  // section indexes 0..20; the hosts use fewer

class SectionState {
 public:
  SectionState();

  // The instance is present (part of the document).
  bool bVklEst(int n, int s) const;
  void SetVklEst(int n, int s, bool present);

  // The page scroll value remembered when the instance's tab was last left; 0 = none.
  int iVklVS(int n, int s) const;
  void SetVklVS(int n, int s, int value);

  // The instance is chosen for printing.
  bool bVklPech(int n, int s) const;
  void SetVklPech(int n, int s, bool chosen);

  // The highest instance number in use for section s (0..300).
  int iVklKol(int s) const;
  void SetVklKol(int s, int count);

  // Whether an instance of s other than n, from 1 to iVklKol(s) (at least
  // slot 1), is present.
  bool AnotherPresent(int s, int n) const;

  // The instances of s that have a tab, in ascending order: every present
  // instance, or instance 1 alone (absent) when none is present. The slots
  // visited are 1 .. max(1, iVklKol(s)).
  std::vector<int> ShownInstances(int s) const;

  // State of a new document: everything cleared, then instance 1 of every
  // mandatory section present and its iVklKol 1; iVklKol 0 for the others.
  // The selected tab and the flags are left alone.
  void ResetForNewDocument(const std::vector<SectionDescriptor>& sections);

  // The caption of the tab of instance n: the tab caption, followed for
  // n > 1 by " (", n and ")".
  static QString TabCaption(const QString& sRazdT, int n);
  // The instance a tab shows: the number formed by the digits of its
  // caption, 0 (no digits) standing for instance 1. A number above 300 gives
  // 301, which every accessor above treats as out of range.
  static int TabInstance(const QString& caption);

  // The selected tab.
  QString sRazdCur;  // section key of the tab whose page is shown; "" before the first tab switch
  int iVklCur = 0;   // its instance number

  bool bAddRazd = false;       // a section command selects tabs: do not offer to add the section
  bool bRelayout = false;      // a tab is laid out only to hide it
  bool bLayoutAbsent = false;  // the layout may process rows of an absent instance other than 1

 private:
  static constexpr int kCells = (kMaxInstances + 1) * kSectionSlots;
  static bool inRange(int n, int s);
  static int cell(int n, int s) { return n * kSectionSlots + s; }

  std::vector<bool> vklEst_;
  std::vector<int> vklVS_;
  std::vector<bool> vklPech_;
  std::array<int, kSectionSlots> vklKol_{};
};

}  // namespace engine
