// SPDX-License-Identifier: GPL-3.0-or-later
// Every window shown with a dark desktop palette: each text measured against the background
// it is painted on keeps a contrast of at least 4.5:1; with a light palette the designed
// colours stay exactly as they are.
#include "core/colours/Contrast.h"
#include "gui/forms/FormRegistry.h"
#include "gui/forms/RecordForm.h"
#include "gui/shell/StatusBar.h"
#include "gui/widgets/FittedText.h"
#include "gui/widgets/NoteEditor.h"
#include "gui/widgets/ThemeColours.h"
#include "support/FormFixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextEdit>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Puts windows under a dark desktop palette, grabs each one as a picture and compares the colour
// of its texts with the background found in that picture. textsOf gathers the texts with their
// colours and places, backgroundIn reads the background from the pixels, and expectReadable brings
// the two together. The fixture installs the style and palette before the base fixture sets up and
// puts the old ones back after it is torn down. The last test needs no window: it calls the
// theming functions directly with a light and a dark palette.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    return dark;
}

// The colour most of an area of the picture has: the background its text sits on.
QColor backgroundIn(const QImage& shot, const QRect& area)
{
    // Counts pixels by exact colour. In an area of 100 by 20 pixels, 300 pixels of lettering lose
    // to 1700 of background, so the letters themselves need not be masked out.
    QHash<QRgb, int> counts;
    // QImage::pixel needs coordinates inside the picture, so the area is clipped first. With no
    // overlap both loops are skipped and the result is black.
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb most = 0;
    int seen = -1;
    // On a tie the colour met first wins, and QHash iterates in no defined order.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > seen) {
            seen = it.value();
            most = it.key();
        }
    return QColor::fromRgb(most);
}

// One text to measure. `what` only labels a failure; `area` is where the background is looked up.
struct Text
{
    QString what;
    QColor colour;
    QRect area; // in the window
};

// The texts a window shows, with the colour each is painted in.
QList<Text> textsOf(QWidget* window)
{
    QList<Text> texts;
    // Turns a widget's own coordinates into those of the window, because the picture is grabbed
    // from the window. mapTo requires the window to be an ancestor of the widget, which holds for
    // what findChildren returns and for their viewports.
    const auto place = [window](const QWidget* w, QRect r) {
        return QRect(w->mapTo(window, r.topLeft()), r.size());
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Only enabled widgets of at least 4 by 4 pixels that show when the window does are
        // measured.
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->width() < 4 || w->height() < 4)
            continue;
        const QPalette& p = w->palette();
        const QString name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ');
        // The first branch that fits decides which palette role counts as the text colour. A line
        // edit directly inside a combo box matches none of them and is left out.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty())
            texts.push_back(
                {name + label->text(), p.color(w->foregroundRole()), place(w, w->rect())});
        else if (auto* fitted = qobject_cast<FittedText*>(w); fitted && !fitted->text().isEmpty())
            texts.push_back(
                {name + fitted->text(), p.color(QPalette::WindowText), place(w, w->rect())});
        else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            texts.push_back({name + qobject_cast<QAbstractButton*>(w)->text(),
                p.color(QPalette::WindowText), place(w, w->rect())});
        else if (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()))
            texts.push_back({name + w->objectName(), p.color(QPalette::Text), place(w, w->rect())});
        else if (auto* edit = qobject_cast<QTextEdit*>(w)) {
            // A text edit paints its text in the viewport, so the frame and scroll bars stay out
            // of the area.
            const QRect area = place(edit->viewport(), edit->viewport()->rect());
            // This entry is added even for an empty document. Fragments with a foreground of their
            // own follow as further entries and share the same area.
            texts.push_back({name + w->objectName(), p.color(QPalette::Text), area});
            // The text's own colours, as in the about text.
            for (QTextBlock block = edit->document()->begin(); block.isValid();
                 block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it)
                    if (const QTextCharFormat format = it.fragment().charFormat();
                        format.foreground().style() != Qt::NoBrush)
                        texts.push_back(
                            {name + it.fragment().text(), format.foreground().color(), area});
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            // At most the first 12 rows are taken, with all their columns: a list of 40 rows
            // yields 12.
            for (int row = 0; row < std::min(model->rowCount(view->rootIndex()), 12); ++row)
                for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                    const QModelIndex index = model->index(row, column, view->rootIndex());
                    const QRect cell = view->visualRect(index);
                    // Selected cells are skipped because they are painted in the highlight
                    // colours, not in the ones collected here.
                    if (cell.width() < 8 || index.data().toString().isEmpty()
                        || view->selectionModel()->isSelected(index))
                        continue;
                    // A colour given by the model takes precedence over the palette's text colour.
                    const QVariant colour = index.data(Qt::ForegroundRole);
                    texts.push_back({name + index.data().toString(),
                        colour.isValid() ? colour.value<QBrush>().color() : p.color(QPalette::Text),
                        place(view->viewport(), cell.intersected(view->viewport()->rect()))});
                }
        }
    }
    return texts;
}

class DarkPalette : public FormFixture
{
protected:
    // The order matters: the old style and palette are noted before they are replaced, and the
    // dark ones are in place before the base fixture builds anything.
    void SetUp() override
    {
        // Only the name is kept, since QApplication::setStyle takes ownership of the style and
        // deletes the one before it. TearDown creates a new style from this name.
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
        FormFixture::SetUp();
    }
    void TearDown() override
    {
        FormFixture::TearDown();
        QApplication::setPalette(m_palette);
        QApplication::setStyle(QStyleFactory::create(m_style));
    }

    // Fails for each text of `window` that does not read on its background.
    void expectReadable(QWidget* window)
    {
        // Lets pending layout and paint events run, so that the picture and the positions read
        // afterwards agree.
        QApplication::processEvents();
        const QImage shot = window->grab().toImage();
        // Without this count a window in which no text was found would pass unnoticed.
        int measured = 0;
        for (const Text& text : textsOf(window)) {
            const double ratio = contrastRatio(text.colour, backgroundIn(shot, text.area));
            ++measured;
            // EXPECT instead of ASSERT lets one run report each failing text of the window.
            EXPECT_GE(ratio, ReadableContrast)
                << window->windowTitle().toStdString() << ": " << text.what.toStdString() << " in "
                << text.colour.name().toStdString() << " on "
                << backgroundIn(shot, text.area).name().toStdString();
        }
        EXPECT_GT(measured, 0) << window->windowTitle().toStdString();
    }

    // Closes the visible application windows and waits until none is counted as open, so the next
    // step measures only the windows it opens itself.
    void closeAll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* open = qobject_cast<AppWindow*>(widget); open && open->isVisible())
                open->closeWindow();
        ASSERT_TRUE(eventually([] { return openWindowCount<AppWindow>() == 0; }));
    }

    QString m_style;
    QPalette m_palette;
};

} // namespace

// Measures in three rounds: the main window with three different tables, the windows opened by six
// commands, and the add form of each registered record type.
TEST_F(DarkPalette, EveryTextOfEveryWindowReads)
{
    // Rows in each of the list's colours: names, custom names, prices, dates, loan states.
    insertNamed(TableId::Addresses, {{"first", "Ann"}, {"last", "Lee"}, {"custom", "0"}});
    insertNamed(TableId::Addresses, {{"displayas", "Dr Who"}, {"custom", "1"}});
    insertNamed(
        TableId::Shopping, {{"item", "Milk"}, {"total", "2.50"}, {"boughton", "01/03/2009"}});
    insertNamed(TableId::Lending,
        {{"itemname", "Dune"}, {"borrower", "Bob"}, {"duedate", "01/01/2009"}, {"status", "1"}});
    // Gives the status bar something to show while the lists are measured, as textsOf passes over
    // empty labels.
    window->status().SetStat(QStringLiteral("Something happened"), StatusKind::Info);
    for (const char* table : {"Addresses", "Shopping", "Lending"}) {
        showTable(QString::fromLatin1(table));
        expectReadable(window.get());
    }

    using Command = MainWindow::Command;
    for (const Command command : {Command::DumpTables, Command::Setup, Command::About,
             Command::QuickKeys, Command::DueLoans, Command::FindDuplicates}) {
        window->action(command)->trigger();
        // expectReadable processes events, during which a window may be deleted. QPointer then
        // turns null and the loop below skips it.
        QList<QPointer<QWidget>> opened;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<AppWindow*>(widget) && widget->isVisible())
                opened << widget;
        for (const QPointer<QWidget>& widget : opened)
            if (widget)
                expectReadable(widget);
        closeAll();
    }
    for (const RecordFormEntry& entry : recordForms()) {
        RecordForm* form = entry.openAdd(window->services());
        ASSERT_NE(form, nullptr);
        for (NoteEditor* note : form->findChildren<NoteEditor*>())
            note->setGreyBackground(true); // as a note is shown while it cannot be changed
        expectReadable(form);
        closeAll();
    }
}

TEST(ThemeColours, ALightPaletteKeepsTheDesignedColoursAndADarkOneTheirHue)
{
    // Only the window colour is set, to a light grey. Under this palette both theming functions
    // must hand back exactly what they were given.
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    const QColor violet(128, 0, 255);
    EXPECT_EQ(themedText(violet, QColor(239, 239, 239), light), violet);
    EXPECT_EQ(themedBackground(QColor(192, 192, 192), light), QColor(192, 192, 192));

    const QPalette dark = darkPalette();
    const QColor onDark = themedText(violet, QColor(53, 53, 53), dark);
    EXPECT_GE(contrastRatio(onDark, QColor(53, 53, 53)), ReadableContrast);
    // The violet has hue 270, so the lightened colour may lie between 268 and 272.
    EXPECT_NEAR(onDark.hslHue(), violet.hslHue(), 2);
    // Left at 228, this grey would hardly differ from the dark palette's text colour of 230, so it
    // has to come back with a lightness below 128.
    const QColor grey = themedBackground(QColor(228, 228, 228), dark);
    EXPECT_GE(contrastRatio(grey, dark.color(QPalette::Text)), ReadableContrast);
    EXPECT_LT(grey.lightness(), 128);
}
