// SPDX-FileCopyrightText: 2026 The Zelvorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace support {

// Whether poppler's pdftoppm, pdftotext and pdfinfo are installed.
bool havePoppler();

// How the PDF at `actual` differs from the one at `expected` as poppler
// renders them at each of `resolutions` (dots per inch) and reads their
// text; empty when not at all. Either failing, or warning on stderr (of a
// broken cross-reference table, say), is a difference too.
QString popplerDifference(const QString &expected, const QString &actual, const QList<int> &resolutions);

// The text pdftotext reads in the PDF at `path`; empty when it cannot.
QByteArray popplerText(const QString &path);

// What pdfinfo tells of the PDF at `path`, by name ("Title", "Producer",
// "Page size"...); empty when it cannot.
QMap<QString, QString> popplerInfo(const QString &path);

} // namespace support
