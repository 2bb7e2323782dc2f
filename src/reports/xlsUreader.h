#pragma once
// Loading .xls workbooks (the register's own files among them) through FreeXL. The book
// operation BookLoadFromFile (zolUworkbook.h) is defined here.
#include "zolUworkbook.h"
