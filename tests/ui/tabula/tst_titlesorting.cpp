// Sorting by a click on a column title: the click rule, the markers, the current record.
#include "HirelingFields.h"
#include "HirelingTable.h"
#include "PaintedMarker.h"
#include "TableRows.h"
#include "tabula/HirelingGrid.h"
#include "tabula/HirelingGridModel.h"
#include "tabula/Tabula.h"
#include "tabula/TitleButtonHeader.h"

#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// The number of records the table holds; the centring clamp and the row loops below depend on it.
constexpr int recordCount = 51;

using Marker = TitleButtonHeader::SortMarker;

using TableRows::nameOf;
using TableRows::namesInOrder;

} // namespace

// Each test gets a new main window from init and has it destroyed by cleanup. The checks compare
// the static sort state on TfmMain, the table's row order and current row, and the marker painted
// on each grid title.
class TitleSortingTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stateTable_data();
    void stateTable();
    void nameTitleKeepsTheCurrentRecordInTheMiddle();
    void otherTitlesMakeTheFirstRecordCurrent();
    void markersFollowTheState();
    void pressAndReleaseElsewhereSortsNothing();
    void doubleClickSortsOnce();
    void rightClickSortsNothing();
    void dailyWageSortsNumerically();
    void detailPanelShowsTheCurrentRecordAfterASort();

private:
    void clickTitle(int column);
    [[nodiscard]] Marker markerOn(int column) const;

    // Owns the window. table and grid point into it and are not owners, so they dangle once
    // cleanup resets it.
    std::unique_ptr<TfmMain> window;
    HirelingTable *table = nullptr;
    HirelingGrid *grid = nullptr;
};

void TitleSortingTest::init()
{
    window = std::make_unique<TfmMain>();
    window->show();
    // Clicks go to header geometry, so the window must be exposed before any test computes
    // positions.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    table = &window->table();
    grid = window->findChild<HirelingGrid *>(u"RxDBGrid1"_qs);
    QVERIFY(grid != nullptr);
}

void TitleSortingTest::cleanup()
{
    window.reset();
}

// Clicks the left button at the middle of the title of `column`. sectionViewportPosition gives the
// section's place in the viewport, so the point stays right even when the header is scrolled.
void TitleSortingTest::clickTitle(int column)
{
    QHeaderView *titles = grid->horizontalHeader();
    const QPoint centre(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                        titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, centre);
}

// The marker as painted on the grid's title of `column`.
Marker TitleSortingTest::markerOn(int column) const
{
    return PaintedMarker::on(*grid->horizontalHeader(), column);
}

void TitleSortingTest::stateTable_data()
{
    // asc and desc each hold a column plus one, and zero means none. At most one of them is
    // nonzero in any row.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("asc");
    QTest::addColumn<int>("desc");

    // Columns: 0 "Наемник", 1 "здр", 4 "сил", 11 "урв".
    QTest::newRow("unsorted, name") << QList<int>{0} << 1 << 0;
    // A new title other than the name starts descending, while the name title starts ascending.
    QTest::newRow("unsorted, other") << QList<int>{1} << 0 << 2;
    // A repeated click on the same title flips the direction.
    QTest::newRow("names ascending, name") << QList<int>{0, 0} << 0 << 1;
    QTest::newRow("names ascending, other") << QList<int>{0, 4} << 0 << 5;
    QTest::newRow("names descending, name") << QList<int>{0, 0, 0} << 1 << 0;
    QTest::newRow("names descending, other") << QList<int>{0, 0, 11} << 0 << 12;
    QTest::newRow("j ascending, name") << QList<int>{1, 1, 0} << 1 << 0;
    QTest::newRow("j ascending, other") << QList<int>{1, 1, 4} << 0 << 5;
    QTest::newRow("j ascending, same again") << QList<int>{1, 1, 1} << 0 << 2;
    QTest::newRow("j descending, name") << QList<int>{1, 0} << 1 << 0;
    QTest::newRow("j descending, same") << QList<int>{4, 4} << 5 << 0;
    QTest::newRow("j descending, other") << QList<int>{4, 1} << 0 << 2;
    // Going back to the name from another column starts ascending again, whatever the name's
    // earlier direction was.
    QTest::newRow("name descending, other, name") << QList<int>{0, 0, 1, 0} << 1 << 0;
}

void TitleSortingTest::stateTable()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, asc);
    QFETCH(int, desc);

    for (const int column : clicks)
        clickTitle(column);
    QCOMPARE(int(TfmMain::ascSortColumn()), asc);
    QCOMPARE(int(TfmMain::descSortColumn()), desc);

    // The table is in the order the state names.
    const int column = std::max(asc, desc) - 1;
    const bool descending = desc != 0;
    QStringList expected = namesInOrder(*table);
    // The table is sorted again by that column's field. An unchanged name order shows the click
    // had already produced this sort.
    table->sortByField(table->fieldDefinitions().at(column).name, true, descending);
    QCOMPARE(namesInOrder(*table), expected);
    // Only sorting by the name keeps the current record. Every other column moves to the first
    // row.
    if (column != 0)
        QCOMPARE(table->currentRow(), 0);
}

void TitleSortingTest::nameTitleKeepsTheCurrentRecordInTheMiddle()
{
    table->moveTo(20);
    const QString current = nameOf(*table, 20);
    clickTitle(0);
    QCOMPARE(nameOf(*table, table->currentRow()), current);
    // The number of rows shown above the current one when it is centred. Eleven visible rows give
    // 5.
    const int before = (grid->visibleRowCount() - 1) / 2;
    // The top row is clamped so the grid neither starts above row 0 nor runs past the last record.
    // A current row of 3 gives -2, which is clamped to 0.
    const int expectedTop =
        std::clamp(table->currentRow() - before, 0, recordCount - grid->visibleRowCount());
    QCOMPARE(grid->topRow(), expectedTop);
    // The grid's own current index follows the table's current row.
    QCOMPARE(grid->currentIndex().row(), table->currentRow());

    clickTitle(0);
    QCOMPARE(nameOf(*table, table->currentRow()), current);

    // Names ascending are in collation order, descending is the exact reverse.
    clickTitle(0);
    const QStringList ascending = namesInOrder(*table);
    clickTitle(0);
    QStringList descending = namesInOrder(*table);
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(descending, ascending);
}

void TitleSortingTest::otherTitlesMakeTheFirstRecordCurrent()
{
    table->moveTo(30);
    // The first click on this title sorts descending, so row 0 must hold the greatest strength.
    clickTitle(4); // "сил"
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(grid->topRow(), 0);
    int strongest = 0;
    for (int row = 0; row < recordCount; ++row)
        strongest = std::max(strongest, table->value(row, MDstr).asInteger());
    QCOMPARE(table->value(0, MDstr).asInteger(), strongest);

    // The second click sorts ascending, and each neighbouring pair is checked to be
    // non-decreasing.
    clickTitle(4);
    QCOMPARE(table->currentRow(), 0);
    for (int row = 1; row < recordCount; ++row)
        QVERIFY(table->value(row - 1, MDstr).asInteger() <= table->value(row, MDstr).asInteger());
}

void TitleSortingTest::markersFollowTheState()
{
    for (int column = 0; column < HirelingGridModel::GridColumnCount; ++column)
        QCOMPARE(markerOn(column), Marker::None);
    clickTitle(0);
    // Down marks ascending and Up marks descending. A marker leaves the old title when another
    // title is clicked.
    QCOMPARE(markerOn(0), Marker::Down);
    clickTitle(0);
    QCOMPARE(markerOn(0), Marker::Up);
    clickTitle(1);
    QCOMPARE(markerOn(0), Marker::None);
    QCOMPARE(markerOn(1), Marker::Up);
    clickTitle(1);
    QCOMPARE(markerOn(1), Marker::Down);
    clickTitle(4);
    QCOMPARE(markerOn(1), Marker::None);
    QCOMPARE(markerOn(4), Marker::Up);
}

void TitleSortingTest::pressAndReleaseElsewhereSortsNothing()
{
    const QStringList before = namesInOrder(*table);
    QHeaderView *titles = grid->horizontalHeader();
    const QPoint onTitle(titles->sectionViewportPosition(2) + 5, titles->height() / 2);
    QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, onTitle);
    // The release lands 60 pixels below the press, off the title, so the press and release do not
    // count as a click.
    QTest::mouseMove(titles->viewport(), onTitle + QPoint(0, 60));
    QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, onTitle + QPoint(0, 60));
    QCOMPARE(namesInOrder(*table), before);
    // No sort started, so the descending column stays zero.
    QCOMPARE(TfmMain::descSortColumn(), quint8(0));
    QCOMPARE(markerOn(2), Marker::None);
}

void TitleSortingTest::doubleClickSortsOnce()
{
    QHeaderView *titles = grid->horizontalHeader();
    const QPoint onLevel(titles->sectionViewportPosition(11) + 10, titles->height() / 2);
    // As a window system delivers it: press, release, the second press with its double-click
    // event, release.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, onLevel);
    QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {}, onLevel);
    QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, onLevel);
    // Together the two clicks sort once, descending on column 11. Two sorts would have left the
    // order ascending.
    QCOMPARE(TfmMain::descSortColumn(), quint8(12));
    QCOMPARE(table->value(0, MDlvl).asInteger(), 8);
}

void TitleSortingTest::rightClickSortsNothing()
{
    const QStringList before = namesInOrder(*table);
    QHeaderView *titles = grid->horizontalHeader();
    // Only the left button sorts.
    QTest::mouseClick(titles->viewport(), Qt::RightButton, {},
                      QPoint(titles->sectionViewportPosition(1) + 10, titles->height() / 2));
    QCOMPARE(namesInOrder(*table), before);
    QCOMPARE(TfmMain::descSortColumn(), quint8(0));
}

void TitleSortingTest::dailyWageSortsNumerically()
{
    clickTitle(12); // "1 д"
    QCOMPARE(table->value(0, MDType).asInteger(), 0);
    QList<int> loadOrder150Descending;
    for (int row = 0; row < recordCount; ++row) {
        // The wages are compared as floats, which checks a numeric order rather than a text order.
        if (row > 0)
            QVERIFY(table->value(row - 1, MDCost1).asFloat() >=
                    table->value(row, MDCost1).asFloat());
        // Exactly three records share the wage 150. Their load numbers show how ties are ordered
        // in each direction.
        if (table->value(row, MDCost1).asFloat() == 150.0)
            loadOrder150Descending << table->loadNumber(row);
    }
    QCOMPARE(loadOrder150Descending.size(), 3);
    // Checking the reversed list means the load numbers fall in descending order, the opposite of
    // the ascending case below.
    QVERIFY(std::is_sorted(loadOrder150Descending.rbegin(), loadOrder150Descending.rend()));

    clickTitle(12);
    QCOMPARE(table->value(0, MDType).asInteger(), 1);
    // After the second sort the label named lbKREV still reads KREV.
    QCOMPARE(window->findChild<QLabel *>(u"lbKREV"_qs)->text(), u"KREV"_qs);
    QList<int> loadOrder150Ascending;
    for (int row = 0; row < recordCount; ++row) {
        if (table->value(row, MDCost1).asFloat() == 150.0)
            loadOrder150Ascending << table->loadNumber(row);
    }
    QVERIFY(std::is_sorted(loadOrder150Ascending.begin(), loadOrder150Ascending.end()));
}

void TitleSortingTest::detailPanelShowsTheCurrentRecordAfterASort()
{
    auto *alias = window->findChild<QWidget *>(u"dbAlias"_qs);
    QVERIFY(alias != nullptr);
    table->moveTo(12);
    const QString current = nameOf(*table, 12);
    clickTitle(0);
    QCOMPARE(nameOf(*table, table->currentRow()), current);
    // The detail panel's alias text is not empty after a sort that kept record 12 current.
    QCOMPARE(alias->property("text").toString().isEmpty(), false);
    // Sorting by another column moves the current record to the first row.
    clickTitle(2);
    QCOMPARE(table->currentRow(), 0);
}

// A Q_OBJECT class defined in a .cpp needs its moc output included in that same file.
QTEST_MAIN(TitleSortingTest)
#include "tst_titlesorting.moc"
