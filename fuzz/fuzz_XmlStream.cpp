// The .xlsx writer's escaping fed any text, as element text and as an attribute value, and
// as numbers: the XML is well formed to a reader, and the text it reads, with the
// spreadsheet's _xHHHH_ escapes undone, is the text written, character for character;
// a number reads back as the same double.
// Input: a choice byte (text or attribute, or 8 bytes of a number), then UTF-16 units.
#include "FuzzSupport.h"

#include "xls/XmlStream.h"

#include <QXmlStreamReader>

#include <cmath>
#include <cstring>

using namespace zolen;
using namespace zolen::fuzz;

namespace {

int hexValue(QChar c)
{
    const char16_t unit = c.unicode();
    if (unit >= '0' && unit <= '9')
        return unit - '0';
    if ((unit | 0x20) >= 'a' && (unit | 0x20) <= 'f')
        return (unit | 0x20) - 'a' + 10;
    return -1;
}

// Undoes _xHHHH_ left to right, as a spreadsheet program reads a cell's text.
QString withEscapesUndone(const QString &text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size();) {
        bool isEscape = i + 7 <= text.size() && text.at(i) == u'_' && text.at(i + 1) == u'x' && text.at(i + 6) == u'_';
        char16_t unit = 0;
        for (qsizetype k = i + 2; isEscape && k < i + 6; ++k) {
            const int digit = hexValue(text.at(k));
            isEscape = digit >= 0;
            unit = char16_t(unit * 16 + digit);
        }
        if (isEscape) {
            plain += QChar(unit);
            i += 7;
        } else {
            plain += text.at(i++);
        }
    }
    return plain;
}

// What the reader gives as the one element's text, or its attribute's value.
QString readBack(const QByteArray &xml, bool asAttribute)
{
    QXmlStreamReader reader(xml);
    QString read;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && asAttribute)
            read = reader.attributes().value(QStringLiteral("v")).toString();
        else if (reader.isCharacters() && !asAttribute)
            read += reader.text();
    }
    require(!reader.hasError(), "the XML is well formed");
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const int kind = input.choice(3);
    const QByteArray rest = input.rest();
    XmlStream xml;
    if (kind == 2) {
        double value = 0;
        std::memcpy(&value, rest.constData(), size_t(std::min<qsizetype>(rest.size(), sizeof value)));
        if (!std::isfinite(value))
            return 0;
        xml.markup("<v>");
        xml.number(value);
        xml.markup("</v>");
        bool read = false;
        require(readBack(xml.bytes(), false).toDouble(&read) == value && read, "a number reads back the same");
        return 0;
    }
    QString text(rest.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), rest.constData(), size_t(text.size()) * 2);
    const bool asAttribute = kind == 1;
    if (asAttribute) {
        xml.markup("<a v=\"");
        xml.attribute(text);
        xml.markup("\"/>");
    } else {
        xml.markup("<t>");
        xml.text(text);
        xml.markup("</t>");
    }
    require(withEscapesUndone(readBack(xml.bytes(), asAttribute)) == text, "the text reads back the same");
    return 0;
}
