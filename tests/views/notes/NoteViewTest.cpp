/*
 * Tests the notes view in a live main frame: its edit control, the record it saves and loads, and
 * the text it adds to an export file. Text is compared in two forms, as Unicode in the Qt editor
 * and as single bytes with CR LF from the edit control. For loading, a test joins byte images,
 * skips the type header and hands the view the rest, so it can also see what the view left unread.
 * The fixture keeps the first view in a field, while a second window on the same document is
 * reached through the active frame.
 */
#include "mfc/CStatusBar.h"
#include "support/KeyboardText.h"
#include "support/RecordImage.h"
#include "support/TemporaryFolder.h"
#include "support/ViewHarness.h"
#include "views/notes/NoteView.h"
#include "views/common/ViewKind.h"
#include "support/TestPicture.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

// Pastes the text as a user does, through the clipboard.
void Paste(QPlainTextEdit* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    edit->paste();
}

// Windows-1252 bytes: "µ" 0xB5, "°" 0xB0, "²" 0xB2, lines typed with Enter.
const std::string kNotesBytes = "Core 9 \xB5m\r\nAngle 12.5\xB0\r\n\r\nArea 80 \xB5m\xB2";

// Binary mode here and in WriteFile keeps CR LF pairs as they are on every platform, which the
// byte comparison of the export depends on.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class NoteViewTest : public ::testing::Test, protected ViewHarness {
protected:
    NoteViewTest()
    {
        notesTemplate = new CDocTemplate(
            IDR_NOTES, [] { return new HarnessDoc; }, [] { return new HarnessViewFrame; },
            [] { return new CNoteView; });
        app.AddDocTemplate(notesTemplate);
        main = MakeMainFrame<CMDIFrameWnd>();
        notesTemplate->OpenDocumentFile(nullptr);
        view = ActiveNotes();
    }

    // Gives null when the active window shows another kind of view.
    CNoteView* ActiveNotes() { return dynamic_cast<CNoteView*>(main->MDIGetActive()->GetActiveView()); }

    // A second notes window on the same document.
    CNoteView* OpenAnother()
    {
        CDocument* doc = view->GetDocument();
        CFrameWnd* frame = notesTemplate->CreateNewFrame(doc, nullptr);
        notesTemplate->InitialUpdateFrame(frame, doc);
        return ActiveNotes();
    }

    QPlainTextEdit* EditOf(CNoteView* notes) { return notes->GetEditControl().Edit(); }

    std::vector<char> Saved(CNoteView* notes)
    {
        RecordImage::Writer writer;
        // A non-fatal check, since Google Test's ASSERT macros cannot be used in a function that
        // returns a value. The bytes are returned even if the save failed.
        EXPECT_TRUE(notes->SaveViewState(&writer.ar));
        return writer.Bytes();
    }

    CDocTemplate* notesTemplate = nullptr;
    CMDIFrameWnd* main = nullptr;
    CNoteView* view = nullptr;
    TemporaryFolder files;
};

// The complete image of a notes view without text: type header and placement, with no data record
// behind them. Tests append a record to it to make longer images.
std::vector<char> PlacementOnly(const CViewPlacement& placement = {})
{
    RecordImage::Writer writer;
    WriteTypeHeader(&writer.ar, VIEW_NOTES);
    placement.Write(&writer.ar);
    return writer.Bytes();
}

// Reads the type header, as the workspace reader does before it hands the view the archive.
void SkipTypeHeader(RecordImage::Reader& reader)
{
    unsigned char header[RecordHeader::kSize];
    reader.archive.ReadExactly(header, RecordHeader::kSize);
}

unsigned char NextTag(RecordImage::Reader& reader)
{
    // Starts as zeros, so that the case with nothing left in the archive can expect 0 as its tag.
    unsigned char header[RecordHeader::kSize] = {};
    reader.archive.Peek(header, RecordHeader::kSize);
    return header[0];
}

} // namespace

TEST_F(NoteViewTest, OpensAsTheNotesWindowWithItsEdit)
{
    EXPECT_EQ(view->GetViewKind(), VIEW_NOTES);
    EXPECT_EQ(view->GetKeyName(), "EDITNOTE");
    EXPECT_EQ(view->GetParentFrame()->GetWindowText(), "Notes - Quorvane Inc.");
    EXPECT_EQ(view->GetDlgItem(CNoteView::kEditId), &view->GetEditControl());
    view->GetEditControl().SetTextBytes(kNotesBytes);
    main->MDIGetActive()->MoveWindow(0, 0, 420, 260);
    Deliver();
    RECT client{};
    view->GetClientRect(&client);
    const QRect edit = EditOf(view)->geometry();
    // The edit is one pixel larger than the client on the left and right. A client 400 wide would
    // get an edit 402 wide starting at -1, with its outermost columns outside the visible area.
    EXPECT_EQ(edit.x(), -1);
    EXPECT_EQ(edit.width(), client.right + 2);
    EXPECT_EQ(edit.height(), client.bottom + 2);
    PictureFolder().Save(main->Widget()->grab().toImage(), "notes-view.png");
}

TEST_F(NoteViewTest, TextWithSpecialCharactersSurvivesSaveAndLoadAsSingleBytes)
{
    view->GetEditControl().SetTextBytes(kNotesBytes);
    // Each CR LF pair has become one line break in the editor, and the single bytes 0xB5, 0xB0 and
    // 0xB2 have become Unicode characters, compared here as UTF-8.
    EXPECT_EQ(EditOf(view)->toPlainText().toStdString(), "Core 9 µm\nAngle 12.5°\n\nArea 80 µm²");
    const std::vector<char> saved = Saved(view);
    // Built after the save, from the placement the view holds by then. The text follows as one
    // data record with its bytes unchanged.
    const std::vector<char> expected =
        RecordImage::Join({PlacementOnly(view->m_placement), RecordImage::DataRecord(kNotesBytes)});
    EXPECT_EQ(saved, expected);

    CNoteView* loaded = OpenAnother();
    RecordImage::Reader reader(saved);
    SkipTypeHeader(reader);
    ASSERT_TRUE(loaded->LoadViewState(&reader.ar));
    EXPECT_EQ(loaded->GetEditControl().GetTextBytes(), kNotesBytes);
    // The view must consume its own record entirely, as whatever comes next in the archive belongs
    // to another reader.
    EXPECT_TRUE(reader.archive.IsAtEnd());
}

TEST_F(NoteViewTest, TypedLinesAreSavedWithCrLf)
{
    EditOf(view)->setFocus();
    QTest::keyClicks(EditOf(view), "a");
    QTest::keyClick(EditOf(view), Qt::Key_Return);
    QTest::keyClicks(EditOf(view), "b");
    // The editor holds a single line break for the Return key. The CR is added when the bytes are
    // fetched.
    EXPECT_EQ(view->GetEditControl().GetTextBytes(), "a\r\nb");
}

TEST_F(NoteViewTest, CharactersTheCodePageCannotHoldAreRefusedWithAWordInTheStatusBar)
{
    CStatusBar status;
    ASSERT_TRUE(status.Create(main));
    const UINT panes[] = {ID_SEPARATOR};
    status.SetIndicators(panes, 1);
    QPlainTextEdit* edit = EditOf(view);
    edit->setFocus();
    TypeCharacters(edit, QString::fromUtf8("a\u03b8b"));
    EXPECT_EQ(edit->toPlainText().toStdString(), "ab");
    EXPECT_NE(status.GetPaneText(0).find("\u03b8"), std::string::npos) << status.GetPaneText(0);

    // The pane is reset before each paste, so that a message left from the step before cannot
    // satisfy the next check.
    status.SetPaneText(0, "Ready");
    // A paste: a line break, code-page characters (euro, degree) and ones outside it (check
    // mark, a character beyond the 16-bit range).
    Paste(edit, QString::fromUtf8("\nx\u2713\u20ac\U0001F600\u00b0y"));
    // The paste goes in behind "ab". Its line break becomes CR LF, the euro sign 0x80 and the
    // degree sign 0xB0, while the two characters outside the code page are dropped and the rest is
    // kept.
    EXPECT_EQ(view->GetEditControl().GetTextBytes(), "ab\r\nx\x80\xB0y");
    // The refused characters are reported together in one message, side by side although the euro
    // sign stood between them in the paste.
    EXPECT_NE(status.GetPaneText(0).find("\u2713\U0001F600"), std::string::npos) << status.GetPaneText(0);

    status.SetPaneText(0, "Ready");
    Paste(edit, "?");
    EXPECT_EQ(status.GetPaneText(0), "Ready") << "a question mark is the code page's own";
}

TEST_F(NoteViewTest, WithoutTextTheNextRecordStaysForTheWorkspaceReader)
{
    EXPECT_EQ(Saved(view), PlacementOnly(view->m_placement)) << "no record for an empty text";

    CViewPlacement stored;
    stored.placement.rcNormalPosition = {10, 20, 330, 260};
    RecordImage::Writer nextView;
    // A type header of another view kind directly behind the placement means that this notes view
    // had no text. It has to be left unread, or the reader would lose the start of the next view.
    WriteTypeHeader(&nextView.ar, VIEW_POWER);
    const struct {
        const char* what;
        std::vector<char> after;
        unsigned char nextTag;
    } cases[] = {
        {"the next view", nextView.Bytes(), VIEW_POWER},
        {"the end", {}, 0},
        {"an empty record", RecordImage::Header(RECORD_DATA, 0, 0), RECORD_DATA},
    };
    for (const auto& c : cases) {
        RecordImage::Reader reader(RecordImage::Join({PlacementOnly(stored), c.after}));
        SkipTypeHeader(reader);
        ASSERT_TRUE(view->LoadViewState(&reader.ar)) << c.what;
        EXPECT_EQ(NextTag(reader), c.nextTag) << c.what;
        EXPECT_EQ(view->m_placement.placement.rcNormalPosition.right, 330) << c.what;
        EXPECT_TRUE(view->GetEditControl().IsEmpty()) << c.what;
    }
}

TEST_F(NoteViewTest, DamagedRecordsFailTheLoadAndLeaveTheEditEmpty)
{
    // Three kinds of damage: one flipped bit, a record two bytes short, and a five-byte record
    // with a different record tag. Unlike the header of a following view, which ends the notes
    // normally, such a record makes the load fail.
    std::vector<char> badCrc = RecordImage::DataRecord("notes");
    badCrc[4] ^= 0x01;
    std::vector<char> cut = RecordImage::DataRecord("notes");
    cut.resize(cut.size() - 2);
    const std::vector<char> otherTag = RecordImage::Join({RecordImage::Header(RECORD_FRAME, 5, 0), {'a', 'b', 'c', 'd', 'e'}});
    for (const auto& damaged : {badCrc, cut, otherTag}) {
        RecordImage::Reader reader(RecordImage::Join({PlacementOnly(), damaged}));
        SkipTypeHeader(reader);
        EXPECT_FALSE(view->LoadViewState(&reader.ar));
        EXPECT_TRUE(view->GetEditControl().IsEmpty());
    }
}

TEST_F(NoteViewTest, TypingStopsAtTheTextLimitAndLongerTextsAreNotSaved)
{
    QPlainTextEdit* edit = EditOf(view);
    Paste(edit, QString(40000, QLatin1Char('x')));
    // The 40000 characters are cut to the limit, and the rest of the paste is not refused as a
    // whole. The Return that follows finds no room and changes nothing.
    EXPECT_EQ(view->GetEditControl().GetTextBytes().size(), CNoteEdit::kDefaultTextLimit);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(view->GetEditControl().GetTextBytes().size(), CNoteEdit::kDefaultTextLimit);
    edit->undo();
    EXPECT_TRUE(view->GetEditControl().IsEmpty()) << "Undo takes the paste back";
    edit->redo();
    EXPECT_EQ(view->GetEditControl().GetTextBytes().size(), CNoteEdit::kDefaultTextLimit) << "and Redo brings it again";

    // The typing limit does not apply to text set by the program. The bound that counts for saving
    // is higher: 65534 bytes are still written, one more makes the save fail.
    view->GetEditControl().SetTextBytes(std::string(65534, 'y'));
    EXPECT_EQ(view->GetEditControl().GetTextBytes().size(), 65534U) << "a loaded text is taken whole";
    // The check is inside Saved, which expects success. The refused save below therefore needs a
    // writer of its own.
    Saved(view);
    view->GetEditControl().SetTextBytes(std::string(65535, 'y'));
    RecordImage::Writer writer;
    EXPECT_FALSE(view->SaveViewState(&writer.ar));
}

TEST_F(NoteViewTest, ExportAppendsTheHeadingTheBytesAndALineEnd)
{
    const std::string path = files.Path() + "/export.asc";
    const std::string table = "document table";
    WriteFile(path, table);
    EXPECT_TRUE(view->WriteViewText(path.c_str()));
    EXPECT_EQ(ReadFile(path), table) << "an empty text adds nothing";

    view->GetEditControl().SetTextBytes(kNotesBytes);
    EXPECT_TRUE(view->WriteViewText(path.c_str()));
    // The leading CR LF ends the line the table left open, so the heading starts on a line of its
    // own. The note text is copied byte for byte and closed with one more CR LF.
    EXPECT_EQ(ReadFile(path), table + "\r\nNotes view data:\r\n" + kNotesBytes + "\r\n");

    EXPECT_FALSE(view->WriteViewText("/nowhere/export"));
    EXPECT_TRUE(boxes.shown.empty());

    // The folder exists but the file does not. The export only adds to a file that is already
    // there, so this counts as a failure and creates no silent success.
    EXPECT_FALSE(view->WriteViewText((files.Path() + "/missing.asc").c_str()));
    EXPECT_TRUE(boxes.shown.empty()) << "the export as a whole reports the failure";
}
