// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintedRecord.h"

#include <QImage>

namespace quorvex {

class PageCursor;

// How big a record's picture may be printed, in millimetres.
struct PictureRoom
{
    qreal width = 70;
    qreal height = 80;
};

// Puts a record at the cursor: its title; its picture at the right, scaled to fit the room and
// keeping its shape, or a line saying why it is not there; its fields in their groups, each
// label beside its wrapped value; its notes as formatted text; its further lines. A record
// longer than a page goes on over the next.
void paintRecord(PageCursor& cursor, const PrintedRecord& record, PictureRoom room = {});

// What a picture file that cannot be printed is, in the printout's words; empty when it can.
QString pictureProblem(const QString& path, const QString& storedName, const QImage& image);

} // namespace quorvex
