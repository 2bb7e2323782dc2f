// zolen-xlsread FILE: reads one .xls workbook through FreeXL and writes its cells to standard
// output for the program that started it. It runs apart so that a damaged file which
// crashes the library ends only this program.
#include "xls/CellStream.h"
#include "xls/FreeXlReader.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zolen-xlsread FILE.xls\n");
        return 2;
    }
    zolen::Workbook book;
    const int status = zolen::readWithFreeXl(QFile::decodeName(argv[1]), book);
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly))
        return 1;
    zolen::writeCellStream(output, status, book);
    output.close();
    return output.error() == QFileDevice::NoError ? 0 : 1;
}
