#pragma once
// Loading .xls workbooks (the register's own files among them). FreeXL reads them in a
// program of its own, zolen-xlsread, so that a damaged file that crashes the library ends
// that program, never this one. The book operation loadWorkbook (Workbook.h) is defined here.
#include "Workbook.h"

namespace zolen {

// The reader program: by default zolen-xlsread in the layout's helper folder.
QString workbookReaderProgram();
// Points loadWorkbook to another reader program (the fuzz targets, whose own folder has none).
void setWorkbookReaderProgram(const QString &path);

} // namespace zolen
