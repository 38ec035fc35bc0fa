// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "picture/deflater.h"
#include "picture/pdffontsubset.h"
#include "picture/pdftextshaper.h"
#include "picture/textgrowth.h"

class QIODevice;
class QPainterPath;

namespace picture {

struct VectorPicture;

// Where a picture lies on a PDF page.
struct PdfPageLayout {
    QSize points;          // the page, in whole points
    int resolution = 96;   // page pixels per inch, which the page's matrix takes to points
    // Where the page's matrix puts page pixel (0, 0), in page pixels from
    // the page's top left: a printer's printable area starts there.
    QPoint printableOrigin;
    QTransform transform;  // picture pixels to page pixels, before the picture's origin moves
    QSizeF area;           // what the background covers at least, in picture pixels
    QRectF clip;           // in picture pixels, before the origin moves: what stays on the page; empty: all
    double smallestText = 0; // in picture pixels: a smaller text grows about its centre to it
};

// One page of the picture's size at its resolution, as Save As makes it.
PdfPageLayout pageLayoutOf(const VectorPicture &picture);

// What the file says besides its page, as the engine is set to write it.
struct PdfFileSettings {
    QString title;
    QString creator;
    bool version16 = false; // PDF 1.6 rather than 1.4
    bool grayscale = false; // every colour written as its grey
};

// The settings Save As writes the picture with.
PdfFileSettings fileSettingsOf(const VectorPicture &picture);

// Writes a VectorPicture as a one-page PDF straight from its placed parts,
// spelled as Qt's PDF engine spells a painter's drawing of it: the same
// numbers in the same notation, the same glyph by glyph text, strokes of
// the same lines, the same state, in the same order, so that a reader
// renders it pixel for pixel as the engine's file. It writes less where
// that changes nothing drawn (one text object for a run of numbers, no
// blank after a number), deflates faster, and formats into memory instead
// of through a device token by token. A sink of placePicture(). Save As
// writes its PDF with it, and printing to a PDF file (printToPdfFile) the
// page as the printer's engine would paint it.
class PdfWriter
{
public:
    PdfWriter(const VectorPicture &picture, const PdfPageLayout &layout, const PdfFileSettings &settings);
    ~PdfWriter();

    enum class Result {
        Written,
        Failed,      // the device would not take it, or the user cancelled
        Unsupported, // something the engine would draw otherwise (see supported())
    };
    Result write(QIODevice &device);

    void line(const QLineF &line);
    void dot(const QRectF &pixel);
    void circle(QPointF centre, double rx, double ry);
    void fontSize(double points);
    void text(QPointF baseline, std::string_view utf8);

private:
    bool supported() const;
    void begin();
    void end();
    void endStroke();
    void deflateAPiece();
    void beginText();
    void endText();
    void point(QPointF p);
    void path(const QPainterPath &path, bool mapped);
    void color(const QColor &color);
    void matrix(const QTransform &transform);
    // The file but for the page's deflated text, which goes between.
    struct File {
        std::string head;
        std::string tail;
    };
    File file(std::size_t deflatedSize, const PdfFontSubset::Objects *font) const;

    const VectorPicture &m_picture;
    PdfPageLayout m_layout;
    PdfFileSettings m_settings;
    QTransform m_world;         // picture pixels to page pixels, as the painter's at the first line
    bool m_transformed = false; // a hairline's: the engine maps each point then, instead of setting a matrix
    std::string m_content; // the page's text not yet deflated
    Deflater m_deflater;
    bool m_failed = false;
    std::size_t m_strokeLines = 0;
    bool m_inText = false;
    double m_textSize = -1;
    bool m_refused = false;
    TextGrowth m_growth;
    PdfTextShaper m_shaper;
    PdfFontSubset m_font;
    std::vector<PlacedGlyph> m_glyphs;
};

} // namespace picture
