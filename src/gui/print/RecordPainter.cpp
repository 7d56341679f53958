// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/RecordPainter.h"

#include "core/pictures/PictureFiles.h"
#include "core/rtf/NoteText.h"
#include "gui/print/CellRow.h"
#include "gui/print/PageCursor.h"
#include "gui/print/RichTextFlow.h"
#include "gui/print/WrappedText.h"

#include <QFileInfo>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Lays one record out down the page through a shared PageCursor: title, picture or a line on why
// there is none, field groups, notes, closing list. paintRecord() makes a RecordWriter for a
// single write() call. Drawing the picture does not move the cursor, so the writer keeps the
// picture's bottom edge and page, and each field row is checked against them to choose the narrow
// or the full width. Only the fields may stand beside the picture; write() moves the cursor past
// it before the notes.
const QColor HeadingColour(10, 94, 168);

// Scales up as well as down: in a room of 70 by 80, a picture of 1400 by 700 becomes 70 by 35 and
// one of 10 by 10 becomes 70 by 70. An empty picture gives an invalid QSizeF, which write() also
// sees as empty.
QSizeF fitted(QSizeF picture, QSizeF room)
{
    if (picture.isEmpty())
        return {};
    picture.scale(room, Qt::KeepAspectRatio);
    return picture;
}

// Keeps references to the cursor and the record, so both must outlive it. The room is turned from
// millimetres into the cursor's units on construction.
class RecordWriter
{
public:
    RecordWriter(PageCursor& cursor, const PrintedRecord& record, PictureRoom room)
        : m_cursor(cursor)
        , m_record(record)
        , m_room(cursor.mm(room.width), cursor.mm(room.height))
    { }

    void write()
    {
        const QImage picture
            = m_record.picturePath.isEmpty() ? QImage() : readPicture(m_record.picturePath);
        const QSizeF pictureSize = fitted(QSizeF(picture.size()), m_room);
        // The title, the picture and the first fields go on one page.
        m_cursor.need(std::max(pictureSize.height(), m_cursor.mm(25)) + m_cursor.mm(10));
        flowParagraph(m_cursor, m_record.title, PageCursor::font(14, true), 0, width());
        m_cursor.advance(m_cursor.mm(1.5));

        qreal fieldsWidth = width();
        // Taken after the title, because a title that wraps pushes the picture down and may change
        // the page.
        const qreal pictureTop = m_cursor.y();
        m_pictureStartPage = m_cursor.page();
        if (!pictureSize.isEmpty()) {
            // The fields give up the picture's width and a 5 mm gap: on a body 180 mm wide, a 70
            // mm picture leaves them 105 mm.
            fieldsWidth = width() - pictureSize.width() - m_cursor.mm(5);
            const QRectF box(width() - pictureSize.width(), pictureTop, pictureSize.width(),
                pictureSize.height());
            painter().drawImage(box, picture);
            m_pictureBottom = box.bottom();
        } else if (const QString problem
                   = pictureProblem(m_record.picturePath, m_record.pictureName, picture);
                   !problem.isEmpty()) {
            QFont font = PageCursor::font(9);
            font.setItalic(true);
            painter().setPen(QColor(150, 30, 30));
            flowParagraph(m_cursor, problem, font, 0, width());
            painter().setPen(Qt::black);
        }
        writeSections(fieldsWidth);
        // What follows the fields goes below the picture.
        if (besidePicture())
            m_cursor.advance(m_pictureBottom - m_cursor.y());
        writeNotes();
        writeList();
        m_cursor.advance(m_cursor.mm(3));
    }

private:
    QPainter& painter() { return m_cursor.painter(); }
    qreal width() const { return m_cursor.body().width(); }
    // The page has to match too: after a page turn the cursor is near the top again, and its y
    // alone would seem to be beside a picture left on an earlier page.
    bool besidePicture() const
    {
        return m_cursor.page() == m_pictureStartPage && m_cursor.y() < m_pictureBottom;
    }

    void heading(const QString& text, qreal headingWidth)
    {
        m_cursor.need(m_cursor.mm(12)); // never alone at the foot of a page
        m_cursor.advance(m_cursor.mm(1.5));
        painter().setPen(HeadingColour);
        flowParagraph(m_cursor, text, PageCursor::font(10.5, true), 0, headingWidth);
        // Back to black, since the text that follows is drawn with the pen left here.
        painter().setPen(Qt::black);
    }

    void writeSections(qreal fieldsWidth)
    {
        // The labels are as wide beside the picture as below it.
        const int label = int(width() * 0.3);
        const ColumnGrid grid = ColumnGrid::shared(
            {label, int(fieldsWidth) - label}, 0, fieldsWidth, m_cursor.mm(0.8));
        const ColumnGrid wide
            = ColumnGrid::shared({label, int(width()) - label}, 0, width(), m_cursor.mm(0.8));
        const std::vector<QFont> fonts{PageCursor::font(9, true), PageCursor::font(9)};
        for (const PrintedSection& section : m_record.sections) {
            if (section.fields.empty())
                continue;
            const bool besidePicture = [&] {
                return m_cursor.page() == m_pictureStartPage && m_cursor.y() < m_pictureBottom;
            }();
            if (!section.heading.isEmpty())
                heading(section.heading, besidePicture ? fieldsWidth : width());
            for (const PrintedField& field : section.fields) {
                // Asked again for each row, since the heading or an earlier row may have passed
                // the picture. A row that starts above the picture's bottom edge keeps the narrow
                // grid for its whole height.
                const bool beside
                    = m_cursor.page() == m_pictureStartPage && m_cursor.y() < m_pictureBottom;
                const CellRow row(
                    {field.label, field.value}, fonts, beside ? grid : wide, &m_cursor.device());
                flowRow(m_cursor, row, m_cursor.body().height());
            }
        }
    }

    void writeNotes()
    {
        for (const PrintedNote& note : m_record.notes) {
            if (note.stored.trimmed().isEmpty())
                continue;
            heading(note.heading, width());
            // A new document for each note, with the default font set before the note is put in.
            QTextDocument document;
            document.setDefaultFont(PageCursor::font(9));
            PutNote(document, note.stored);
            flowRichText(m_cursor, document, 0, width());
        }
    }

    void writeList()
    {
        // The heading decides: without one, the lines are not printed even when there are some.
        if (m_record.listHeading.isEmpty())
            return;
        heading(m_record.listHeading, width());
        for (const QString& line : m_record.listLines)
            flowParagraph(
                m_cursor, line, PageCursor::font(9), m_cursor.mm(3), width() - m_cursor.mm(3));
    }

    PageCursor& m_cursor;
    const PrintedRecord& m_record;
    QSizeF m_room;
    qreal m_pictureBottom = 0;
    int m_pictureStartPage = 0;
};

} // namespace

// Expects `image` to be the result of reading `path`. No stored name means that no picture was
// expected, so nothing is reported. A path that is empty or leads to a folder counts as missing; a
// file that exists but gave a null image is reported as not a picture.
QString pictureProblem(const QString& path, const QString& storedName, const QImage& image)
{
    if (storedName.isEmpty() || !image.isNull())
        return {};
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return u"Picture \u201C%1\u201D: the file is missing."_s.arg(storedName);
    return u"Picture \u201C%1\u201D: the file is not a picture."_s.arg(storedName);
}

void paintRecord(PageCursor& cursor, const PrintedRecord& record, PictureRoom room)
{
    RecordWriter(cursor, record, room).write();
}

} // namespace quorvex
