// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "canvas/recording.h"
#include "fonts/fonts.h"
#include "canvas/imagecanvas.h"
#include "drawing/chorddiagram.h"
#include "support/fakes.h"

namespace {

// The commands as text, one a line, as a replay hands them over.
struct Log {
    std::vector<std::string> entries;

    void line(const QLineF &l)
    {
        entries.push_back(
            QStringLiteral("line %1 %2 %3 %4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2()).toStdString());
    }
    void circle(QPointF c, double rx, double ry)
    {
        entries.push_back(QStringLiteral("circle %1 %2 %3 %4").arg(c.x()).arg(c.y()).arg(rx).arg(ry).toStdString());
    }
    void text(const canvas::Recording::Text &t)
    {
        entries.push_back(
            QStringLiteral("text %1 %2 %3 [").arg(t.topLeft.x()).arg(t.topLeft.y()).arg(t.points).toStdString()
            + std::string(t.text) + "]");
    }
};

template <typename Commands>
std::vector<std::string> replayed(const Commands &commands)
{
    Log log;
    commands.replay(log);
    return log.entries;
}

} // namespace

class RecordingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fonts::installFontSubstitutes(); }

    void replaysWhatWasDrawnInOrder()
    {
        canvas::Recording commands;
        commands.addText({10.25, 20.5}, 6.75, " 12 ");
        commands.addText({11, 21}, 6.75, "-32768 ");
        commands.addText({1.5, 2}, 6.75, std::string("a\0b", 3)); // short, but not to be cut at the NUL
        commands.addLine(1, 2, 3, 4);
        commands.addLine(-5e9, 2, 300, 400); // far outside, kept
        commands.addText({1.5, 1.5}, 20, "y= 2x+ 3* 2^x-5"); // longer than fits in place
        commands.addText({3, 3}, 8, "12345678");
        commands.addCircle({200, 150}, 100, 90);
        commands.addLine(7, 8, 9, 10);
        commands.addText({0, 0}, 8, std::string_view());
        const std::vector<std::string> expected{
            "text 10.25 20.5 6.75 [ 12 ]",
            "text 11 21 6.75 [-32768 ]",
            "text 1.5 2 6.75 [" + std::string("a\0b", 3) + "]",
            "line 1 2 3 4",
            "line -5e+09 2 300 400",
            "text 1.5 1.5 20 [y= 2x+ 3* 2^x-5]",
            "text 3 3 8 [12345678]",
            "circle 200 150 100 90",
            "line 7 8 9 10",
            "text 0 0 8 []",
        };
        QCOMPARE(replayed(commands), expected);
    }

    void clearDropsThemAndTheirMemory()
    {
        canvas::Recording commands;
        const std::size_t empty = commands.bytes();
        for (int i = 0; i < 10000; ++i) {
            commands.addLine(i, 0, 0, i);
            commands.addText({double(i), 0}, 6.75, "a text longer than eight bytes");
        }
        QVERIFY(commands.bytes() > empty + 10000 * 32);
        commands.clear();
        QCOMPARE(commands.count(), std::size_t(0));
        QVERIFY(replayed(commands).empty());
        QVERIFY(commands.bytes() < empty + 1024 * 1024); // runs and characters may keep their capacity
    }

    void theCanvasKeepsWhatItDrewSinceItsLastClear()
    {
        canvas::ImageCanvas canvas(canvas::Surface{QSize(400, 300)});
        canvas.line(150, 300, 1500, 300.4); // (10, 20) to (100, 20) pixels, as the image has it
        canvas.moveTo(3000, 300);
        canvas.print(" 7 ");
        canvas.setFontSize(20);
        canvas.print("y= 2x");
        canvas.circle(3000, 2250, 1500);
        canvas.line(0, 0, std::numeric_limits<double>::infinity(), 0); // not drawn, so not kept
        const std::vector<std::string> expected{
            "line 10 20 100 20",
            "text 200 20 6.75 [ 7 ]",
            "text 200 20 20 [y= 2x]",
            "circle 200 150 100 100",
        };
        QCOMPARE(replayed(canvas.recording()), expected);
        canvas.clear();
        QCOMPARE(canvas.recording().count(), std::size_t(0));
    }

    void compactingAndAViewKeepTheFirstOfEachInOrder()
    {
        canvas::Recording commands;
        const std::string longText = "a text longer than eight bytes";
        for (int round = 0; round < 3; ++round) {
            commands.addText({1, 2}, 6.75, " 7 ");
            commands.addLine(1, 2, 3, 4);
            commands.addLine(3, 4, 1, 2);           // the other way round: not the same command
            commands.addText({1, 2}, 20, " 7 ");    // another size
            commands.addText({1, 2}, 6.75, " 8 ");  // another text
            commands.addCircle({1, 2}, 3, 4);
            commands.addLine(1, 2, 3, 4.5);         // another end
            commands.addText({1, 2}, 6.75, longText);
            commands.addText({1, 2.5}, 6.75, longText);
        }
        const std::vector<std::string> once{
            "text 1 2 6.75 [ 7 ]",
            "line 1 2 3 4",
            "line 3 4 1 2",
            "text 1 2 20 [ 7 ]",
            "text 1 2 6.75 [ 8 ]",
            "circle 1 2 3 4",
            "line 1 2 3 4.5",
            "text 1 2 6.75 [" + longText + "]",
            "text 1 2.5 6.75 [" + longText + "]",
        };
        // A view drops the repeats as it replays, the recording keeps them.
        const std::vector<std::string> all = replayed(commands);
        QCOMPARE(all.size(), std::size_t(27));
        const canvas::RecordingView view(commands);
        QCOMPARE(view.count(), once.size());
        QCOMPARE(replayed(view), once);
        QCOMPARE(replayed(commands), all);
        QCOMPARE(commands.count(), std::size_t(27));

        commands.compact();
        QCOMPARE(replayed(commands), once);
        commands.addLine(1, 2, 3, 4);
        commands.addLine(5, 6, 7, 8);
        commands.compact();
        std::vector<std::string> more = once;
        more.push_back("line 5 6 7 8");
        QCOMPARE(replayed(commands), more);
    }

    // 50 overlaid Draws of numbered chords at the largest point count keep
    // no more than twice what one Draw keeps (once it had grown to 53 MB),
    // and what they keep is what one Draw drew.
    void fiftyOverlaidDrawsKeepWhatOneDrawKeeps()
    {
        canvas::ImageCanvas canvas(canvas::Surface{QSize(640, 480)});
        drawing::testing::FakeWindow window;
        window.useDoubling();
        window.pointCount = "32767";
        window.height = 480 * 15.0; // the surface's, at 96 dpi
        drawing::testing::ScriptedDialogs dialogs;
        drawing::testing::FakeServices services;
        drawing::testing::FakePictureFiles pictures;
        drawing::testing::FakePrinter printer;
        const drawing::DrawContext context{window, canvas, pictures, printer, dialogs, services};

        drawing::drawDiagram(context);
        const std::size_t one = canvas.recording().bytes();
        QCOMPARE(replayed(canvas.recording()).size(), std::size_t(2 * 32767 + 1)); // a first Draw keeps all
        // At this size many chords and numbers fall on the same pixels.
        canvas::Recording first = canvas.recording();
        first.compact();
        const std::vector<std::string> oneDraw = replayed(first);
        std::size_t most = 0;
        for (int k = 1; k < 50; ++k) {
            drawing::drawDiagram(context);
            most = std::max(most, canvas.recording().bytes());
        }
        QVERIFY2(
            most <= 2 * one + 64 * 1024, qPrintable(QStringLiteral("%1 after one, %2 at most").arg(one).arg(most)));
        canvas::Recording kept = canvas.recording();
        kept.compact();
        QCOMPARE(replayed(kept), oneDraw);
        QVERIFY(dialogs.messages.empty());
    }
};

QTEST_MAIN(RecordingTest)
#include "recording_test.moc"
