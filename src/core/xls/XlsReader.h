#pragma once
// Loading .xls workbooks (the register's own files among them) through FreeXL. The book
// operation loadWorkbook (Workbook.h) is defined here.
#include "Workbook.h"

namespace zolen {

} // namespace zolen
