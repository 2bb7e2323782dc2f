#include "xls/XmlStream.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <gtest/gtest.h>
#include <limits>

using namespace zolen;

namespace {

QByteArray asText(QStringView text)
{
    XmlStream xml;
    xml.text(text);
    return xml.bytes();
}

QByteArray asAttribute(QStringView text)
{
    XmlStream xml;
    xml.attribute(text);
    return xml.bytes();
}

} // namespace

// What XML 1.0 holds goes as UTF-8; what a reader would change (a carriage return, and in an
// attribute a tab or a line feed) as a reference; what XML cannot hold at all as the
// spreadsheet files' own _xHHHH_, an underscore that would read as one included.
TEST(XmlStream, TextsAreEscapedSoThatReadersGetThemBack)
{
    struct Case {
        QString text;
        QByteArray asText;
        QByteArray asAttribute;
    };
    const Case cases[] = {
        {QStringLiteral("ARTICLES PLU 12.5"), "ARTICLES PLU 12.5", "ARTICLES PLU 12.5"},
        {QStringLiteral("R&D <1> \"x\" 'y'"), "R&amp;D &lt;1&gt; &quot;x&quot; 'y'", "R&amp;D &lt;1&gt; &quot;x&quot; 'y'"},
        {QStringLiteral("a\tb\nc\rd"), "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d"},
        {QStringLiteral("a\x01" "b\x1F" "c\x7F"), "a_x0001_b_x001F_c\x7F", "a_x0001_b_x001F_c\x7F"},
        {QString(QChar(0)), "_x0000_", "_x0000_"},
        {QStringLiteral("_x0041_ _x00e9_ _x004_ _X0041_ _x0041 x_"),
         "_x005F_x0041_ _x005F_x00e9_ _x004_ _X0041_ _x0041 x_", "_x005F_x0041_ _x005F_x00e9_ _x004_ _X0041_ _x0041 x_"},
        // "_x0041" before what goes out as an escape would read as "A" and lose it.
        {QStringLiteral("_x0041\x01" "_x0041\t_x0041__x0041"), "_x005F_x0041_x0001__x0041\t_x005F_x0041__x0041",
         "_x005F_x0041_x0001__x0041&#9;_x005F_x0041__x0041"},
        {QStringLiteral("_x0041") + QChar(0xD800), "_x005F_x0041_xD800_", "_x005F_x0041_xD800_"},
        {QStringLiteral("_x0041") + QString::fromUcs4(U"\U0001F600"), "_x0041\xF0\x9F\x98\x80", "_x0041\xF0\x9F\x98\x80"},
        {QStringLiteral("Café €"), "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {QString::fromUcs4(U"\U0001F600"), "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {QString(QChar(0xD83D)) + QLatin1Char('a') + QChar(0xDE00), "_xD83D_a_xDE00_", "_xD83D_a_xDE00_"},
        {QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFFFD), "_xFFFE__xFFFF_\xEF\xBF\xBD", "_xFFFE__xFFFF_\xEF\xBF\xBD"},
    };
    for (const Case &test : cases) {
        EXPECT_EQ(asText(test.text), test.asText) << test.text.toStdString();
        EXPECT_EQ(asAttribute(test.text), test.asAttribute) << test.text.toStdString();
    }
}

// Shortest and exact: the 17 digits a sum of cents may need, no more digits than a figure has.
TEST(XmlStream, NumbersReadBackAsTheSameDouble)
{
    const double values[] = {0, 220.4, -12, 0.1 + 0.2, 1.0 / 3, 98765.4321098765, 8312.440000000001,
                             123456789012345678.0, 1e300, -1e-300, std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (const double value : values) {
        XmlStream xml;
        xml.number(value);
        const QByteArray printed = xml.bytes();
        double read = 0;
        const auto [end, error] = std::from_chars(printed.constData(), printed.constData() + printed.size(), read);
        EXPECT_TRUE(error == std::errc() && end == printed.constData() + printed.size()) << printed.toStdString();
        EXPECT_EQ(read, value) << printed.toStdString();
    }
    const auto printed = [](double value) {
        XmlStream xml;
        xml.number(value);
        return xml.bytes();
    };
    EXPECT_EQ(printed(220.4), "220.4");
    EXPECT_EQ(printed(-12), "-12");
    EXPECT_EQ(printed(0.1 + 0.2), "0.30000000000000004");
}

// A draining stream hands on every byte once, in order, through a buffer of the size given,
// or of one text slice's room when that is larger; a character is never cut in two.
TEST(XmlStream, ADrainingStreamHandsOnEveryByteInOrder)
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("%1 & été ").arg(i) + QString::fromUcs4(U"\U0001F600");
    const QString pairAcrossSlices = QString(4095, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600");

    XmlStream kept;
    QByteArray drained;
    std::vector<qsizetype> blocks;
    {
        XmlStream xml(100, [&](QByteArrayView bytes) {
            drained += bytes.toByteArray();
            blocks.push_back(bytes.size());
        });
        for (XmlStream *stream : {&kept, &xml}) {
            for (int row = 0; row < 200; ++row) {
                stream->markup("<row r=\"");
                stream->integer(row + 1);
                stream->markup("\"><v>");
                stream->number(row * 0.25);
                stream->markup("</v></row>");
            }
            stream->text(text);
            stream->attribute(pairAcrossSlices);
        }
        xml.finish();
    }
    ASSERT_GT(blocks.size(), 50u);
    EXPECT_LE(blocks.front(), 100);
    EXPECT_LE(*std::max_element(blocks.begin(), blocks.end()), 4096 * 7);
    EXPECT_EQ(drained, kept.bytes());
    EXPECT_TRUE(kept.bytes().endsWith(QByteArray(4095, 'a') + "\xF0\x9F\x98\x80"));
    EXPECT_EQ(QString::fromUtf8(kept.bytes()).count(QString::fromUcs4(U"\U0001F600")), 3001);
}
