// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks a PDF that came out of a print queue: one page, the picture drawn
// as vectors (no raster image anywhere), at least as many straight path
// segments as the diagram has chords, curves for the circle, and at least as
// many runs of text as the picture has texts (the stamp, and the numbers when
// they are on). A queue that turns the PDF into PostScript and back keeps the
// glyphs but not what letters they are, so the text itself is not compared.
//
//   printcheck <pdf> <chords> <texts>
//
// Exit status 0 when every check holds; each failed check is printed.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <zlib.h>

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: printcheck <pdf> <chords> <texts>\n");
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

    std::printf("printed PDF: %d page(s), %lld segments, %lld curves, %lld text runs, %lld bytes\n",
                int(document.pageCount()), static_cast<long long>(lines), static_cast<long long>(curves),
                static_cast<long long>(texts), static_cast<long long>(pdf.size()));
    return g_failures == 0 ? 0 : 1;
}
