// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draw on the real Qt canvas, against a plain QPainter loop drawing the same
// chords on the same kind of image and against the plain line walk that no
// Draw can beat, the image index on its own, and Save As of what Draw left
// on the canvas, at the screen's size and larger.

#include <QApplication>
#include <QImage>
#include <QLine>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/benchwindow.h"
#include "bench/quietdialogs.h"
#include "bench/quietservices.h"
#include "canvas/imagecanvas.h"
#include "canvas/twips.h"
#include "drawing/chorddiagram.h"
#include "drawing/save.h"
#include "fonts/fonts.h"
#include "model/formulatext.h"
#include "model/imageindex.h"
#include "picture/copiedpicture.h"
#include "picture/qtpicturefiles.h"
#include "picture/qtprinter.h"
#include "ui/canvassurface.h"
#include "ui/windowframe.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1050;     // the client area the picture fills
constexpr int kOuterHeight = 1080; // 16200 twips at 96 dpi, title bar included

// A top-level window of the outer height holding the picture's client area,
// as the main window does on a full-HD screen.
struct Screen {
    QWidget window;
    QWidget *surface = nullptr;
    std::unique_ptr<canvas::ImageCanvas> canvas;
    double windowHeight = 0; // twips

    Screen()
    {
        window.resize(kWidth, kOuterHeight);
        surface = new QWidget(&window);
        surface->setGeometry(0, kOuterHeight - kHeight, kWidth, kHeight);
        canvas = std::make_unique<canvas::ImageCanvas>(ui::canvasSurfaceOf(*surface));
        windowHeight = canvas::pixelsToTwips(ui::outerHeight(window), surface->logicalDpiY());
        if (canvas->image().size() != QSize(kWidth, kHeight) || windowHeight != 16200) {
            std::fprintf(stderr, "draw_bench: unexpected surface %dx%d, window height %g twips\n",
                         canvas->image().width(), canvas->image().height(), windowHeight);
            std::abort();
        }
    }
};

Screen &screen()
{
    static Screen instance;
    return instance;
}

model::TermList powerFunction(int multiplier)
{
    model::TermList terms;
    terms.pending() = {model::TermKind::Power, static_cast<std::int16_t>(multiplier), 1};
    terms.commit();
    return terms;
}

std::string formulaOf(const model::TermList &terms)
{
    std::string formula(model::kEmptyFormula);
    for (const model::Term &term : terms.committed())
        formula = model::extendedFormula(formula, term);
    return formula;
}

// A window showing `terms` for n points, drawn on the shared canvas.
struct Scene {
    Scene(int n, const model::TermList &terms, bool numbering)
        : window(n, terms, formulaOf(terms), numbering, screen().windowHeight)
    {
    }

    // One Draw on a clean canvas, for the commands that act on the picture;
    // gives the stamp those commands write beside it.
    drawing::Stamp drawOnce()
    {
        canvas.clear();
        drawing::drawDiagram(context);
        return drawing::formulaStamp(window.formulaText());
    }

    bench::BenchWindow window;
    bench::QuietDialogs dialogs;
    bench::QuietServices services;
    canvas::ImageCanvas &canvas = *screen().canvas;
    picture::QtPictureFiles pictures{canvas};
    picture::QtPrinter printer{canvas};
    const drawing::DrawContext context{window, canvas, pictures, printer, dialogs, services};
};

// Draws `terms` for n points until the benchmark has its figure.
void drawRepeatedly(benchmark::State &state, int n, const model::TermList &terms, bool numbering)
{
    Scene scene(n, terms, numbering);
    canvas::ImageCanvas &canvas = scene.canvas;
    const drawing::DrawContext &context = scene.context;
    for (auto _ : state) {
        state.PauseTiming();
        canvas.clear();
        canvas.takeDamage();
        state.ResumeTiming();
        drawing::drawDiagram(context);
    }
    benchmark::DoNotOptimize(canvas.takeDamage());
}

void BM_Draw(benchmark::State &state)
{
    drawRepeatedly(state, static_cast<int>(state.range(0)),
                   powerFunction(static_cast<int>(state.range(1))), state.range(2) != 0);
}

// 2^x + 3^x + x^32767: x^32767 takes every point but the first beyond the
// 32-bit range, and from x = 53 on all three terms are huge, so nearly every
// point needs the exact residues of three huge powers.
void BM_DrawHugeTerms(benchmark::State &state)
{
    model::TermList terms;
    for (const model::Term term : {model::Term{model::TermKind::Exponential, 1, 2},
                                   model::Term{model::TermKind::Exponential, 1, 3},
                                   model::Term{model::TermKind::Power, 1, 32767}}) {
        terms.pending() = term;
        terms.commit();
    }
    drawRepeatedly(state, static_cast<int>(state.range(0)), terms, false);
}

// Save As of one Draw of f(x) = 2x for N points (numbering off or on) in
// the given format, file written included.
void BM_SaveAs(benchmark::State &state)
{
    const auto format = static_cast<drawing::PictureFormat>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    Scene scene(n, powerFunction(2), state.range(2) != 0);
    canvas::ImageCanvas &canvas = scene.canvas;
    const drawing::Stamp stamp = scene.drawOnce();
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("picture")).toStdString();
    for (auto _ : state) {
        const drawing::ReplaceConsent consent = scene.pictures.lookAt(path);
        if (scene.pictures.saveAs(path, format, stamp, consent).status != drawing::SaveResult::Status::Saved) {
            state.SkipWithError("not saved");
            break;
        }
    }
    state.counters["file_bytes"] = double(QFileInfo(QString::fromStdString(path)).size());
    state.counters["kept_bytes"] = double(canvas.recording().bytes());
    canvas.clear();
}

// Save As PNG of one numbered Draw of f(x) = 2x for 1800 points, the whole
// canvas at the given scale, file written included.
void BM_ExportScaled(benchmark::State &state)
{
    Scene scene(1800, powerFunction(2), true);
    canvas::ImageCanvas &canvas = scene.canvas;
    const drawing::Stamp stamp = scene.drawOnce();
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("picture.png")).toStdString();
    drawing::ExportOptions options;
    options.scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const drawing::ReplaceConsent consent = scene.pictures.lookAt(path);
        if (scene.pictures.saveAs(path, drawing::PictureFormat::Png, stamp, consent, options).status !=
            drawing::SaveResult::Status::Saved) {
            state.SkipWithError("not saved");
            break;
        }
    }
    state.counters["file_bytes"] = double(QFileInfo(QString::fromStdString(path)).size());
    canvas.clear();
}

// Copy of the same picture at the given scale: PNG, SVG and text made ready
// for the clipboard.
void BM_CopyScaled(benchmark::State &state)
{
    Scene scene(1800, powerFunction(2), true);
    canvas::ImageCanvas &canvas = scene.canvas;
    const drawing::Stamp stamp = scene.drawOnce();
    drawing::ExportOptions options;
    options.scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const picture::CopiedPicture copied = picture::copiedPicture(canvas, stamp, options);
        if (!copied.data) {
            state.SkipWithError("not copied");
            break;
        }
        benchmark::DoNotOptimize(copied.data.get());
    }
    canvas.clear();
}

// Print of one Draw of f(x) = 2x for N points (numbering off or on),
// through QPrinter to a PDF file, the file written included.
void BM_Print(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    Scene scene(n, powerFunction(2), state.range(1) != 0);
    canvas::ImageCanvas &canvas = scene.canvas;
    const drawing::Stamp stamp = scene.drawOnce();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    picture::QtPrinter printing(canvas);
    if (!printing.prepare(stamp, "printed")) {
        state.SkipWithError("nothing to print");
        return;
    }
    // What the print dialog would have set: a PDF file.
    printing.device().setOutputFormat(QPrinter::PdfFormat);
    printing.device().setOutputFileName(path);
    for (auto _ : state) {
        if (printing.print(stamp).status != drawing::PrintResult::Status::Printed) {
            state.SkipWithError("not printed");
            break;
        }
    }
    state.counters["file_bytes"] = double(QFileInfo(path).size());
    canvas.clear();
}

// What the kept commands hold after 50 Draws of f(x) = 2x on N points, one
// over the other.
void BM_FiftyOverlaidDraws(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    Scene scene(n, powerFunction(2), state.range(1) != 0);
    canvas::ImageCanvas &canvas = scene.canvas;
    for (auto _ : state) {
        state.PauseTiming();
        canvas.clear();
        state.ResumeTiming();
        for (int k = 0; k < 50; ++k)
            drawing::drawDiagram(scene.context);
    }
    state.counters["kept_bytes"] = double(canvas.recording().bytes());
    state.counters["bytes_per_point"] = double(canvas.recording().bytes()) / (50.0 * n);
    canvas.clear();
}

// Points 1..n in device pixels (index 0 unused), placed as Draw places them.
std::vector<QPoint> pointsOf(int n, const canvas::ImageCanvas &canvas)
{
    const float r = static_cast<float>((screen().windowHeight - 1100) / 2);
    const float centreX = r + 2500.0f;
    const float centreY = r + 270.0f;
    std::vector<QPoint> points(n + 1);
    for (int i = 1; i <= n; ++i) {
        const double theta = ((i * 2) * 3.1415926) / n;
        const double x = std::nearbyint(centreX - r * std::cos(theta));
        const double y = std::nearbyint(centreY + r * std::sin(theta));
        points[i] = QPointF(x * canvas.pixelsPerTwipX(), y * canvas.pixelsPerTwipY()).toPoint();
    }
    return points;
}

// The chord ends in device pixels, computed as Draw and the canvas do.
std::vector<QLine> chords(int n, int multiplier, const canvas::ImageCanvas &canvas)
{
    const std::vector<QPoint> points = pointsOf(n, canvas);
    const model::TermList terms = powerFunction(multiplier);
    std::vector<QLine> lines;
    for (int i = 1; i <= n; ++i) {
        const auto j = model::f(terms.committed(), static_cast<std::int16_t>(i), static_cast<std::int16_t>(n));
        if (j && *j >= 1 && *j <= n)
            lines.emplace_back(points[i], points[*j]);
    }
    return lines;
}

void BM_QPainterChords(benchmark::State &state)
{
    canvas::ImageCanvas &canvas = *screen().canvas;
    const std::vector<QLine> lines = chords(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), canvas);
    QImage image(canvas.image().size(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        image.fill(canvas.background());
        state.ResumeTiming();
        QPainter painter(&image);
        painter.setPen(QPen(canvas.foreground(), 0));
        for (const QLine &line : lines)
            painter.drawLine(line);
    }
    benchmark::DoNotOptimize(image.constBits());
}

// The single-thread limit for BM_Draw/N/2/0: the same chords, written by a
// plain integer walk into a plain 32-bit buffer of the canvas's size. No
// points, no image index, no recording, no damage: Draw cannot be faster on
// one thread, so BM_Draw/N/2/0 over this is what Draw adds to the pixels.
// The walk picks the pixels of QPainter's aliased 1-px pen for the chords'
// ends on whole pixels.
void walkLine(std::uint32_t *buffer, int width, QPoint from, QPoint to, std::uint32_t colour)
{
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const long stepX = dx < 0 ? -1 : 1;
    const long stepY = dy < 0 ? -long(width) : long(width);
    const long major = xMajor ? std::abs(dx) : std::abs(dy);
    const long minor = xMajor ? std::abs(dy) : std::abs(dx);
    const long stepMajor = xMajor ? stepX : stepY;
    const long stepMinor = xMajor ? stepY : stepX;
    const bool minorFalls = xMajor ? dy < 0 : dx < 0;
    std::uint32_t *p = buffer + long(from.y()) * width + from.x();
    if (major == 0) {
        *p = colour;
        return;
    }
    // Where the minor axis steps: half the slope further on for a slope that
    // is positive on the screen.
    const long shift = (dx > 0 && dy > 0) || (dx < 0 && dy < 0) ? minor : 0;
    long error = minorFalls ? 2 * major - 1 - shift : shift;
    for (long k = 0; k <= major; ++k) {
        *p = colour;
        p += stepMajor;
        error += 2 * minor;
        if (error >= 2 * major) {
            error -= 2 * major;
            p += stepMinor;
        }
    }
}

void BM_LineWalkLimit(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    constexpr long kMultiplier = 2;
    const canvas::ImageCanvas &canvas = *screen().canvas;
    const int width = canvas.image().width();
    const int height = canvas.image().height();
    const std::vector<QPoint> points = pointsOf(n, canvas);
    const std::uint32_t colour = canvas.foreground().rgb();
    std::vector<std::uint32_t> buffer(std::size_t(width) * height);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(buffer.begin(), buffer.end(), canvas.background().rgb());
        state.ResumeTiming();
        for (long i = 1; i <= n; ++i) {
            const long j = kMultiplier * i % n + 1;
            walkLine(buffer.data(), width, points[i], points[j], colour);
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
}

void BM_ImageIndex(benchmark::State &state)
{
    const auto n = static_cast<std::int16_t>(state.range(0));
    model::TermList terms;
    // 2^x leaves the 32-bit range from x = 31 on.
    for (const model::Term term : {model::Term{model::TermKind::Power, 3, 2},
                                   model::Term{model::TermKind::Power, -2, 3},
                                   model::Term{model::TermKind::Exponential, 1, 2},
                                   model::Term{model::TermKind::Exponential, 5, -1},
                                   model::Term{model::TermKind::Constant, 17, 1}}) {
        terms.pending() = term;
        terms.commit();
    }
    const auto committed = terms.committed();
    for (auto _ : state) {
        for (std::int16_t i = 1; i <= n && i > 0; ++i)
            benchmark::DoNotOptimize(model::f(committed, i, n));
    }
}

void drawArguments(benchmark::internal::Benchmark *b)
{
    for (const int n : {180, 1800, 32767})
        for (const int multiplier : {2, 7})
            for (const int numbering : {0, 1})
                b->Args({n, multiplier, numbering});
}

void chordArguments(benchmark::internal::Benchmark *b)
{
    for (const int n : {180, 1800, 32767})
        for (const int multiplier : {2, 7})
            b->Args({n, multiplier});
}

BENCHMARK(BM_Draw)->Apply(drawArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawHugeTerms)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterChords)->Apply(chordArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineWalkLimit)->Arg(180)->Arg(1800)->Arg(32767)->Unit(benchmark::kMillisecond);
void saveAsArguments(benchmark::internal::Benchmark *b)
{
    for (const auto format : {drawing::PictureFormat::Png, drawing::PictureFormat::Svg, drawing::PictureFormat::Pdf,
                              drawing::PictureFormat::Bmp})
        for (const int numbering : {0, 1})
            b->Args({static_cast<int>(format), 32767, numbering});
}

BENCHMARK(BM_ImageIndex)->Arg(180)->Arg(1800)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAs)->Apply(saveAsArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportScaled)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyScaled)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print)->Args({32767, 0})->Args({32767, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiftyOverlaidDraws)->Args({32767, 0})->Args({32767, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts::installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
