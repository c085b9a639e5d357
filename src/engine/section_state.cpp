/*
 * Keeps, per section instance, the present, scroll and print flags in flat matrices indexed
 * through cell(), with every accessor bounds-checked by inRange or the slot range. ShownInstances
 * uses AnotherPresent to decide which instances get a tab, and TabCaption and TabInstance convert
 * between an instance number and its tab caption.
 */
#include "engine/section_state.h"

#include <algorithm>

#include "app/module1_text.h"

namespace engine {

// Each matrix holds 301 × 21 = 6321 cells, so cell(300, 20) = 6320 is the last index and row 0 is
// never touched.
SectionState::SectionState() : vklEst_(kCells, false), vklVS_(kCells, 0), vklPech_(kCells, false) {}

bool SectionState::inRange(int n, int s) { return n >= 1 && n <= kMaxInstances && s >= 0 && s < kSectionSlots; }

bool SectionState::bVklEst(int n, int s) const { return inRange(n, s) && vklEst_[cell(n, s)]; }

void SectionState::SetVklEst(int n, int s, bool present) {
  if (inRange(n, s)) vklEst_[cell(n, s)] = present;
}

int SectionState::iVklVS(int n, int s) const { return inRange(n, s) ? vklVS_[cell(n, s)] : 0; }

void SectionState::SetVklVS(int n, int s, int value) {
  if (inRange(n, s)) vklVS_[cell(n, s)] = value;
}

bool SectionState::bVklPech(int n, int s) const { return inRange(n, s) && vklPech_[cell(n, s)]; }

void SectionState::SetVklPech(int n, int s, bool chosen) {
  if (inRange(n, s)) vklPech_[cell(n, s)] = chosen;
}

int SectionState::iVklKol(int s) const { return s >= 0 && s < kSectionSlots ? vklKol_[s] : 0; }

void SectionState::SetVklKol(int s, int count) {
  // A count of 305 is stored as 300 and a negative one as 0.
  if (s >= 0 && s < kSectionSlots) vklKol_[s] = std::clamp(count, 0, kMaxInstances);
}

bool SectionState::AnotherPresent(int s, int n) const {
  // At least slot 1 is checked, even for an optional section whose iVklKol is still 0.
  const int last = std::max(1, iVklKol(s));
  for (int k = 1; k <= last; ++k)
    if (k != n && bVklEst(k, s)) return true;
  return false;
}

std::vector<int> SectionState::ShownInstances(int s) const {
  std::vector<int> shown;
  if (s < 0 || s >= kSectionSlots) return shown;
  const int last = std::max(1, iVklKol(s));
  // Example: iVklKol 3 with instances 2 and 3 present gives {2, 3}, because absent instance 1 is
  // skipped while another is present; with none present it gives {1}.
  for (int n = 1; n <= last; ++n) {
    if (bVklEst(n, s)) {
      shown.push_back(n);
    } else if (!AnotherPresent(s, n)) {
      shown.push_back(n);
      break;  // an absent instance is shown only alone
    }
  }
  return shown;
}

void SectionState::ResetForNewDocument(const std::vector<SectionDescriptor>& sections) {
  std::fill(vklEst_.begin(), vklEst_.end(), false);
  std::fill(vklVS_.begin(), vklVS_.end(), 0);
  std::fill(vklPech_.begin(), vklPech_.end(), false);
  vklKol_.fill(0);
  // Sections past slot 20 get no state.
  const int count = std::min(static_cast<int>(sections.size()), kSectionSlots);
  for (int s = 0; s < count; ++s) {
    const bool mandatory = sections[static_cast<size_t>(s)].bRazdObyaz;
    SetVklEst(1, s, mandatory);
    SetVklKol(s, mandatory ? 1 : 0);
  }
}

QString SectionState::TabCaption(const QString& sRazdT, int n) {
  return n > 1 ? sRazdT + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")") : sRazdT;
}

int SectionState::TabInstance(const QString& caption) {
  const double n = Module1::GetNumberFromDigits(caption);
  if (n < 1) return 1;
  return n > kMaxInstances ? kMaxInstances + 1 : static_cast<int>(n);
}

}  // namespace engine
