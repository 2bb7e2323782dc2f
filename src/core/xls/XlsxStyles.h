#pragma once
// The styles part of an .xlsx file (xl/styles.xml): the number formats, the two fonts and
// every cell style, in the order of cellStyleSlot, which a cell's s attribute gives.
#include "XmlStream.h"

namespace zolen {

void writeStyles(XmlStream &xml);

} // namespace zolen
