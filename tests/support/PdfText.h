// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvex::test {

// The text of a PDF as an independent reader (pdftotext, in the order it is written on the
// pages) extracts it, one entry per line with empty lines dropped; nullopt when the reader is
// not installed, so that the calling test can skip. A PDF the reader rejects fails the test.
std::optional<QStringList> pdfLines(const QString& path);
// The number of pages the reader finds.
int pdfPageCount(const QString& path);
// The number of pictures on the pages (pdfimages), -1 without the reader.
int pdfImageCount(const QString& path);

} // namespace quorvex::test
