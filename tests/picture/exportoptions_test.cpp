// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What Save As writes for each combination of format, region, background and
// size, read back from the file.

#include <QFile>
#include <QImage>
#ifdef ZELVORIN_TESTS_READ_PDF
#include <QPdfDocument>
#endif
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "drawing/save.h"
#include "picture/diagramregion.h"
#include "picture/qtpicturefiles.h"
#include "picture/vectorpicture.h"
#include "support/drawnwindow.h"
#include "support/ink.h"
#include "support/picturefiles.h"

using drawing::ExportBackground;
using drawing::ExportOptions;
using drawing::ExportRegion;
using drawing::PictureFormat;

// Saves one known drawing through QtPictureFiles and checks the files by reading them back, as
// images, as SVG text or as PDF pages. Saved holds the drawing, the store and a temporary
// directory, and its save function gives back a path or, on failure, an empty string. The large
// table test works out the expected size, background and margins from the options alone; the
// others compare with the canvas, with outside renderers or with a refused save. The metatype
// declarations let formats and options travel through the test data columns.
Q_DECLARE_METATYPE(PictureFormat)
Q_DECLARE_METATYPE(ExportOptions)

namespace {

constexpr QSize kCanvas(1000, 700);
const support::Ink kInk = support::Ink::dark();
// Where the stamp "y= 2x" (20 points, from 20 twips) has its ink, at 1x.
constexpr QRect kStampArea(0, 0, 70, 30);

// The smallest rectangle holding the ink of `image` below `top`.
QRect inkBelow(const QImage &image, int top)
{
    // The copy starts at row 0 again, so its bounds are moved back down by top to be in the
    // coordinates of the whole image.
    return support::inkBounds(image.copy(0, top, image.width(), image.height() - top), kInk).translated(0, top);
}

// The four numbers of the SVG's viewBox.
QRectF viewBoxOf(const QByteArray &svg)
{
    // Only the first two numbers may carry a minus sign, since the origin can be negative but a
    // size cannot.
    const auto match = QRegularExpression(QStringLiteral("viewBox=\"([-0-9.e]+) ([-0-9.e]+) ([0-9.e]+) ([0-9.e]+)\""))
                           .match(QString::fromUtf8(svg));
    // The null rectangle has a size that cannot equal a real picture's, so a missing viewBox fails
    // the comparison in the caller.
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
            match.captured(4).toDouble()};
}

bool isVector(PictureFormat format)
{
    return format == PictureFormat::Svg || format == PictureFormat::Pdf;
}

QString suffixOf(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png: return QStringLiteral("png");
    case PictureFormat::Svg: return QStringLiteral("svg");
    case PictureFormat::Pdf: return QStringLiteral("pdf");
    case PictureFormat::Bmp: return QStringLiteral("bmp");
    case PictureFormat::Jpeg: return QStringLiteral("jpg");
    }
    return {};
}

// The one drawing every case saves: 200 numbered points, circle on.
struct Saved {
    // The order of the members matters: store is built from *drawn.canvas, so drawn has to be
    // constructed before it and destroyed after it.
    support::DrawnWindow drawn{kCanvas, 200};
    picture::QtPictureFiles store{*drawn.canvas};
    // The directory and its files are removed with this object, so a path from save is good only
    // while the Saved lives.
    QTemporaryDir dir;
    const drawing::Stamp stamp = drawing::formulaStamp("y= 2x");

    QString save(PictureFormat format, const ExportOptions &options, const QString &name)
    {
        const QString path = dir.filePath(name + QLatin1Char('.') + suffixOf(format));
        // saveAs is given what lookAt finds at the same path just before, so both calls must be
        // made with the same name.
        const auto result = store.saveAs(path.toStdString(), format, stamp, store.lookAt(path.toStdString()), options);
        return result.status == drawing::SaveResult::Status::Saved ? path : QString();
    }
    // The diagram's rectangle, which 只有图形 shows, in canvas pixels.
    QRectF region() const
    {
        // The vector picture is made anew from the same canvas and stamp that save uses, which
        // gives the tests the natural size to expect.
        return picture::diagramRegion(picture::vectorPictureOf(*drawn.canvas, stamp));
    }
};

// Runs `program` with `arguments`; false when it fails or is not there.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is false both when the program never started and when it takes longer than
    // 60 seconds. The exit code means something only after a normal exit, so that is checked
    // first.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class ExportOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void writesWhatTheOptionsSay_data();
    void writesWhatTheOptionsSay();
    void asOnScreenIsTheCanvasPixelForPixel();
    void independentRenderersAgreeWithThePng_data();
    void independentRenderersAgreeWithThePng();
    void tooLargeWritesNothing();
    void aDarkThemesInkShowsOnWhite();
};

void ExportOptionsTest::writesWhatTheOptionsSay_data()
{
    QTest::addColumn<PictureFormat>("format");
    QTest::addColumn<ExportOptions>("options");
    const std::pair<PictureFormat, const char *> formats[] = {
        {PictureFormat::Png, "PNG"}, {PictureFormat::Jpeg, "JPEG"}, {PictureFormat::Bmp, "BMP"},
        {PictureFormat::Svg, "SVG"}, {PictureFormat::Pdf, "PDF"}};
    const std::pair<ExportRegion, const char *> regions[] = {{ExportRegion::WholePicture, "whole"},
                                                             {ExportRegion::Diagram, "diagram"}};
    const std::pair<ExportBackground, const char *> backgrounds[] = {{ExportBackground::Window, "window colour"},
                                                                     {ExportBackground::White, "white"},
                                                                     {ExportBackground::Transparent, "transparent"}};
    // A width of 0 means that scale decides the size; a width above 0 takes precedence over it.
    struct Size {
        int scale, width;
        const char *name;
    };
    // The three raster formats get every size, 3 * 2 * 3 * 3 = 54 rows. The two vector formats
    // skip the fixed width, which leaves 2 * 2 * 3 * 2 = 24.
    const Size sizes[] = {{1, 0, "1x"}, {2, 0, "2x"}, {1, 1500, "1500 wide"}};
    for (const auto &[format, formatName] : formats)
        for (const auto &[region, regionName] : regions)
            for (const auto &[background, backgroundName] : backgrounds)
                for (const Size &size : sizes) {
                    // SVG and PDF keep their size: one scaled row each shows it.
                    if (isVector(format) && size.width > 0)
                        continue;
                    QTest::addRow("%s, %s, %s, %s", formatName, regionName, backgroundName, size.name)
                        << format << ExportOptions{region, background, size.scale, size.width};
                }
}

void ExportOptionsTest::writesWhatTheOptionsSay()
{
    QFETCH(PictureFormat, format);
    QFETCH(ExportOptions, options);
    Saved saved;
    const QString path = saved.save(format, options, QStringLiteral("picture"));
    QVERIFY(!path.isEmpty());

    const bool diagram = options.region == ExportRegion::Diagram;
    // The size before any scaling, in canvas pixels. With the diagram region it depends on the
    // drawing, so it is asked for rather than written down.
    const QSizeF natural = diagram ? saved.region().size() : QSizeF(kCanvas);
    const bool vector = isVector(format);
    // A fixed width is turned into a factor, and the height follows it: 1500 for the whole picture
    // gives 1.5, so 700 rows become 1050. Vector files keep a factor of 1 even in the 2x rows.
    const double scale = vector ? 1 : options.width > 0 ? options.width / natural.width() : options.scale;
    const QSize expected = vector ? natural.toSize()
                                  : QSize(qRound(natural.width() * scale), qRound(natural.height() * scale));
    // JPEG and BMP are expected to come out opaque, so for them a transparent background is
    // checked as white below.
    const bool keepsTransparency = format == PictureFormat::Png || format == PictureFormat::Svg
                                   || format == PictureFormat::Pdf;
    const bool transparent = options.background == ExportBackground::Transparent && keepsTransparency;
    const QColor background = options.background == ExportBackground::Window ? saved.drawn.canvas->background()
                                                                             : QColor(Qt::white);

    QImage image; // on white where it is transparent
    QRgb corner = 0;
    // The pixel sits just inside the bottom right corner, (997, 697) for the whole picture at 1x,
    // where only background is expected.
    const QPoint emptyCorner(expected.width() - 3, expected.height() - 3);
    if (format == PictureFormat::Svg) {
        const QByteArray svg = support::fileContents(path);
        // In the 2x rows this still has to be the unscaled size.
        QCOMPARE(viewBoxOf(svg).size(), natural);
        // Transparent: no background drawn at all, before the drawing's group.
        QCOMPARE(svg.left(svg.indexOf("<g ")).contains("<rect "), !transparent);
        image = support::rasterise(path, format, expected);
        // The rasterised image lies on white and cannot show transparency itself. The missing
        // rectangle above decides that case, and 0 satisfies the alpha check shared by all formats
        // further down.
        corner = transparent ? 0 : image.pixel(emptyCorner);
    } else if (format == PictureFormat::Pdf) {
#ifdef ZELVORIN_TESTS_READ_PDF
        QPdfDocument document;
        QCOMPARE(document.load(path), QPdfDocument::Error::None);
        const QSizeF points = document.pagePointSize(0);
        // A pixel at 96 dpi is 0.75 point, so 1000 pixels give 750 points, and 401 pixels give
        // 300.75, which rounds up to 301. Subtracting 1e-9 keeps a floating-point error just above
        // a whole number from adding a point.
        QCOMPARE(points.width(), std::ceil(natural.width() * 0.75 - 1e-9));
        QCOMPARE(points.height(), std::ceil(natural.height() * 0.75 - 1e-9));
        const QImage page = document.render(0, expected);
        // The corner is taken from the page itself, because onWhite would replace the transparency
        // it is meant to show.
        corner = page.pixel(emptyCorner);
        image = support::onWhite(page);
#else
        QSKIP("Qt PDF is not built on this architecture: the PDF is not read back");
#endif
    } else {
        const QImage read(path);
        QCOMPARE(read.size(), expected);
        // An opaque file must have no alpha channel at all, not merely one that is fully opaque.
        QCOMPARE(read.hasAlphaChannel(), transparent);
        corner = read.pixel(emptyCorner);
        image = support::onWhite(read);
    }

    // Each kind of file has its own test of the corner: alpha only where it is transparent, a grey
    // within 4 for JPEG, whose compression shifts colours, and the exact colour otherwise.
    if (transparent)
        QCOMPARE(qAlpha(corner), 0);
    else if (format == PictureFormat::Jpeg)
        QVERIFY(std::abs(qGray(corner) - qGray(background.rgb())) <= 4);
    else
        QCOMPARE(QColor(corner), background);

    // The stamp at the top left.
    const QRect stamp(QPoint(0, 0), kStampArea.size() * scale);
    // Ink grows with the area, so the limit is scaled twice: 20 pixels at 1x, 45 at 1.5 and 80 at
    // 2x.
    QVERIFY(support::inkIn(image, stamp, kInk) > 20 * scale * scale);
    // The diagram with an even margin round it, below the stamp.
    if (diagram) {
        // The stamp is left out, since its ink at the left edge would otherwise set the left
        // margin.
        const QRect ink = inkBelow(image, stamp.bottom() + 1);
        const int left = ink.left();
        // This counts the empty columns after the last inked one, to match left, which counts
        // those before the first. With a width of 400 and ink up to column 389, 10 remain.
        const int right = image.width() - 1 - ink.right();
        QVERIFY2(std::abs(left - right) <= 3 * scale,
                 qPrintable(QStringLiteral("left %1, right %2").arg(left).arg(right)));
        // Equal margins of 0 would pass the check above although the ink touches the edge.
        QVERIFY(left > 0 && right > 0);
    }
}

void ExportOptionsTest::asOnScreenIsTheCanvasPixelForPixel()
{
    Saved saved;
    const QString path = saved.save(PictureFormat::Png, {}, QStringLiteral("screen"));
    // Default options have to give the canvas with the stamp written on it, which the canvas can
    // produce directly without any file.
    const QImage expected = saved.drawn.canvas->imageWithText(saved.stamp.x, saved.stamp.y, saved.stamp.points,
                                                              saved.stamp.text);
    // The PNG reader may choose another pixel format, and images of different formats do not
    // compare equal, so the format is matched first.
    QCOMPARE(QImage(path).convertToFormat(expected.format()), expected);
}

void ExportOptionsTest::independentRenderersAgreeWithThePng_data()
{
    QTest::addColumn<PictureFormat>("format");
    QTest::addColumn<QString>("renderer");
    QTest::newRow("SVG by rsvg-convert") << PictureFormat::Svg << QStringLiteral("rsvg-convert");
    QTest::newRow("PDF by pdftoppm") << PictureFormat::Pdf << QStringLiteral("pdftoppm");
}

void ExportOptionsTest::independentRenderersAgreeWithThePng()
{
    QFETCH(PictureFormat, format);
    QFETCH(QString, renderer);
    const QString program = QStandardPaths::findExecutable(renderer);
    if (program.isEmpty())
        QSKIP(qPrintable(renderer + QStringLiteral(" is not installed (librsvg2-bin, poppler-utils)")));
    Saved saved;
    // A white background at 1x makes all the pictures opaque and of one scale, so they can be laid
    // over each other.
    const ExportOptions options{ExportRegion::Diagram, ExportBackground::White, 1, 0};
    const QImage png(saved.save(PictureFormat::Png, options, QStringLiteral("reference")));
    const QString path = saved.save(format, options, QStringLiteral("vector"));
    const QString rendered = saved.dir.filePath(QStringLiteral("rendered"));
    // The two programs name their output differently: rsvg-convert takes the full name, while
    // pdftoppm adds ".png" to a base name, and -singlefile keeps it from adding a page number. At
    // 96 dpi a PDF page has the same scale as the PNG.
    if (format == PictureFormat::Svg)
        QVERIFY(run(program, {QStringLiteral("--background-color=white"), QStringLiteral("-o"),
                              rendered + QStringLiteral(".png"), path}));
    else
        QVERIFY(run(program, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                              QStringLiteral("-singlefile"), path, rendered}));
    const QImage theirs = QImage(rendered + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    // A PDF page is whole points, up to a pixel more of background.
    QVERIFY2(std::abs(theirs.width() - png.width()) <= 1 && std::abs(theirs.height() - png.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(theirs.width()).arg(theirs.height())));
    const QImage ours = png.convertToFormat(QImage::Format_RGB32);
    // Their lines are smoothed and their glyphs their own: nearly all their
    // ink lies on ours, and most of ours on theirs.
    const double theirsOnOurs = support::coveredShare(theirs, ours, kInk);
    // The share is taken in both directions because one alone can mislead: a nearly empty picture
    // could lie wholly on ours, and a mostly black one could cover all of ours.
    const double oursOnTheirs = support::coveredShare(ours, theirs, kInk);
    QVERIFY2(theirsOnOurs > 0.9 && oursOnTheirs > 0.7,
             qPrintable(QStringLiteral("%1 %2").arg(theirsOnOurs).arg(oursOnTheirs)));
}

void ExportOptionsTest::tooLargeWritesNothing()
{
    // A tall, narrow window: 16384 pixels wide would make it far taller.
    support::DrawnWindow drawn(QSize(100, 2000), 12);
    picture::QtPictureFiles store(*drawn.canvas);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.png"));
    // Widening 100 pixels to 16384 is a factor of 163.84, which would make the 2000 rows 327680.
    const auto result = store.saveAs(path.toStdString(), PictureFormat::Png, drawing::formulaStamp("y= 2x"),
                                     store.lookAt(path.toStdString()), {ExportRegion::WholePicture, ExportBackground::White, 1, 16384});
    QCOMPARE(result.reason, drawing::SaveFailure::TooLarge);
    // The directory was new, so it must still be empty: neither the picture nor a partial file may
    // be left.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void ExportOptionsTest::aDarkThemesInkShowsOnWhite()
{
    // Light ink on a dark ground, which would vanish if only the background were changed to white
    // on saving.
    canvas::Surface dark{QSize(200, 100)};
    dark.foreground = Qt::white;
    dark.background = QColor(30, 30, 30);
    canvas::ImageCanvas drawn(dark);
    drawn.line(150, 750, 2850, 750); // (10, 50) to (190, 50) pixels
    picture::QtPictureFiles store(drawn);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dark.png"));
    QCOMPARE(store.saveAs(path.toStdString(), PictureFormat::Png, drawing::formulaStamp("y= 2x"),
                          store.lookAt(path.toStdString()), {ExportRegion::WholePicture, ExportBackground::White, 1, 0})
                 .status,
             drawing::SaveResult::Status::Saved);
    const QImage image(path);
    // (100, 80) lies 30 pixels below the line and shows the background alone, while (100, 50) lies
    // on the line and must have become dark.
    QCOMPARE(QColor(image.pixel(100, 80)), QColor(Qt::white));
    QVERIFY(kInk(image.pixel(100, 50)));
}

QTEST_MAIN(ExportOptionsTest)
#include "exportoptions_test.moc"
