// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QByteArray>
#include <QTest>
#include <cmath>
#include <limits>
#include <random>

#include "picture/svgnumber.h"

class SvgNumberTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt's own spelling is the reference, whatever the number.
    void spellsNumbersAsQtDoes_data()
    {
        QTest::addColumn<QList<double>>("values");
        QList<double> sixtyFourths; // where the canvas's text places lie
        for (int k = -2'000'000; k <= 70'000'000; k += 97)
            sixtyFourths << k / 64.0;
        QList<double> random; // every magnitude, as doubles and as floats
        std::mt19937_64 generator(7);
        for (int k = 0; k < 200'000; ++k) {
            const double value = std::ldexp(double(generator() >> 11), -int(generator() % 80));
            random << value << -value << double(float(value));
        }
        QTest::newRow("64ths of a pixel") << sixtyFourths;
        QTest::newRow("random") << random;
        // Ties between six-digit numbers, the ends of the plain notation, a
        // round up to the next power of ten, and what Qt spells itself.
        QTest::newRow("edges") << QList<double>{1000.125, -1000.125, 12345.25, 100000.5, 0.5, 99999.95, 9.999995,
                                                1e-4, 9.99999e-5, 0.000123455, 999999.4, 999999.5, 1e6, 0.0, -0.0,
                                                1e300, -1e-300, std::numeric_limits<double>::quiet_NaN(),
                                                std::numeric_limits<double>::infinity()};
    }

    void spellsNumbersAsQtDoes()
    {
        QFETCH(QList<double>, values);
        for (const double value : values) {
            QByteArray ours;
            picture::appendSvgNumber(ours, value);
            const QByteArray qts = QByteArray::number(value, 'g', 6);
            if (ours != qts)
                QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                     .arg(value, 0, 'g', 17)
                                     .arg(QString::fromLatin1(ours), QString::fromLatin1(qts))));
        }
    }
};

QTEST_GUILESS_MAIN(SvgNumberTest)
#include "svgnumber_test.moc"
