// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/saveasdialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTreeView>
#include <algorithm>
#include <array>

#include "drawing/saveas.h"
#include "fonts/utf8.h"
#include "ui/localdatesmodel.h"
#include "ui/nameonlyiconprovider.h"
#include "ui/texts.h"

namespace ui {

using fonts::fromUtf8;

namespace {

// The size box's items: three scales, then a width typed beside it.
constexpr std::array<int, 3> kScales{1, 2, 4};
// Index of the item after the scales; it must stay equal to kScales.size().
constexpr int kWidthItem = 3;

// Anything but SVG and PDF counts as made of pixels, so a new vector format has to be named here.
bool isRaster(drawing::PictureFormat format)
{
    return format != drawing::PictureFormat::Svg && format != drawing::PictureFormat::Pdf;
}

// The widest text a column shows, so a column fits before its folder is read.
int sampleWidth(const QTreeView &view, int column)
{
    const QLocale locale;
    QString sample;
    switch (column) {
    case 1:
        // 1023.99 MiB in bytes, just short of the step to GiB: four digits before the decimal
        // separator and two after.
        sample = locale.formattedDataSize(qint64(1023.99 * 1024 * 1024));
        break;
    case 2:
        sample = QStringLiteral("PNG File") + QFileSystemModel::tr("File");
        break;
    case 3:
        // Month, day, hour and minute all take two digits here.
        sample = locale.toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
        break;
    default:
        return 0;
    }
    return view.fontMetrics().horizontalAdvance(sample);
}

// The widest text the column shows now.
int listedWidth(const QTreeView &view, int column)
{
    const QAbstractItemModel *listed = view.model();
    int widest = 0;
    // Counts only the rows loaded so far; a view without a model gives 0.
    for (int row = 0; listed && row < listed->rowCount(view.rootIndex()); ++row) {
        // Read through the view's own model, so dates are measured as LocalDatesModel words them.
        const QString text = listed->index(row, column, view.rootIndex()).data().toString();
        widest = std::max(widest, view.fontMetrics().horizontalAdvance(text));
    }
    return widest;
}

} // namespace

SaveAsDialog::SaveAsDialog(QWidget *parent, const QString &folder, const QString &proposedName, QSize size,
                           const drawing::ExportOptions &options)
    : QFileDialog(parent, fromUtf8(kSaveAsTitle), folder)
    , m_sizeChosen(size.isValid())
{
    // The grid layout, the tree view and the name box looked up later exist only in Qt's own
    // dialog.
    setOption(QFileDialog::DontUseNativeDialog);
    NameOnlyIconProvider::install(*this);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The Save As command asks about a taken name once it knows what is
    // there, and writes only what the user agreed to.
    setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    // Filters follow the order of kPictureFileTypes, so a filter's position doubles as the file
    // type in fileType() and showSizeFor().
    for (const drawing::PictureFileType &type : drawing::kPictureFileTypes)
        filters << fromUtf8(fileTypeFilter(type.format));
    setNameFilters(filters);
    selectNameFilter(filters.front());
    selectFile(proposedName);
    setProxyModel(new LocalDatesModel(this));
    // Comes after the filters, since the row's first state depends on the selected one.
    addOptionsRow(options);

    if (m_sizeChosen) {
        resize(size);
    } else {
        // Qt's own first size cuts the columns ("102…KiB"); the name column
        // gets room for a long picture name.
        if (auto *view = findChild<QTreeView *>(QStringLiteral("treeView")))
            view->header()->resizeSection(0, view->fontMetrics().horizontalAdvance(QString(34, QLatin1Char('w'))));
        // Keeps the hinted width and adds half to the height: 400 becomes 600.
        resize(sizeHint().expandedTo(QSize(sizeHint().width(), sizeHint().height() * 3 / 2)));
        fitColumns();
    }
    // The model reads folders in the background, so the columns are fitted again once a folder's
    // rows have arrived.
    if (auto *files = qobject_cast<QFileSystemModel *>(proxyModel()->sourceModel()))
        connect(files, &QFileSystemModel::directoryLoaded, this, &SaveAsDialog::fitColumns);
}

void SaveAsDialog::addOptionsRow(const drawing::ExportOptions &options)
{
    // The row is added to QFileDialog's own grid. If the layout is something else, no boxes are
    // made and exportOptions() returns the defaults.
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return;
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("exportOptions"));
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    auto combo = [&](const char *name, std::string_view label, std::initializer_list<std::string_view> items) {
        auto *choice = new QComboBox(row);
        choice->setObjectName(QString::fromLatin1(name));
        for (const std::string_view item : items)
            choice->addItem(fromUtf8(item));
        auto *caption = new QLabel(fromUtf8(label), row);
        caption->setBuddy(choice);
        box->addWidget(caption);
        box->addWidget(choice);
        return choice;
    };
    // Item 1 is the diagram, both when the options are shown below and when exportOptions() reads
    // them.
    m_region = combo("regionCombo", kRegionLabel, {kRegionWhole, kRegionDiagram});
    box->addSpacing(fontMetrics().horizontalAdvance(QLatin1Char('w')));
    // Items must follow the order of ExportBackground, as the index is cast to it and back.
    m_background = combo("backgroundCombo", kBackgroundLabel,
                         {kBackgroundWindow, kBackgroundWhite, kBackgroundTransparent});
    m_background->setToolTip(fromUtf8(kBackgroundTip));
    box->addSpacing(fontMetrics().horizontalAdvance(QLatin1Char('w')));
    // The scales stand in the order of kScales, with the typed width last at kWidthItem.
    m_size = combo("sizeCombo", kSizeLabel, {"1x", "2x", "4x", kSizeWidth});
    m_size->setToolTip(fromUtf8(kSizeTip));
    m_width = new QLineEdit(row);
    m_width->setObjectName(QStringLiteral("widthEdit"));
    m_width->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    m_width->setToolTip(fromUtf8(kSizeTip));
    box->addWidget(m_width);
    box->addWidget(new QLabel(fromUtf8(kWidthUnit), row));
    box->addStretch();

    m_region->setCurrentIndex(options.region == drawing::ExportRegion::Diagram ? 1 : 0);
    m_background->setCurrentIndex(static_cast<int>(options.background));
    // A given width wins over the scale, and a scale not listed shows as 1x: width 0 with scale 3
    // selects item 0.
    m_size->setCurrentIndex(options.width > 0 ? kWidthItem : options.scale == 4 ? 2 : options.scale == 2 ? 1 : 0);
    if (options.width > 0)
        m_width->setText(QString::number(options.width));
    m_width->setEnabled(options.width > 0);
    // Connected after the first values are set, so that opening the dialog with a width does not
    // pull the focus from the file name.
    connect(m_size, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_width->setEnabled(index == kWidthItem && m_size->isEnabled());
        if (m_width->isEnabled())
            m_width->setFocus();
    });

    // Under the file type, as wide as the name and type boxes.
    auto *caption = new QLabel(fromUtf8(kExportOptionsLabel), this);
    // Read once before adding anything, because the caption itself makes the grid a row longer and
    // the boxes belong beside it.
    const int at = grid->rowCount();
    grid->addWidget(caption, at, 0);
    grid->addWidget(row, at, 1, 1, grid->columnCount() - 1);
    connect(this, &QFileDialog::filterSelected, this, &SaveAsDialog::showSizeFor);
    // filterSelected reports only later choices, so the first filter is applied by hand.
    showSizeFor(selectedNameFilter());
}

void SaveAsDialog::showSizeFor(const QString &filter)
{
    const int type = int(nameFilters().indexOf(filter));
    // An unknown filter gives -1 and is treated as PNG, which leaves the size boxes usable.
    const bool known = type >= 0 && type < int(drawing::kPictureFileTypes.size());
    const drawing::PictureFormat format =
        known ? drawing::kPictureFileTypes[std::size_t(type)].format : drawing::PictureFormat::Png;
    m_size->setEnabled(isRaster(format));
    // The width can be typed only when the format has pixels and the size box stands on the width
    // item.
    m_width->setEnabled(isRaster(format) && m_size->currentIndex() == kWidthItem);
}

drawing::ExportOptions SaveAsDialog::exportOptions() const
{
    drawing::ExportOptions options;
    if (!m_region)
        return options;
    options.region =
        m_region->currentIndex() == 1 ? drawing::ExportRegion::Diagram : drawing::ExportRegion::WholePicture;
    // A combo box with nothing selected has index -1, which becomes the first item here.
    options.background = static_cast<drawing::ExportBackground>(std::max(0, m_background->currentIndex()));
    // Fills in either the scale or the width and leaves the other at its default: item 1 gives
    // scale 2, item 3 reads the typed width.
    if (m_size->currentIndex() >= 0 && m_size->currentIndex() < kWidthItem)
        options.scale = kScales[std::size_t(m_size->currentIndex())];
    else
        options.width = drawing::readExportWidth(m_width->text().toStdString()).width;
    return options;
}

bool SaveAsDialog::widthAccepted()
{
    // With a scale selected, whatever is left in the width box does not matter.
    if (!m_width || m_size->currentIndex() != kWidthItem)
        return true;
    const std::string typed = m_width->text().toStdString();
    const drawing::ExportWidth width = drawing::readExportWidth(typed);
    if (width.problem == drawing::ExportWidth::Problem::None)
        return true;
    const QString reason = fromUtf8(widthProblemText(width.problem, typed));
    // m_complaint, when set, gets the reason in place of the message box, so nothing modal opens.
    if (m_complaint)
        m_complaint(reason);
    else
        QMessageBox::warning(this, fromUtf8(kApplicationTitle), reason);
    // Focus and selection let the next typing replace the refused width.
    m_width->setFocus();
    m_width->selectAll();
    return false;
}

void SaveAsDialog::fitColumns()
{
    auto *view = findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView *header = view->header();
    const int margin = view->fontMetrics().horizontalAdvance(QStringLiteral("ww"));
    // Starts after the name column, whose width the constructor sets.
    for (int column = 1; column < header->count(); ++column) {
        // A sample of the longest forms, so a folder listed later fits too.
        const int wanted
            = std::max({header->sectionSizeHint(column), listedWidth(*view, column), sampleWidth(*view, column)})
            + margin;
        // Only widens, so a column the user has made wider stays so.
        if (header->sectionSize(column) < wanted)
            header->resizeSection(column, wanted);
    }
    // A size kept from an earlier dialog is the user's, so only the columns change.
    if (m_sizeChosen)
        return;
    // Negative when the columns are wider than the view, by that many pixels.
    const int spare = view->viewport()->width() - header->length();
    if (spare >= 0)
        return;
    QRect available = screen() ? screen()->availableGeometry() : QRect();
    // Subtracting the negative spare widens the dialog: 600 with a spare of -60 and a scroll bar
    // of 14 gives 674, capped below at the screen's width.
    int width = this->width() - spare + view->verticalScrollBar()->sizeHint().width();
    if (available.isValid())
        width = std::min(width, available.width());
    resize(width, height());
}

int SaveAsDialog::fileType() const
{
    // The position in kPictureFileTypes, or -1 if the selected filter is not in the list.
    return int(nameFilters().indexOf(selectedNameFilter()));
}

void SaveAsDialog::accept()
{
    const QStringList files = selectedFiles();
    // Accepting a folder opens it, so a bad width must not stand in the way.
    if (files.size() == 1 && !QFileInfo(files.front()).isDir()) {
        // The format comes from pictureTarget(), which is given the typed name as well as the
        // selected type. This check runs before the name box is touched, so a refused width leaves
        // the name as typed.
        const auto format = drawing::pictureTarget(files.front().toStdString(), fileType()).format;
        if (isRaster(format) && !widthAccepted())
            return;
    }
    auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (files.size() == 1 && name) {
        const QFileInfo typed(files.front());
        // A folder is opened, and a name in a missing folder fails later with its reason.
        if (!typed.isDir() && typed.absoluteDir().exists()) {
            const std::string path = files.front().toStdString();
            // For "/a/pic" and a target of "/a/pic.png", the target is longer and begins with the
            // path, so ".png" is appended to the box. Equal paths leave it alone.
            const std::string target = drawing::pictureTarget(path, fileType()).path;
            // selectFile() would not touch the box while it has the focus. A
            // suffix is added to what was typed; a name cut to make room for
            // it is given whole.
            if (target.size() > path.size() && target.compare(0, path.size(), path) == 0)
                name->setText(name->text() + QString::fromStdString(target.substr(path.size())));
            else if (target != path)
                name->setText(QString::fromStdString(target));
        }
    }
    // The base class reads the name box again, so the box must hold the final name by now;
    // selectedFiles() then gives the caller that same name.
    QFileDialog::accept();
}

} // namespace ui
