// The main window on the real data: start-up state, moves, detail panel rules, portrait, dossier.
#include "ChildLookup.h"
#include "DataSource.h"
#include "HirelingFields.h"
#include "HirelingTable.h"
#include "NumberFormat.h"
#include "tabula/BoundText.h"
#include "tabula/DossierView.h"
#include "tabula/HirelingGrid.h"
#include "tabula/PortraitView.h"
#include "tabula/Tabula.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextFragment>
#include <QTimer>

#include <memory>

namespace {

// Tests that count rows or resolve the "last record" sentinel rely on the loaded data holding
// exactly this many records; End, for example, must land on row 50.
constexpr int recordCount = 51;

using ChildLookup::child;

// The first row, from `from` on, whose record satisfies `wanted`.
template <typename Predicate>
int findRow(const HirelingTable &table, Predicate wanted, int from = 0)
{
    for (int row = from; row < table.recordCount(); ++row) {
        if (wanted(row))
            return row;
    }
    // Returns -1 when no row from `from` on qualifies, so callers must check for a non-negative
    // row before passing it to moveTo.
    return -1;
}

bool isKrev(const HirelingTable &table, int row)
{
    // A record belongs to KREV when its MDType is any non-zero integer; zero is the ZOLT case,
    // matching the agency label checks.
    return table.value(row, MDType).asInteger() != 0;
}

} // namespace

// Each slot runs against a freshly built window, because init creates and shows one before every
// test and cleanup destroys it afterwards. No test therefore sees another test's current row,
// focus, selection or clipboard-driven state.
class MainWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnTheFirstRecord();
    void windowHasTheFixedClientArea();
    void amountsAreWholeAndGroupedBySpaces();
    void keysMoveTheCurrentRecord_data();
    void keysMoveTheCurrentRecord();
    void clickOnARowMakesItCurrent();
    void eachChangeIsSaidOnceAndTheGridFollows_data();
    void eachChangeIsSaidOnceAndTheGridFollows();
    void movesStopAtTheEnds();
    void otherKeysEditNothing();
    void detailPanelFollowsTheAgency();
    void depositVisibilitySurvivesAKrevRecord();
    void nullEquipmentShowsNoText();
    void portraitGoesToTheClipboard();
    void dossierShowsItalicSourceAndCyrillicText();
    void brokenDossierShowsPlainText();
    void tabSkipsTheDossier();
    void dossierSelectionShowsOnlyWithTheFocus();
    void exitClosesTheWindow();

private:
    std::unique_ptr<TfmMain> window;
    // These two point into the window and are filled by init; they are valid only between init and
    // cleanup, while the window they point into exists.
    HirelingTable *table = nullptr;
    HirelingGrid *grid = nullptr;
};

void MainWindowTest::init()
{
    window = std::make_unique<TfmMain>();
    window->show();
    // Waiting for activation matters because later tests check keyboard focus and send key clicks
    // to the grid; an inactive window would not give the grid the focus.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    table = &window->table();
    grid = child<HirelingGrid>(*window, "RxDBGrid1");
}

void MainWindowTest::cleanup()
{
    window.reset();
}

void MainWindowTest::startsOnTheFirstRecord()
{
    QCOMPARE(table->recordCount(), recordCount);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(grid->currentIndex().row(), 0);
    QVERIFY(grid->selectionModel()->isRowSelected(0, {}));
    // The first record is a ZOLT one, so the agency label reads ZOLT straight after start-up.
    QCOMPARE(child<QLabel>(*window, "lbKREV")->text(), u"ZOLT"_qs);
    QCOMPARE(child<BoundText>(*window, "dbAlias")->text(),
             table->value(0, MDAlias).displayText(FieldKind::String));
    QVERIFY(grid->hasFocus());
    QCOMPARE(TfmMain::ascSortColumn(), quint8(0));
    QCOMPARE(TfmMain::descSortColumn(), quint8(0));
}

void MainWindowTest::windowHasTheFixedClientArea()
{
    const QWidget *client = window->centralWidget();
    QCOMPARE(client->size(), QSize(612, 420));
    // Equal minimum and maximum sizes leave the window unresizable, and the missing maximize hint
    // removes the only other way to enlarge it.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(window->windowTitle(), u"Список наемников ZOLT и KREV"_qs);
    const QList<QAction *> menu = window->menuBar()->actions();
    // Exactly two top-level actions, neither with a submenu; exitClosesTheWindow relies on the
    // exit command sitting at index 1.
    QCOMPARE(menu.size(), 2);
    QCOMPARE(menu[0]->text(), u"О программе"_qs);
    QCOMPARE(menu[1]->text(), u"Выход"_qs);
    QVERIFY(menu[0]->menu() == nullptr && menu[1]->menu() == nullptr);
}

void MainWindowTest::amountsAreWholeAndGroupedBySpaces()
{
    // The overrides stand before any window exists, whatever the locale says.
    const NumberFormat &format = processNumberFormat();
    // The process-wide format carries no currency sign, a space as the thousand separator and no
    // decimals, so a wage of 12345.0 is shown as "12 345".
    QVERIFY(format.currencyString.isEmpty());
    QCOMPARE(format.thousandSeparator, QChar(u' '));
    QCOMPARE(format.currencyDecimals, 0);

    // The record must be ZOLT with a 15-day cost of at least 10000 so the text has two digit
    // groups; the pattern then only accepts values from 10000 to 99999.
    const int row = findRow(*table, [this](int r) {
        return !isKrev(*table, r) && table->value(r, MDCost15).asFloat() >= 10000.0;
    });
    QVERIFY(row >= 0);
    table->moveTo(row);
    const QString wage = child<BoundText>(*window, "db15day")->text();
    QVERIFY2(QRegularExpression(u"^\\d{2} \\d{3}$"_qs).match(wage).hasMatch(), qPrintable(wage));
    const QModelIndex gridWage = grid->model()->index(row, MDCost1);
    QCOMPARE(gridWage.data().toString(), table->value(row, MDCost1).displayText(FieldKind::Money));
    // The mask drops the vertical alignment bits, so only the horizontal part of the grid cell's
    // alignment is compared with right alignment.
    QCOMPARE(gridWage.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
}

void MainWindowTest::keysMoveTheCurrentRecord_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Two sentinels are used: -1 resolves to the last record and -2 to the start row plus however
    // many rows the grid shows.
    QTest::addColumn<int>("expected"); // -1: the last record

    QTest::newRow("Down") << 0 << int(Qt::Key_Down) << 0 << 1;
    QTest::newRow("Up") << 5 << int(Qt::Key_Up) << 0 << 4;
    QTest::newRow("Right") << 5 << int(Qt::Key_Right) << 0 << 6;
    QTest::newRow("Left") << 5 << int(Qt::Key_Left) << 0 << 4;
    QTest::newRow("End") << 3 << int(Qt::Key_End) << 0 << -1;
    QTest::newRow("Home") << 30 << int(Qt::Key_Home) << 0 << 0;
    QTest::newRow("Ctrl+End") << 3 << int(Qt::Key_End) << int(Qt::ControlModifier) << -1;
    QTest::newRow("Ctrl+Home") << 30 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0;
    // Page Down from row 0 is expected to advance by one screenful; if the grid shows 10 rows, it
    // lands on row 10.
    QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << 0 << -2;
    // Page Up from row 2 is less than a screenful from the top, so it stops at row 0 instead of
    // going negative.
    QTest::newRow("Page Up at the top") << 2 << int(Qt::Key_PageUp) << 0 << 0;
}

void MainWindowTest::keysMoveTheCurrentRecord()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);

    table->moveTo(start);
    QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (expected == -1)
        expected = recordCount - 1;
    // visibleRowCount is read after the key press, from the grid as it is sized on screen.
    if (expected == -2)
        expected = start + grid->visibleRowCount();
    QCOMPARE(table->currentRow(), expected);
    QCOMPARE(grid->currentIndex().row(), expected);
    // The detail panel must follow the same record as the grid, so dbSpec shows the expected row's
    // specialisation text.
    QCOMPARE(child<BoundText>(*window, "dbSpec")->text(),
             table->value(expected, MDspec).displayText(FieldKind::String));
}

void MainWindowTest::clickOnARowMakesItCurrent()
{
    // A click at the centre of a cell's visual rectangle in row 3 lands inside the viewport
    // whatever the column widths are.
    const QRect row3 = grid->visualRect(grid->model()->index(3, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row3.center());
    QCOMPARE(table->currentRow(), 3);
    QCOMPARE(child<BoundText>(*window, "dbChr")->text(),
             table->value(3, MDchr).displayText(FieldKind::String));
}

void MainWindowTest::eachChangeIsSaidOnceAndTheGridFollows_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action");
    // What the table says, in order; %1 stands for the row the starting record has after a sort.
    QTest::addColumn<QStringList>("expected");

    // Rows ending in an empty list expect no signal at all: clicking the row that is already
    // current changes nothing. Sorting by column 0 keeps the current record, while sorting by
    // column 4 also moves the current row to 0.
    QTest::newRow("key") << 5 << u"Down"_qs << QStringList{u"currentMoved(5, 6)"_qs};
    QTest::newRow("click") << 0 << u"click 3"_qs << QStringList{u"currentMoved(0, 3)"_qs};
    QTest::newRow("click on the current row") << 3 << u"click 3"_qs << QStringList{};
    QTest::newRow("the table moves by itself")
        << 0 << u"move 7"_qs << QStringList{u"currentMoved(0, 7)"_qs};
    QTest::newRow("name title") << 4 << u"title 0"_qs
                                << QStringList{u"reordered"_qs, u"refreshed"_qs};
    QTest::newRow("strength title")
        << 4 << u"title 4"_qs
        << QStringList{u"reordered"_qs, u"refreshed"_qs, u"currentMoved(%1, 0)"_qs};
}

void MainWindowTest::eachChangeIsSaidOnceAndTheGridFollows()
{
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(QStringList, expected);

    table->moveTo(start);
    // loadNumber identifies the starting record independently of its row, so after a sort the test
    // can find where that record went.
    const int startLoadNumber = table->loadNumber(start);
    QStringList said;
    // The connections are tied to this local object and end with it, so lambdas that capture
    // `said` by reference cannot outlive it.
    QObject context;
    connect(table, &HirelingTable::reordered, &context, [&said] { said << u"reordered"_qs; });
    connect(table, &HirelingTable::refreshed, &context, [&said] { said << u"refreshed"_qs; });
    connect(table, &HirelingTable::currentMoved, &context,
            [&said](int from, int to) { said << u"currentMoved(%1, %2)"_qs.arg(from).arg(to); });
    // The spy counts dsMD's dataChange emissions; they must match the table's signals one for one.
    QSignalSpy handlerRuns(child<DataSource>(*window, "dsMD"), &DataSource::dataChange);

    // The second word of the action is its argument: "click 3" gives 3 and "title 4" gives 4,
    // while "Down" has none and yields 0, which goes unused.
    const int argument = action.section(u' ', 1).toInt();
    if (action == u"Down"_qs) {
        QTest::keyClick(grid, Qt::Key_Down);
    } else if (action.startsWith(u"click"_qs)) {
        const QRect row = grid->visualRect(grid->model()->index(argument, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
    } else if (action.startsWith(u"move"_qs)) {
        table->moveTo(argument);
    } else {
        // Any other action is "title N", a click on header section N.
        TitleButtonHeader *titles = grid->titleButtons();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          titles->sectionRect(argument).center());
    }

    int startRowAfter = 0;
    // Sorting only reorders the records, so the starting record is still present and the loop
    // ends. If it moved to row 12, "currentMoved(%1, 0)" becomes "currentMoved(12, 0)".
    while (table->loadNumber(startRowAfter) != startLoadNumber)
        ++startRowAfter;
    for (QString &entry : expected)
        entry = entry.arg(startRowAfter);
    // Order counts as well as number: reordered, then refreshed, then currentMoved, each exactly
    // once.
    QCOMPARE(said, expected);
    // dsMD passes each of them on once; the grid shows the table's current record and says
    // nothing back.
    QCOMPARE(handlerRuns.count(), expected.size());
    QCOMPARE(grid->currentIndex().row(), table->currentRow());
    // Exactly one row is selected, the current one, so no selection is left over from the previous
    // current row.
    QCOMPARE(grid->selectionModel()->selectedRows(),
             (QModelIndexList{grid->model()->index(table->currentRow(), 0)}));
}

void MainWindowTest::movesStopAtTheEnds()
{
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(table->currentRow(), 0);
    QTest::keyClick(grid, Qt::Key_End);
    // Down and Page Down past the last record stay on it, and the unchanged row count shows that
    // no new row was appended.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_PageDown);
    QCOMPARE(table->currentRow(), recordCount - 1);
    QCOMPARE(grid->model()->rowCount(), recordCount);
}

void MainWindowTest::otherKeysEditNothing()
{
    // Each of these keys could start an edit or an insertion in an editable grid.
    for (const Qt::Key key :
         {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_F2, Qt::Key_Return, Qt::Key_A, Qt::Key_Space}) {
        QTest::keyClick(grid, key);
        // No editor opened: the grid keeps the focus and its viewport holds no editor widget.
        QCOMPARE(QApplication::focusWidget(), grid);
        QVERIFY(grid->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty());
    }
    // Ctrl+Delete is checked apart from the others since it carries a modifier; neither the row
    // count nor the current row may change.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(grid->model()->rowCount(), recordCount);
    QCOMPARE(table->currentRow(), 0);
}

void MainWindowTest::detailPanelFollowsTheAgency()
{
    auto *wageCaption = child<QLabel>(*window, "lb1");
    auto *agency = child<QLabel>(*window, "lbKREV");
    auto *depositCaption = child<QLabel>(*window, "lb5");
    auto *deposit = child<BoundText>(*window, "dbDep");
    auto *equipmentCaption = child<QLabel>(*window, "lb6");

    const int withDeposit = findRow(*table, [this](int row) {
        return !isKrev(*table, row) && table->value(row, MDdeposit).asFloat() != 0.0;
    });
    const int withoutDeposit = findRow(*table, [this](int row) {
        return !isKrev(*table, row) && table->value(row, MDdeposit).asFloat() == 0.0;
    });
    const int krev = findRow(*table, [this](int row) { return isKrev(*table, row); });
    // The data must hold all three cases: a ZOLT record with a deposit, a ZOLT record without one,
    // and a KREV record.
    QVERIFY(withDeposit >= 0 && withoutDeposit >= 0 && krev >= 0);

    table->moveTo(withDeposit);
    QCOMPARE(wageCaption->text(), u"Зарплата 1 д. / 7 д. / 14 д."_qs);
    QCOMPARE(agency->text(), u"ZOLT"_qs);
    QVERIFY(depositCaption->isVisible() && deposit->isVisible() && equipmentCaption->isVisible());
    QVERIFY(!deposit->text().isEmpty());

    table->moveTo(withoutDeposit);
    // A zero deposit hides both the caption and the value, while the equipment caption stays.
    QVERIFY(!depositCaption->isVisible() && !deposit->isVisible());
    QVERIFY(equipmentCaption->isVisible());
    QVERIFY(!child<BoundText>(*window, "dbTol")->text().isEmpty());

    table->moveTo(krev);
    QCOMPARE(wageCaption->text(), u"Зарплата 1 д."_qs);
    // For KREV the caption shrinks to its own text width and keeps its left edge at x = 72.
    QCOMPARE(wageCaption->width(),
             wageCaption->fontMetrics().horizontalAdvance(wageCaption->text()));
    QCOMPARE(wageCaption->x(), 72);
    QCOMPARE(agency->text(), u"KREV"_qs);
    QVERIFY(!depositCaption->isVisible() && !equipmentCaption->isVisible());
    // KREV leaves the 7- and 15-day wages, the deposit and the equipment empty, while the 1-day
    // wage is still filled.
    for (const char *empty : {"db7day", "db15day", "dbDep", "dbTol"})
        QVERIFY2(child<BoundText>(*window, empty)->text().isEmpty(), empty);
    QVERIFY(!child<BoundText>(*window, "db1day")->text().isEmpty());
}

void MainWindowTest::depositVisibilitySurvivesAKrevRecord()
{
    auto *deposit = child<BoundText>(*window, "dbDep");
    auto *depositCaption = child<QLabel>(*window, "lb5");
    const int withDeposit = findRow(*table, [this](int row) {
        return !isKrev(*table, row) && table->value(row, MDdeposit).asFloat() != 0.0;
    });
    const int withoutDeposit = findRow(*table, [this](int row) {
        return !isKrev(*table, row) && table->value(row, MDdeposit).asFloat() == 0.0;
    });
    const int krev = findRow(*table, [this](int row) { return isKrev(*table, row); });

    // From a deposit to KREV: the deposit text stays shown, but empty.
    table->moveTo(withDeposit);
    table->moveTo(krev);
    // Deposit visibility is carried over from the previous ZOLT record rather than recomputed for
    // KREV, so after a deposit the value stays shown but empty while its caption hides.
    QVERIFY(deposit->isVisible());
    QVERIFY(deposit->text().isEmpty());
    QVERIFY(!depositCaption->isVisible());

    // From no deposit to KREV and back to a deposit: it shows again.
    table->moveTo(withoutDeposit);
    table->moveTo(krev);
    // After a record with no deposit, the value stays hidden through the KREV record.
    QVERIFY(!deposit->isVisible());
    table->moveTo(withDeposit);
    QVERIFY(deposit->isVisible() && depositCaption->isVisible());
    // Returning to a deposit record shows the value again, formatted as money text.
    QCOMPARE(deposit->text(), table->value(withDeposit, MDdeposit).displayText(FieldKind::Money));
}

void MainWindowTest::nullEquipmentShowsNoText()
{
    // The record must hold a null equipment field, which DBText2 shows as an empty string while
    // the other fields still fill.
    const int row = findRow(*table, [this](int r) { return table->value(r, MDtools).isNull(); });
    QVERIFY(row >= 0);
    table->moveTo(row);
    QCOMPARE(child<BoundText>(*window, "DBText2")->text(), QString());
    QVERIFY(!child<BoundText>(*window, "dbAlias")->text().isEmpty());
    QVERIFY(!child<BoundText>(*window, "db1day")->text().isEmpty());
}

void MainWindowTest::portraitGoesToTheClipboard()
{
    auto *portrait = child<PortraitView>(*window, "lbdbImage");
    table->moveTo(7);
    const QImage expected = QImage::fromData(table->value(7, MDpic).bytes(), "BMP");
    // Row 7's picture decodes as a 48 × 43 BMP; every clipboard check below compares against this
    // size.
    QCOMPARE(expected.size(), QSize(48, 43));

    QGuiApplication::clipboard()->clear();
    portrait->setFocus();
    QTest::keyClick(portrait, Qt::Key_C, Qt::ControlModifier);
    QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(48, 43));
    // Both images are converted to RGB32 so that differences in format or alpha do not affect the
    // comparison.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));

    QGuiApplication::clipboard()->clear();
    // Ctrl+Insert copies the same picture as Ctrl+C.
    QTest::keyClick(portrait, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(48, 43));

    for (const auto &[key, modifiers] :
         std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_V, Qt::ControlModifier},
             {Qt::Key_X, Qt::ControlModifier},
             {Qt::Key_Insert, Qt::ShiftModifier},
             {Qt::Key_Delete, Qt::ShiftModifier},
             {Qt::Key_Delete, {}}}) {
        QTest::keyClick(portrait, key, modifiers);
        // Paste, cut, Shift+Insert, Shift+Delete and Delete must all leave the shown portrait
        // unchanged.
        QCOMPARE(portrait->image().convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }
    // The stored picture keeps its byte size, so none of those keys wrote anything back to the
    // record.
    QCOMPARE(table->value(7, MDpic).bytes().size(), 6246);
}

void MainWindowTest::dossierShowsItalicSourceAndCyrillicText()
{
    auto *dossier = child<DossierView>(*window, "DBRichEdit1");
    const QTextBlock first = dossier->document()->firstBlock();
    QVERIFY(first.isValid());
    QVERIFY(!first.text().isEmpty());
    // The first fragment of the first block, the source line, is italic.
    QVERIFY(first.begin().fragment().charFormat().fontItalic());
    const QString text = dossier->toPlainText();
    // The text must hold a run of at least four Cyrillic letters, no leftover backslash-quote
    // escape, and no NUL character in its last block.
    QVERIFY(text.contains(QRegularExpression(u"[А-Яа-яЁё]{4,}"_qs)));
    QVERIFY(!text.contains(u"\\'"_qs));
    QVERIFY(!dossier->document()->lastBlock().text().contains(QChar(0)));
    QVERIFY(dossier->isReadOnly());
    // ClickFocus lets a mouse click focus the dossier but not Tab, which tabSkipsTheDossier relies
    // on.
    QCOMPARE(dossier->focusPolicy(), Qt::ClickFocus);
}

void MainWindowTest::brokenDossierShowsPlainText()
{
    auto *dossier = child<DossierView>(*window, "DBRichEdit1");
    QByteArray broken("{\\rtf1\\ansi \\'e4\\'ee\\'f1\\'fc\\'e5 {\\i \\par");
    dossier->showDossier(broken);
    // An RTF group left open makes showDossier fall back to showing the bytes unchanged, read as
    // Latin-1.
    QCOMPARE(dossier->toPlainText(), QString::fromLatin1(broken));
    dossier->showDossier(QByteArray("\xc4\xee\xf1\xfc\xe5", 5));
    // Bytes without an RTF header take another path: they are converted to the expected Cyrillic
    // word rather than shown as Latin-1.
    QCOMPARE(dossier->toPlainText(), u"Досье"_qs);
}

void MainWindowTest::tabSkipsTheDossier()
{
    QVERIFY(grid->hasFocus());
    // With the dossier out of the chain, Tab alternates between the grid and the portrait, and
    // Backtab from the grid reaches the portrait as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(child<PortraitView>(*window, "lbdbImage")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(grid->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(child<PortraitView>(*window, "lbdbImage")->hasFocus());
}

namespace {

// How many pixels of the widget's picture have exactly this colour.
int pixelsOf(QWidget *widget, const QColor &colour)
{
    // The widget is rendered and converted to RGB32 so that opaque colours compare exactly;
    // antialiased pixels of a blended shade are not counted.
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

void MainWindowTest::dossierSelectionShowsOnlyWithTheFocus()
{
    auto *dossier = child<DossierView>(*window, "DBRichEdit1");
    // This is the active highlight colour of a default palette, the colour the dossier's selection
    // is expected to be drawn in.
    const QColor highlight = QPalette().color(QPalette::Active, QPalette::Highlight);
    QTest::mouseClick(dossier->viewport(), Qt::LeftButton, {},
                      dossier->viewport()->rect().center());
    QVERIFY(dossier->hasFocus());
    dossier->selectAll();
    QVERIFY(dossier->textCursor().hasSelection());
    QVERIFY2(pixelsOf(dossier->viewport(), highlight) > 0, "the selection is not shown");

    // The grid takes the focus back: the selection stays, but is drawn as plain text.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->currentIndex()).center());
    QVERIFY(grid->hasFocus());
    QVERIFY(dossier->textCursor().hasSelection());
    // The selection survives the loss of focus, yet no pixel of the dossier shows the highlight
    // colour.
    QCOMPARE(pixelsOf(dossier->viewport(), highlight), 0);

    QTest::mouseClick(dossier->viewport(), Qt::LeftButton, {},
                      dossier->viewport()->rect().center());
    dossier->selectAll();
    // Once the dossier has the focus again, its selection is drawn highlighted again.
    QVERIFY2(pixelsOf(dossier->viewport(), highlight) > 0, "the selection is not shown again");
}

void MainWindowTest::exitClosesTheWindow()
{
    // The menu command ends the message loop with exit code 0.
    QAction *exit = window->menuBar()->actions().at(1);
    // A zero-delay timer defers the trigger until exec below has started the event loop, so the
    // loop exists when the command ends it.
    QTimer::singleShot(0, exit, &QAction::trigger);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    // If the command has not ended the loop within 5 seconds, the watchdog ends it with code 2, so
    // the comparison fails instead of the test hanging.
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    // By the time the loop returns, the exit command has also hidden the window.
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
