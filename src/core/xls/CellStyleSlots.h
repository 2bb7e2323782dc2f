#pragma once
// The cell styles a saved file lists, numbered alike in both file formats: with the plain
// font the general, text, amount and 1 to maxIdDigits digits formats, then the same in bold.
// A file lists them all, so a cell's style is found without looking the book through first.
#include "Workbook.h"

namespace zolen {

constexpr int cellStylesPerFont = 3 + maxIdDigits;
constexpr int cellStyleCount = 2 * cellStylesPerFont;

inline int cellStyleSlot(const CellStyle &style)
{
    const NumberFormat &number = style.number;
    const int format = style.textFormat                                                          ? 1
        : number.kind == NumberFormat::Amount                                                    ? 2
        : number.kind == NumberFormat::Digits && number.digits >= 1 && number.digits <= maxIdDigits ? 2 + number.digits
                                                                                                  : 0;
    return (style.bold ? cellStylesPerFont : 0) + format;
}

} // namespace zolen
