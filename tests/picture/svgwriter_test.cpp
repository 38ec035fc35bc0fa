// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include "picture/svgwriter.h"

// What a text becomes in the SVG: XML text and attribute values that no
// formula, title or font name can break out of.
class SvgWriterTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this first and then runs escapesWhatXmlReserves() once for each row, with the
    // row name shown on failure.
    void escapesWhatXmlReserves_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("escaped");
        QTest::newRow("plain") << QByteArray("y= 2x+ 3") << QByteArray("y= 2x+ 3");
        QTest::newRow("less than") << QByteArray("a<b") << QByteArray("a&lt;b");
        QTest::newRow("greater than") << QByteArray("a>b") << QByteArray("a&gt;b");
        // Input that already looks like an entity gets no special treatment: its ampersand is
        // escaped again, so a reader of the XML gets back the five characters that were put in.
        QTest::newRow("ampersand, also before an entity") << QByteArray("&amp;") << QByteArray("&amp;amp;");
        QTest::newRow("double quote") << QByteArray("\"x\"") << QByteArray("&quot;x&quot;");
        QTest::newRow("single quote") << QByteArray("it's") << QByteArray("it&apos;s");
        QTest::newRow("a closing tag") << QByteArray("</text><script>") << QByteArray("&lt;/text&gt;&lt;script&gt;");
        // The tab and the line feed also end the hex escapes' reach: a letter from a to f directly
        // after \x01 would be read as part of the number.
        QTest::newRow("control characters dropped, tab and line feed kept")
            << QByteArray("a\x01\tb\nc\x1f") << QByteArray("a\tb\nc");
        QTest::newRow("UTF-8 kept") << QByteArray("标号 é") << QByteArray("标号 é");
    }

    void escapesWhatXmlReserves()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, escaped);
        QCOMPARE(picture::SvgWriter::escaped(std::string_view(text.constData(), std::size_t(text.size()))), escaped);
    }
};

QTEST_GUILESS_MAIN(SvgWriterTest)
#include "svgwriter_test.moc"
