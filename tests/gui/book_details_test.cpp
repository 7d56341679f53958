// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalHttpServer.h"
#include "core/books/BookAnswer.h"
#include "gui/forms/BookForm.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/NoteEditor.h"
#include "gui/widgets/PictureBox.h"
#include "support/FormFixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Runs the book form's ISBN lookup against a local HTTP server and checks what reaches the fields,
// the cover folder, the message field and the web lookup label. A lookup test first registers its
// answers, then opens the form in add mode and calls lookUp, which returns once the fetch has
// ended, so form and disk can be read straight after. SetUp points the preferences at the server,
// so the form asks it instead of a real book service. The bookseller test needs no server: it
// reads the addresses that the form hands to the shell.
const QByteArray ServicePath = "/cgi-bin/rest/getpub.cgi?";

// Encodes a plain 8 by 6 image in memory. Another colour gives other bytes, so comparing a stored
// file with the returned array tells one cover from another.
QByteArray pngOf(QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An empty result stands for a corpus without a path as well as for a file that is not there, so a
// caller can skip its test on isEmpty() instead of failing.
QByteArray corpusAnswer(const char* name)
{
    const QString path = corporaPath(QStringLiteral("isfdb/") + QLatin1String(name));
    return path.isEmpty() || !QFile::exists(path) ? QByteArray() : readFile(path);
}

class BookDetailsTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // The server's address goes into the preferences next. A server that is not listening ends
        // the set-up here, and the test body does not run.
        ASSERT_TRUE(server.isListening());
        context.prefs.bookServiceUrl = server.url(ServicePath);
        context.prefs.booksellerHost = "https://shop.example";
        showTable("Books");
    }

    // The ISBN is appended to the path as it is: answer("2", ...) serves
    // /cgi-bin/rest/getpub.cgi?2. An ISBN that was never registered gets HTTP status 404, which
    // the "missing" case below relies on.
    void answer(const QByteArray& isbn, const HttpReply& reply)
    {
        server.route(ServicePath + isbn, reply);
    }

    // Types the ISBN, presses its button and waits for the lookup (answer and cover) to end.
    void lookUp(BookForm* form, const QString& isbn)
    {
        form->control<QComboBox>("isbn")->setEditText(isbn);
        form->control<QToolButton>("fetchIsbn")->click();
        // qWaitFor keeps the event loop running while it polls, and the network replies need that
        // loop to arrive. A plain sleep would block the lookup it waits for.
        ASSERT_TRUE(QTest::qWaitFor([form] { return !form->isFetchingDetails(); }, 10000));
    }

    // Every bound field of the form as shown.
    static QStringList shownFields(BookForm* form)
    {
        // The texts come in the order of boundColumns(), so a test can replace one expected value
        // by the index of its column. A bound control of a kind not handled below adds no entry,
        // and the later entries would no longer match their index.
        QStringList shown;
        for (const QString& column : form->boundColumns()) {
            QWidget* control = form->control(column);
            if (auto* combo = qobject_cast<QComboBox*>(control))
                shown << combo->currentText();
            else if (auto* edit = qobject_cast<QLineEdit*>(control))
                shown << edit->text();
            else if (auto* date = qobject_cast<NoDatePicker*>(control))
                shown << date->text();
            else if (auto* note = qobject_cast<NoteEditor*>(control))
                shown << note->toPlainText();
        }
        return shown;
    }

    // Works only for columns shown in a combo box. Dates, line edits and notes have to be fetched
    // with their own control type.
    static QString shown(BookForm* form, const QString& column)
    {
        return form->control<QComboBox>(column)->currentText();
    }

    // Google Test builds a new fixture for each test, so routes and recorded requests start empty
    // every time.
    LocalHttpServer server;
};

} // namespace

TEST_F(BookDetailsTest, ARealAnswerFillsTheFormAndBringsTheCover)
{
    const QByteArray xml = corpusAnswer("ntmb_getpub_425189_triplanetary.xml");
    if (xml.isEmpty())
        GTEST_SKIP() << "the book service answers are not there";
    const QByteArray png = pngOf(Qt::red);
    // The answer's cover address, pointed at the test server.
    const QByteArray served
        = QByteArray(xml).replace("http://www.isfdb.org/wiki/images/4/46/TRPLNTRLBK1971.jpg",
            server.url("/images/TRPLNTRLBK1971.png").toLatin1());
    answer("0491001576", {200, "text/xml", served});
    // This path has to match the one written into the answer above, or the cover request would
    // find no route.
    server.route("/images/TRPLNTRLBK1971.png", {200, "image/png", png});

    BookForm* form = openAdd<BookForm>();
    ASSERT_NE(form, nullptr);
    form->control<NoteEditor>("comment")->setPlainText("typed before");
    lookUp(form, "0491001576");

    EXPECT_EQ(shown(form, "title"), "Triplanetary");
    EXPECT_EQ(shown(form, "author"), "E. E. 'Doc' Smith");
    EXPECT_EQ(shown(form, "publisher"), "W. H. Allen");
    EXPECT_EQ(form->control<NoDatePicker>("published")->text(), "01/01/1971");
    EXPECT_EQ(form->control<QLineEdit>("nopages")->text(), "254");
    EXPECT_EQ(shown(form, "binding"), "Hard cover");
    EXPECT_EQ(shown(form, "category"), "Novel");
    // The note, last in the answer, replaced what was typed and the year, price and artist lines.
    EXPECT_EQ(form->control<NoteEditor>("comment")->toPlainText(),
        "Data from OCLC.\n                Publication date from Amazon.co.uk");
    EXPECT_EQ(form->webLookupLabel()->text(), "Received picture");
    // The stored cover is named after the book's title, with the suffix of its address:
    // TRPLNTRLBK1971.png becomes Triplanetary.png.
    EXPECT_EQ(readFile(context.paths.bookPictures + "Triplanetary.png"), png);
    EXPECT_EQ(context.form.pictureFile, "Triplanetary.png");
    EXPECT_FALSE(form->control<PictureBox>("picture")->showsPlaceholder());
    // The reply file keeps the answer byte for byte, including the replaced cover address, so it
    // is compared with what was served and not with the corpus file.
    EXPECT_EQ(readFile(context.paths.bookReplyFile), served);
    // The book data has to be asked for first, because the address of the cover is only known from
    // that answer.
    EXPECT_EQ(server.requests().first(), ServicePath + "0491001576");

    // The saved book links the cover.
    ASSERT_TRUE(form->save());
    // The record holds the bare file name, without the picture folder.
    EXPECT_EQ(storedField(TableId::Books, "1", "picture"), "Triplanetary.png");
}

TEST_F(BookDetailsTest, CommentLinesAfterTheNoteStay)
{
    // The order of the elements is the point. The price comes before the note and is lost with the
    // typed text when the note replaces the comment; the artist and the year come after it and are
    // appended as lines of their own.
    answer("2",
        {200, "text/xml",
            "<ISFDB><Price>$5</Price><Note>A note</Note><Artist>Ann</Artist>"
            "<Year>1987-00-00</Year></ISFDB>"});
    BookForm* form = openAdd<BookForm>();
    ASSERT_NE(form, nullptr);
    form->control<NoteEditor>("comment")->setPlainText("typed");
    lookUp(form, "2");
    EXPECT_EQ(form->control<NoteEditor>("comment")->toPlainText(),
        "A note\nCover Artist: Ann\n" + yearAccuracyLine());
    // A month and day of zero are shown as the first of January, so 1987-00-00 becomes 01/01/1987.
    // The accuracy line in the comment goes with such a date.
    EXPECT_EQ(form->control<NoDatePicker>("published")->text(), "01/01/1987");
}

TEST_F(BookDetailsTest, AnotherBooksCoverOfTheSameNameIsNeverOverwritten)
{
    // Blue is the file already on disk and green the cover being served, so the byte comparisons
    // show which of the two a file holds.
    const QByteArray other = pngOf(Qt::blue);
    ASSERT_TRUE(writeFile(context.paths.bookPictures + "Dune.gif", other));
    answer("1",
        {200, "text/xml",
            "<ISFDB><Title>Dune</Title><Image>" + server.url("/c/Dune.gif").toLatin1()
                + "</Image></ISFDB>"});
    const QByteArray cover = pngOf(Qt::green);
    // The reply is a PNG although its address ends in .gif. The stored file keeps the suffix of
    // the address, not one derived from the content type.
    server.route("/c/Dune.gif", {200, "image/png", cover});

    BookForm* form = openAdd<BookForm>();
    ASSERT_NE(form, nullptr);
    lookUp(form, "1");
    EXPECT_EQ(readFile(context.paths.bookPictures + "Dune.gif"), other);
    // Dune.gif is taken by other bytes, so the new cover gets the next free name, counting from 2.
    EXPECT_EQ(readFile(context.paths.bookPictures + "Dune-2.gif"), cover);
    EXPECT_EQ(context.form.pictureFile, "Dune-2.gif");

    // Fetching the same cover again reuses its file.
    lookUp(form, "1");
    EXPECT_EQ(context.form.pictureFile, "Dune-2.gif");
    EXPECT_FALSE(QFile::exists(context.paths.bookPictures + "Dune-3.gif"));
}

TEST_F(BookDetailsTest, NoRecordsAndNoImageKeepWhatTheFormHas)
{
    const QByteArray none = corpusAnswer("wiki_example_getpub_no_records.xml");
    const QByteArray winchester
        = corpusAnswer("wiki_example_getpub_1881475530_winchester_horror.xml");
    if (none.isEmpty() || winchester.isEmpty())
        GTEST_SKIP() << "the book service answers are not there";
    answer("0", {200, "text/xml", none});
    answer("1881475530", {200, "text/xml", winchester});

    BookForm* form = openAdd<BookForm>();
    ASSERT_NE(form, nullptr);
    form->control<QComboBox>("title")->setEditText("Mine");
    const QStringList before = shownFields(form);
    lookUp(form, "0");
    QStringList expected = before;
    // The ISBN is the one field expected to differ, because lookUp types it before pressing the
    // button.
    expected[form->boundColumns().indexOf("isbn")] = "0";
    EXPECT_EQ(shownFields(form), expected);
    EXPECT_EQ(form->webLookupLabel()->text(), "No book data found");
    // An answer without a cover is reported as information, not as an error, and names the ISBN
    // that was looked up.
    EXPECT_EQ(messageField(), "Information: There is no retrievable image for 0");

    // Set by hand to play the part of an earlier cover. The next answer fills the fields but
    // brings no image, so this name has to survive it.
    context.form.pictureFile = "kept.jpg";
    lookUp(form, "1881475530");
    EXPECT_EQ(shown(form, "title"), "The Winchester Horror");
    EXPECT_EQ(form->control<NoDatePicker>("published")->text(), "01/01/1998");
    EXPECT_EQ(shown(form, "category"), "Chapbook");
    EXPECT_EQ(context.form.pictureFile, "kept.jpg");
    EXPECT_EQ(messageField(), "Information: There is no retrievable image for 1881475530");
}

TEST_F(BookDetailsTest, BadAnswersLeaveTheFormAsItWasAndSayWhy)
{
    // 100000 opening tags of 7 bytes make 700000 bytes, which is below both size limits set
    // further down. The answer is therefore refused for its nesting and not for its length.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<Title>";
    answer("bad", {200, "text/html", "getpub.cgi: Bad ISBN\n"});
    answer("cut", {200, "text/xml", "<ISFDB><Records>1</Records><Title>Half"});
    answer("deep", {200, "text/xml", deep});
    // 50 MiB is far above either limit, so this download ends before any XML is read from it.
    answer("huge", {200, "text/xml", QByteArray(50 * 1024 * 1024, ' ')});
    answer("slow", {200, "text/xml", "<ISFDB><Title>Late</Title></ISFDB>", {}, 4000});
    answer("file", {302, "text/plain", {}, "file:///etc/passwd"});
    // The answer itself is well formed and only the cover's address is refused, which is why this
    // case expects the picture label and not one about book data.
    answer("cover", {200, "text/xml", "<ISFDB><Image>file:///etc/passwd</Image></ISFDB>"});

    BookForm* form = openAdd<BookForm>();
    ASSERT_NE(form, nullptr);
    // The slow answer is held back by 4000, longer than the 2000 and 1000 set here, so its lookup
    // gives up before the answer comes.
    form->setDownloadLimits({2000, 1000, 2 * 1024 * 1024}, {2000, 1000, 1024 * 1024});
    form->control<QComboBox>("title")->setEditText("Mine");
    form->control<NoteEditor>("comment")->setPlainText("my notes");
    const struct
    {
        const char* isbn;
        const char* reason;
        const char* label;
    } cases[] = {
        {"bad", "not XML", "Book data received"},
        {"cut", "not XML", "Book data received"},
        {"deep", "nested too deeply", "Book data received"},
        {"huge", "larger than", "Book data not received"},
        {"file", "protocol", "Book data not received"},
        {"missing", "HTTP status 404", "Book data not received"},
        {"cover", "not a web address", "No picture received"},
        // Last: the test server stays busy with it after the lookup gave up.
        {"slow", "imeout", "Book data not received"},
    };
    for (const auto& c : cases) {
        // Taken afresh for each case, since the previous round left its own ISBN in the form.
        QStringList expected = shownFields(form);
        expected[form->boundColumns().indexOf("isbn")] = c.isbn;
        lookUp(form, c.isbn);
        EXPECT_EQ(shownFields(form), expected) << c.isbn;
        EXPECT_EQ(form->webLookupLabel()->text(), c.label) << c.isbn;
        // Only part of the message is compared. "imeout" leaves out its first letter so that
        // either case of the T matches.
        EXPECT_TRUE(messageField().contains(QLatin1String(c.reason)))
            << messageField().toStdString();
        EXPECT_TRUE(context.form.pictureFile.isEmpty()) << c.isbn;
    }
    // Checked once after all the cases: a cover file left behind by any of them would show here.
    EXPECT_TRUE(QDir(context.paths.bookPictures).isEmpty());
}

TEST_F(BookDetailsTest, TheFormAnswersDuringALookupWhichCanBeCancelled)
{
    // The delay keeps the lookup pending while the test types into the form and then cancels.
    answer("slow", {200, "text/xml", "<ISFDB><Title>Late</Title></ISFDB>", {}, 3000});
    BookForm* form = openAdd<BookForm>();
    ASSERT_NE(form, nullptr);
    form->control<QComboBox>("isbn")->setEditText("slow");
    QToolButton* fetch = form->control<QToolButton>("fetchIsbn");
    fetch->click();
    EXPECT_TRUE(form->isFetchingDetails());
    EXPECT_EQ(form->webLookupLabel()->text(), "Fetching XML data");
    EXPECT_EQ(messageField(), "Information: Fetching XML data");
    // The button says what it does now to assistive tools; it shows no tip of its own.
    EXPECT_EQ(fetch->accessibleName(), "Stop fetching the book's details");
    EXPECT_EQ(fetch->toolTip(), "");

    // Typing still works while the answer is awaited.
    QTest::keyClicks(form->control<QComboBox>("owner")->lineEdit(), "ann");
    EXPECT_EQ(shown(form, "owner"), "Ann");
    // The same button starts and stops a lookup, so this second click cancels instead of asking
    // again.
    fetch->click();
    EXPECT_FALSE(form->isFetchingDetails());
    EXPECT_EQ(form->webLookupLabel()->text(), "Book lookup cancelled");
    EXPECT_EQ(fetch->accessibleName(), "Fetch the book's details from the web");
    EXPECT_EQ(fetch->toolTip(), "");
    // Events run on for a moment, so that anything still queued for the cancelled lookup would
    // reach the form before the title is checked.
    QTest::qWait(200);
    EXPECT_EQ(shown(form, "title"), "");

    // Closing the form during a lookup is safe too.
    fetch->click();
    QTest::keyClick(form, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(eventually([] { return openWindowCount<BookForm>() == 0; }));
}

TEST_F(BookDetailsTest, BooksellerSearchesForTitleAuthorAndPublisher)
{
    BookForm* form = openAdd<BookForm>();
    ASSERT_NE(form, nullptr);
    QWidget* field = form->control<QLineEdit>("barcode");
    QTest::keyClick(field, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(
        messageField(), "Error: Cannot find the title as there was no title found to look for");
    form->control<QToolButton>("findPublisher")->click();
    EXPECT_EQ(messageField(),
        "Error: Cannot find the author as there was no author name found to look for");
    EXPECT_TRUE(shell.urls.isEmpty());

    // The spaces show the two encodings: the title search joins words with a plus sign, while
    // author and publisher use %20.
    form->control<QComboBox>("title")->setEditText("Dune Messiah Again");
    form->control<QComboBox>("author")->setEditText("Frank Herbert");
    form->control<QComboBox>("publisher")->setEditText("Ace & Co");
    QTest::keyClick(field, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(messageField(), "Information: Looking For Dune+Messiah+Again on Amazon");
    QTest::keyClick(field, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(messageField(), "Information: Looking for Frank%20Herbert on Amazon");
    form->control<QToolButton>("findPublisher")->click();
    // One address for each of the three searches, in the order they were started. The assertion
    // also guards the indexing below.
    ASSERT_EQ(shell.urls.size(), 3);
    EXPECT_TRUE(shell.urls[0]
                    .toString(QUrl::FullyEncoded)
                    .endsWith("field-keywords=Dune+Messiah+Again&Go.x=0&Go.y=0&Go=Go"));
    EXPECT_TRUE(
        shell.urls[1].toString(QUrl::FullyEncoded).endsWith("field-keywords=Frank%20Herbert"));
    // The ampersand has to arrive as %26. Left bare it would end the field-keywords value after
    // "Ace".
    EXPECT_TRUE(
        shell.urls[2].toString(QUrl::FullyEncoded).endsWith("field-keywords=Ace%20%26%20Co"));
    EXPECT_EQ(shell.urls[0].host(), "shop.example");
}
