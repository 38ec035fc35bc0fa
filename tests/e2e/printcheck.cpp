// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks a PDF that came out of a print queue: one page, the picture drawn
// as vectors (no raster image anywhere), at least as many straight path
// segments as the diagram has chords, curves for the circle, and at least as
// many runs of text as the picture has texts (the stamp, and the numbers when
// they are on). A queue that turns the PDF into PostScript and back keeps the
// glyphs but not what letters they are, so the text itself is not compared.
// Given the page rendered by another renderer (pdftoppm) at <dpi>, also: the
// diagram centred across the paper within 2 points and the whole within
// 3 mm up and down, at least 10 mm from every edge, its chords <mm> wide
// within a pixel.
//
//   printcheck <pdf> <chords> <texts> [<page image> <dpi> <mm>]
//
// Exit status 0 when every check holds; each failed check is printed.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <zlib.h>

#include "support/ink.h"

namespace {

int g_failures = 0;

void fail(const std::string &what)
{
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++g_failures;
}

// The stream's data inflated, or nothing when it is not zlib data (fonts may be other).
QByteArray inflate(const QByteArray &data)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    QByteArray out;
    char buffer[65536];
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

// How often `op` stands as an operator (a whole token) in page content.
qsizetype operatorCount(const QString &content, const QString &op)
{
    const QRegularExpression token(QStringLiteral("(?<![^\\s\\]\\)>])") + QRegularExpression::escape(op) +
                                   QStringLiteral("(?=\\s)"));
    return content.count(token);
}

// The page as it came out of the printer: where the ink lies on the paper and how wide its strokes are.
void checkPage(const QString &imagePath, double dotsPerInch, double lineMillimetres)
{
    const QImage page(imagePath);
    if (page.isNull()) {
        fail("cannot read the rendered page");
        return;
    }
    const support::Ink ink = support::Ink::dark();
    const QRect all = support::inkBounds(page, ink);
    // The diagram: the ink below the stamp's line.
    const int below = all.top() + all.height() / 8;
    const QRect diagram =
        support::inkBounds(page.copy(0, below, page.width(), page.height() - below), ink).translated(0, below);
    const double perMillimetre = dotsPerInch / 25.4;
    const double left = diagram.left();
    const double right = page.width() - 1 - diagram.right();
    const double top = all.top();
    const double bottom = page.height() - 1 - all.bottom();
    std::printf("page %dx%d px at %g dpi: margins %.1f / %.1f mm across, %.1f / %.1f mm up and down\n", page.width(),
                page.height(), dotsPerInch, left / perMillimetre, right / perMillimetre, top / perMillimetre,
                bottom / perMillimetre);
    if (std::abs(left - right) > 2 * dotsPerInch / 72)
        fail("not centred across");
    if (std::abs(top - bottom) > 3 * perMillimetre)
        fail("not centred up and down");
    if (std::min({left, right, top, bottom}) < 10 * perMillimetre)
        fail("closer than 10 mm to an edge");
    // Inside the circle's upper half, where the chords cross the rows.
    const QRect band(diagram.left() + diagram.width() / 5, diagram.top() + diagram.height() / 4,
                     diagram.width() * 3 / 5, diagram.height() / 10);
    const int measured = support::commonRunLength(page, band, ink);
    const double expected = lineMillimetres * perMillimetre;
    std::printf("chords %d px wide, %.2f mm (%.2f mm asked)\n", measured, measured / perMillimetre, lineMillimetres);
    if (std::abs(measured - expected) > 1)
        fail("the chords are not " + std::to_string(lineMillimetres) + " mm wide");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 7) {
        std::fprintf(stderr, "usage: printcheck <pdf> <chords> <texts> [<page image> <dpi> <mm>]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const long chords = std::strtol(argv[2], nullptr, 10);
    const long textCount = std::strtol(argv[3], nullptr, 10);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "FAIL: cannot read %s\n", argv[1]);
        return 2;
    }
    const QByteArray pdf = file.readAll();

    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None) {
        std::fprintf(stderr, "FAIL: %s is no PDF\n", argv[1]);
        return 2;
    }
    if (document.pageCount() != 1)
        fail(std::to_string(document.pageCount()) + " pages, not one");
    if (pdf.contains("/Subtype/Image") || pdf.contains("/Subtype /Image"))
        fail("a raster image is in the PDF");

    QString content;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 1)) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end")
            continue;
        qsizetype start = at + 6;
        if (pdf.mid(start, 2) == "\r\n")
            start += 2;
        else if (pdf.mid(start, 1) == "\n")
            start += 1;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        content += QString::fromLatin1(inflate(pdf.mid(start, end - start)));
        at = end;
    }
    const qsizetype lines = operatorCount(content, QStringLiteral("l"));
    const qsizetype curves = operatorCount(content, QStringLiteral("c"));
    const qsizetype texts = operatorCount(content, QStringLiteral("Tj")) + operatorCount(content, QStringLiteral("TJ"));
    if (lines < chords)
        fail(std::to_string(lines) + " straight segments for " + std::to_string(chords) + " chords");
    if (curves == 0)
        fail("no curve, so no circle drawn as a vector");
    if (texts < textCount)
        fail(std::to_string(texts) + " runs of text for " + std::to_string(textCount) + " texts");

    if (argc == 7)
        checkPage(QString::fromLocal8Bit(argv[4]), std::strtod(argv[5], nullptr), std::strtod(argv[6], nullptr));

    std::printf("printed PDF: %d page(s), %lld segments, %lld curves, %lld text runs, %lld bytes\n",
                int(document.pageCount()), static_cast<long long>(lines), static_cast<long long>(curves),
                static_cast<long long>(texts), static_cast<long long>(pdf.size()));
    return g_failures == 0 ? 0 : 1;
}
