#pragma once
// The five kinds of valuation: each one's section, its item in the chooser,
// its branch of the FD_GKO.xsd document and the number of its file.
#include <QString>
#include <array>

namespace xmlexport {

struct ValuationKind {
  const char* sectionKey;  // the section that holds the kind's data
  const char* item;        // the chooser's item
  const char* branch;      // the element under FD_State_Cadastral_Valuation/Package/Appraise
  const char* number;      // four-digit output number
};

inline constexpr int kValuationKinds = 5;
inline constexpr std::array<ValuationKind, kValuationKinds> kKinds = {{
    {"Статистическая", "Статистическая оценка (разделы \"Статистическая\")", "Statistical_Modelling", "0001"},
    {"Установление", "Установление стоимости (разделы \"Установление\")", "Valuation", "0002"},
    {"Индивидуальная", "Индивидуальная оценка (разделы \"Индивидуальная\")", "Markets_Value", "0003"},
    {"Иное", "Иное определение стоимости (разделы \"Иное\")", "Other", "0004"},
    {"Отчет", "Индивидуальная оценка - вариант II", "Markets_Value_v2", "0005"},
}};

// The kind flags bVidStat, bVidUst, bVidInd, bVidIno and bVidInd2, in kind order.
using KindFlags = std::array<bool, kValuationKinds>;

}  // namespace xmlexport
