// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include "fonts/fonts.h"
#include "picture/textadvance.h"

// Checks that TextAdvance gives the width QFontMetricsF computes for the same font, device and
// text. Each data row supplies a family and a size, and the check then runs several texts through
// one TextAdvance object.
class TextAdvanceTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the data rows, so the substitutes are in place when the fonts are looked
    // up.
    void initTestCase() { fonts::installFontSubstitutes(); }

    // Exactly what shaping the whole text gives, for numbers and anything else.
    void isTheShapedAdvance_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::newRow("canvas font, small") << QString::fromLatin1(fonts::kCourierNew) << 6.75;
        QTest::newRow("canvas font, stamp size") << QString::fromLatin1(fonts::kCourierNew) << 20.0;
        QTest::newRow("proportional") << QStringLiteral("DejaVu Sans") << 9.0;
        QTest::newRow("serif, odd size") << QStringLiteral("DejaVu Serif") << 7.3;
    }

    void isTheShapedAdvance()
    {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFont font(family);
        font.setPointSizeF(points);
        // Nothing is painted here; the image only gives both measurers the same device, and so the
        // same resolution for turning points into pixels.
        const QImage canvas(8, 8, QImage::Format_RGB32);
        const QFontMetricsF metrics(font, &canvas);
        picture::TextAdvance advance(font, &canvas);
        for (const QString &text : {QStringLiteral(" 1 "), QStringLiteral(" 32767 "), QStringLiteral("-11 "),
                                    QStringLiteral(""), QStringLiteral("y=2x, 200"), QStringLiteral("AV 10"),
                                    QStringLiteral("图 1")})
            QCOMPARE(advance.of(text), metrics.horizontalAdvance(text));
    }
};

// Fonts need a QGuiApplication, which the guiless variant does not create.
QTEST_MAIN(TextAdvanceTest)
#include "textadvance_test.moc"
