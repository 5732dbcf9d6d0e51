// The dossier as a screen reader reads it: the text, and no complaint about offsets past its end.
#include "accessibility/AccessibleFactory.h"
#include "tabula/DossierView.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Two paragraphs: 13 + 1 + 6 characters.
const QString dossierText = u"Первая строка\nвторая"_qs;
// Counted in UTF-16 code units, where each Cyrillic letter is one unit: "Первая строка" is 13, the
// newline 1 and "вторая" 6, giving 20. init checks characterCount against it, and every offset in
// the test data derives from it.
constexpr int dossierLength = 20;

} // namespace

// init gives each test function a fresh view and cleanup destroys it, so no selection or caret
// carries over from one test to the next.
class DossierAccessibleTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textBetween_data();
    void textBetween();
    void characterRectangles_data();
    void characterRectangles();
    void textAroundAnOffset_data();
    void textAroundAnOffset();
    void linesInTurn();
    void selectionAndCaret();

private:
    std::unique_ptr<DossierView> view;
    // Owned by Qt's accessibility cache, not by the test. It is valid only while the view exists,
    // and it dangles between cleanup and the next init.
    QAccessibleTextInterface *readable = nullptr;
};

// Runs once before every test, so each view that init creates is given its interface by the
// installed factory.
void DossierAccessibleTest::initTestCase()
{
    // The application object installs it in the program.
    AccessibleFactory::install();
}

void DossierAccessibleTest::init()
{
    // A reader's query that Qt's text classes refuse shows as a warning: none may appear.
    QTest::failOnWarning(QRegularExpression(u".*"_qs));
    view = std::make_unique<DossierView>();
    view->resize(300, 120);
    view->setPlainText(dossierText);
    view->show();
    // The window must be exposed before character rectangles can be mapped to screen positions.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view.get());
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    // The view cannot be edited, yet it still reports the EditableText role.
    QVERIFY(accessible->state().readOnly);
    readable = accessible->textInterface();
    QVERIFY(readable != nullptr);
    QCOMPARE(readable->characterCount(), dossierLength);
}

void DossierAccessibleTest::cleanup()
{
    view.reset();
}

void DossierAccessibleTest::textBetween_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");

    // The rows expect an end of -1 to read through to the end of the text.
    QTest::newRow("all, -1 for the end") << 0 << -1 << dossierText;
    QTest::newRow("all, by length") << 0 << dossierLength << dossierText;
    QTest::newRow("the paragraph end") << 13 << 14 << u"\n"_qs;
    QTest::newRow("the last word") << 14 << dossierLength << u"вторая"_qs;
    // The end is clamped: asking for 14..25 returns the same six characters as 14..20.
    QTest::newRow("end past the text") << 14 << dossierLength + 5 << u"вторая"_qs;
    // An empty range at the end, or past it, must give an empty string without any warning.
    QTest::newRow("the character after the last")
        << dossierLength << dossierLength + 1 << QString();
    QTest::newRow("both far past the text") << 497 << 498 << QString();
    // A reversed range is not swapped; it gives an empty string.
    QTest::newRow("start after end") << 5 << 2 << QString();
}

void DossierAccessibleTest::textBetween()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    QCOMPARE(readable->text(start, end), expected);
}

void DossierAccessibleTest::characterRectangles_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("hasRectangle");

    QTest::newRow("the first") << 0 << true;
    QTest::newRow("the last") << dossierLength - 1 << true;
    // Offset 20 equals the length, so no character sits there and its rectangle is invalid.
    QTest::newRow("just past the end") << dossierLength << false;
    QTest::newRow("far past the end") << 497 << false;
    QTest::newRow("negative") << -3 << false;
}

void DossierAccessibleTest::characterRectangles()
{
    QFETCH(int, offset);
    QFETCH(bool, hasRectangle);

    const QRect rectangle = readable->characterRect(offset);
    QCOMPARE(rectangle.isValid(), hasRectangle);
    if (hasRectangle) {
        // On screen, inside the view, and pointing back at the same character.
        const QRect viewOnScreen(view->viewport()->mapToGlobal(QPoint(0, 0)),
                                 view->viewport()->size());
        QVERIFY(viewOnScreen.contains(rectangle.center()));
        // The round trip: the centre of a character's rectangle must map back to that same offset.
        QCOMPARE(readable->offsetAtPoint(rectangle.center()), offset);
    }
}

void DossierAccessibleTest::textAroundAnOffset_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("line");

    QTest::newRow("in the first line") << 3 << u"Первая строка"_qs;
    // Offset 13 is the newline. It belongs to the first line, whose text leaves the newline out.
    QTest::newRow("on the paragraph end") << 13 << u"Первая строка"_qs;
    QTest::newRow("in the second line") << 16 << u"вторая"_qs;
    QTest::newRow("far past the end") << 497 << QString();
}

void DossierAccessibleTest::textAroundAnOffset()
{
    QFETCH(int, offset);
    QFETCH(QString, line);

    int start = -1;
    int end = -1;
    // The start and end out-parameters are filled in, but only the returned text is checked here.
    QCOMPARE(readable->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), line);
}

void DossierAccessibleTest::linesInTurn()
{
    // As flat review walks them: each line after the last one read, until there is none.
    QStringList lines;
    int start = -1;
    int end = -1;
    QString line = readable->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    while (!line.isEmpty() && lines.size() < 10) {
        lines << line;
        line = readable->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
    }
    QCOMPARE(lines, QStringList({u"Первая строка"_qs, u"вторая"_qs}));
    QCOMPARE(readable->textBeforeOffset(16, QAccessible::LineBoundary, &start, &end),
             u"Первая строка"_qs);
    QCOMPARE(start, 0);
    // The end is 13, not 14: the line's range stops before its newline.
    QCOMPARE(end, 13);
}

void DossierAccessibleTest::selectionAndCaret()
{
    QCOMPARE(readable->selectionCount(), 0);
    // An end of 500 is clamped to the text's end, as the check of end against dossierLength shows.
    readable->setSelection(0, 14, 500);
    QCOMPARE(readable->selectionCount(), 1);
    int start = -1;
    int end = -1;
    readable->selection(0, &start, &end);
    QCOMPARE(start, 14);
    QCOMPARE(end, dossierLength);
    QCOMPARE(view->textCursor().selectedText(), u"вторая"_qs);
    readable->removeSelection(0);
    QCOMPARE(readable->selectionCount(), 0);
    // A caret position far past the text is clamped to 20.
    readable->setCursorPosition(999);
    QCOMPARE(readable->cursorPosition(), dossierLength);
}

QTEST_MAIN(DossierAccessibleTest)
#include "tst_dossieraccessible.moc"
