// Tests of the grid model over the hireling table: titles, cells, and the signals with which it
// follows opens, copies, sorts and moves.
#include "DataSource.h"
#include "HirelingFields.h"
#include "HirelingTable.h"
#include "NumberFormat.h"
#include "RecordSource.h"
#include "tabula/HirelingGridModel.h"
#include "Windows1251.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using Column = HirelingGridModel::GridColumn;

namespace {

// Numeric cells use this alignment. Every header title uses textAlignment, whatever its column
// holds.
constexpr Qt::Alignment numberAlignment = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Four hirelings with a name, a strength and a wage; every other field is null.
class FourHirelings final : public RecordSource
{
public:
    // Each row stores its values in the same order as m_fields: name, strength, wage. For example,
    // row 1 is Анна, 70 and 150.
    FourHirelings()
    {
        m_fields = {HirelingFields::definition(MDName), HirelingFields::definition(MDstr),
                    HirelingFields::definition(MDCost1)};
        add(u"Борис"_s, 50, 1500);
        add(u"Анна"_s, 70, 150);
        add(u"Вера"_s, std::nullopt, std::nullopt);
        add(u"Глеб"_s, 60, 400);
    }

    const QList<FieldDefinition> &fieldDefinitions() const override { return m_fields; }
    qsizetype recordCount() const override { return static_cast<qsizetype>(m_rows.size()); }
    const FieldValue &value(qsizetype record, qsizetype field) const override
    {
        // at() is used, so a record or field index out of range throws instead of reading past the
        // end.
        return m_rows.at(static_cast<std::size_t>(record)).at(static_cast<std::size_t>(field));
    }

private:
    // encode(name).value() assumes every name can be encoded in Windows-1251. A missing strength
    // or wage is stored as a default FieldValue, the null that the tests expect to show as empty
    // text.
    void add(const QString &name, std::optional<qint16> strength, std::optional<double> wage)
    {
        m_rows.push_back({FieldValue::fromBytes(Windows1251::encode(name).value()),
                          strength ? FieldValue::fromSmallInt(*strength) : FieldValue(),
                          wage ? FieldValue::fromMoney(*wage) : FieldValue()});
    }

    QList<FieldDefinition> m_fields;
    std::vector<std::vector<FieldValue>> m_rows;
};

// The table, its data source and the model bound to it, as the main window puts them together.
struct Grid
{
    // Members are built in declaration order. dataSource and table therefore exist before model
    // takes table, and tester attaches only once model is built, so it checks every signal that
    // follows.
    DataSource dataSource;
    HirelingTable table;
    HirelingGridModel model{table};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    // The data source is pointed at the table first, then the model is bound to it. The model
    // follows the table through this source.
    Grid()
    {
        dataSource.setDataSet(&table);
        model.bindTo(dataSource);
    }

    // The table is opened before the copy. AllRecords copies all four hirelings in their given
    // order.
    void openAndFill()
    {
        table.open();
        table.appendAllFrom(FourHirelings(), HirelingTable::AllRecords);
    }

    // Reads the display role, the text a view shows.
    [[nodiscard]] QString cell(int row, int column) const
    {
        return model.index(row, column).data().toString();
    }

    // Lists the name column from the top row down, which shows the current record order.
    [[nodiscard]] QStringList names() const
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << cell(row, HirelingGridModel::NameColumn);
        return names;
    }
};

} // namespace

class TestHirelingGridModel final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titlesAreTheFieldLabels();
    void cellsShowDisplayTexts_data();
    void cellsShowDisplayTexts();
    void titlesTellTheSortOrder();
    void cellsAreReadOnly();
    void followsOpenCopySortsAndMoves();
    void sortIsOneLayoutChangeAndOneRefresh_data();
    void sortIsOneLayoutChangeAndOneRefresh();
    void moveRepaintsTheTwoRowsConcerned_data();
    void moveRepaintsTheTwoRowsConcerned();
    void viewKeepsItsRecordAcrossASort();
};

void TestHirelingGridModel::initTestCase()
{
    // The expected wage texts, such as "1 500" for 1500, are written for the number format set up
    // here once for all tests.
    processNumberFormat().applyWholeAmountOverrides();
}

void TestHirelingGridModel::titlesAreTheFieldLabels()
{
    Grid grid;
    // There are thirteen titles, one per grid column, with the name column first and the wage
    // column last.
    const QStringList expected = {u"Наемник"_s, u"здр"_s, u"пдв"_s, u"лов"_s, u"сил"_s,
                                  u"лдр"_s,     u"мдр"_s, u"мдк"_s, u"взр"_s, u"мех"_s,
                                  u"мед"_s,     u"урв"_s, u"1 д"_s};
    QCOMPARE(grid.model.columnCount(), int(HirelingGridModel::GridColumnCount));
    QStringList titles;
    for (int column = 0; column < grid.model.columnCount(); ++column) {
        titles << grid.model.headerData(column, Qt::Horizontal).toString();
        QCOMPARE(grid.model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                     .value<Qt::Alignment>(),
                 textAlignment);
    }
    QCOMPARE(titles, expected);
    // A header one column past the last gives an invalid QVariant rather than a title.
    QVERIFY(!grid.model.headerData(HirelingGridModel::GridColumnCount, Qt::Horizontal).isValid());
}

void TestHirelingGridModel::cellsShowDisplayTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::Alignment>("alignment");
    // What a screen reader says of the cell: the value after its column title, the name alone,
    // nothing for an empty cell.
    QTest::addColumn<QString>("spoken");

    QTest::newRow("name") << 0 << int(Column::NameColumn) << u"Борис"_s << textAlignment
                          << u"Борис"_s;
    QTest::newRow("skill") << 0 << int(Column::StrengthColumn) << u"50"_s << numberAlignment
                           << u"сил 50"_s;
    // 1500 is shown grouped as "1 500", and the spoken text puts the title "1 д" before it.
    QTest::newRow("wage as money text")
        << 0 << int(Column::WageColumn) << u"1 500"_s << numberAlignment << u"1 д 1 500"_s;
    QTest::newRow("small wage") << 1 << int(Column::WageColumn) << u"150"_s << numberAlignment
                                << u"1 д 150"_s;
    // A null value shows and speaks nothing, yet the cell keeps its column's number alignment.
    QTest::newRow("null skill") << 2 << int(Column::StrengthColumn) << QString() << numberAlignment
                                << QString();
    QTest::newRow("null wage") << 2 << int(Column::WageColumn) << QString() << numberAlignment
                               << QString();
    // The source has no level field, so the cell is empty rather than failing.
    QTest::newRow("field the source lacks")
        << 3 << int(Column::LevelColumn) << QString() << numberAlignment << QString();
}

void TestHirelingGridModel::cellsShowDisplayTexts()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(QString, spoken);

    Grid grid;
    grid.openAndFill();
    const QModelIndex index = grid.model.index(row, column);
    QCOMPARE(index.data().toString(), text);
    QCOMPARE(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), alignment);
    // The spoken text joins the column title and the value with a space, for example "сил" and
    // "50" give "сил 50". The name column speaks the name alone.
    QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), spoken);
}

void TestHirelingGridModel::titlesTellTheSortOrder()
{
    Grid grid;
    grid.openAndFill();
    const auto descriptions = [&grid] {
        QStringList all;
        for (int column = 0; column < grid.model.columnCount(); ++column)
            all << grid.model.headerData(column, Qt::Horizontal, Qt::AccessibleDescriptionRole)
                       .toString();
        return all;
    };
    QSignalSpy changed(&grid.model, &QAbstractItemModel::headerDataChanged);
    // Thirteen empty strings: no column is sorted before setSortOrder is called.
    QStringList expected(HirelingGridModel::GridColumnCount);
    QCOMPARE(descriptions(), expected);

    // Each change is told for its own title, and a title's caption stays what it was.
    grid.model.setSortOrder(Column::StrengthColumn, Qt::DescendingOrder);
    expected[Column::StrengthColumn] = u"по убыванию"_s;
    QCOMPARE(descriptions(), expected);
    QCOMPARE(changed.count(), 1);
    // The headerDataChanged arguments are orientation, first and last, and both first and last are
    // the strength column.
    QCOMPARE(changed.at(0),
             (QList<QVariant>{QVariant::fromValue(Qt::Horizontal), int(Column::StrengthColumn),
                              int(Column::StrengthColumn)}));
    QCOMPARE(grid.model.headerData(Column::StrengthColumn, Qt::Horizontal).toString(), u"сил"_s);

    // Setting the same order again emits nothing, so the count stays at 1.
    grid.model.setSortOrder(Column::StrengthColumn, Qt::DescendingOrder);
    QCOMPARE(changed.count(), 1);

    grid.model.setSortOrder(Column::StrengthColumn, std::nullopt);
    grid.model.setSortOrder(Column::NameColumn, Qt::AscendingOrder);
    expected[Column::StrengthColumn].clear();
    expected[Column::NameColumn] = u"по возрастанию"_s;
    QCOMPARE(descriptions(), expected);
    // Clearing strength and sorting by name emit one signal each, for a total of 3; the third is
    // for the name column.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(2).at(1).toInt(), int(Column::NameColumn));

    // A column the grid does not have has no order to tell.
    grid.model.setSortOrder(HirelingGridModel::GridColumnCount, Qt::AscendingOrder);
    grid.model.setSortOrder(-1, Qt::AscendingOrder);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(descriptions(), expected);
}

void TestHirelingGridModel::cellsAreReadOnly()
{
    Grid grid;
    grid.openAndFill();
    const QModelIndex index = grid.model.index(1, HirelingGridModel::NameColumn);
    // ItemIsEditable is absent, so setData returns false and the cell keeps its text.
    QCOMPARE(grid.model.flags(index),
             Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    QVERIFY(!grid.model.setData(index, u"Ева"_s));
    QCOMPARE(index.data().toString(), u"Анна"_s);
}

void TestHirelingGridModel::followsOpenCopySortsAndMoves()
{
    Grid grid;
    QSignalSpy inserted(&grid.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy layoutChanged(&grid.model, &QAbstractItemModel::layoutChanged);
    QSignalSpy dataChanged(&grid.model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&grid.model, &QAbstractItemModel::modelReset);

    // Opening an empty table inserts no rows.
    grid.table.open();
    QCOMPARE(grid.model.rowCount(), 0);
    QCOMPARE(inserted.count(), 0);

    grid.table.appendAllFrom(FourHirelings(), HirelingTable::AllRecords);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    // The rowsInserted arguments are parent, first and last: one signal covers rows 0..3 for the
    // four records.
    QCOMPARE(inserted.at(0).at(2).toInt(), 3);
    QCOMPARE(grid.names(), (QStringList{u"Борис"_s, u"Анна"_s, u"Вера"_s, u"Глеб"_s}));

    // A second copy appends after the rows there are.
    grid.table.appendAllFrom(FourHirelings(), 1);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(1).at(1).toInt(), 4);
    QCOMPARE(inserted.at(1).at(2).toInt(), 4);
    QCOMPARE(grid.model.rowCount(), 5);

    // The new order moves persistent indexes with their records.
    const QPersistentModelIndex gleb = grid.model.index(3, HirelingGridModel::StrengthColumn);
    // The third argument chooses descending order. The strengths 70, 60, 50 and 50 come first and
    // the null strength of Вера goes last, so Глеб moves to row 1.
    grid.table.sortByField(u"MDstr", true, true);
    QCOMPARE(layoutChanged.count(), 1);
    QCOMPARE(grid.names(), (QStringList{u"Анна"_s, u"Глеб"_s, u"Борис"_s, u"Борис"_s, u"Вера"_s}));
    QCOMPARE(gleb.row(), 1);
    QCOMPARE(gleb.column(), int(HirelingGridModel::StrengthColumn));
    QCOMPARE(gleb.data().toString(), u"60"_s);

    // In ascending name order Глеб sorts last, at row 4.
    grid.table.sortByField(u"MDName", true, false);
    QCOMPARE(layoutChanged.count(), 2);
    QCOMPARE(grid.names(), (QStringList{u"Анна"_s, u"Борис"_s, u"Борис"_s, u"Вера"_s, u"Глеб"_s}));
    QCOMPARE(gleb.row(), 4);
    // A sort is reported as a layout change, never as a reset.
    QCOMPARE(reset.count(), 0);
}

void TestHirelingGridModel::sortIsOneLayoutChangeAndOneRefresh_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("names");

    // Wages in descending order are 1500, 400 and 150, then the null wage of Вера last.
    QTest::newRow("new order") << u"MDCost1"_s << true
                               << QStringList{u"Борис"_s, u"Глеб"_s, u"Анна"_s, u"Вера"_s};
    // The same order again is still announced: the grid chooses its rows anew around it.
    QTest::newRow("order as it was")
        << u"MDhea"_s << false << QStringList{u"Борис"_s, u"Анна"_s, u"Вера"_s, u"Глеб"_s};
}

void TestHirelingGridModel::sortIsOneLayoutChangeAndOneRefresh()
{
    QFETCH(QString, field);
    QFETCH(bool, descending);
    QFETCH(QStringList, names);

    Grid grid;
    grid.openAndFill();
    QStringList emitted;
    // When the test returns, destroying context disconnects the lambdas, so they never outlive
    // emitted.
    QObject context;
    connect(&grid.model, &QAbstractItemModel::layoutAboutToBeChanged, &context,
            [&emitted](const QList<QPersistentModelIndex> &parents,
                       QAbstractItemModel::LayoutChangeHint hint) {
                // The grid is flat, so no parents are named, and the hint marks a vertical sort.
                QVERIFY(parents.isEmpty());
                QCOMPARE(hint, QAbstractItemModel::VerticalSortHint);
                emitted << u"layoutAboutToBeChanged"_s;
            });
    connect(&grid.model, &QAbstractItemModel::layoutChanged, &context,
            [&emitted] { emitted << u"layoutChanged"_s; });
    connect(&grid.model, &QAbstractItemModel::dataChanged, &context,
            [&emitted](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                emitted << u"dataChanged(%1,%2 - %3,%4)"_s.arg(topLeft.row())
                               .arg(topLeft.column())
                               .arg(bottomRight.row())
                               .arg(bottomRight.column());
            });
    QSignalSpy reset(&grid.model, &QAbstractItemModel::modelReset);
    QSignalSpy moved(&grid.model, &QAbstractItemModel::rowsMoved);

    grid.table.sortByField(field, true, descending);
    // The expected order is the layout change, then one dataChanged over the whole grid: four rows
    // by thirteen columns, 0,0 to 3,12.
    QCOMPARE(emitted, (QStringList{u"layoutAboutToBeChanged"_s, u"layoutChanged"_s,
                                   u"dataChanged(0,0 - 3,12)"_s}));
    QCOMPARE(grid.names(), names);
    QCOMPARE(reset.count(), 0);
    // Rows are rearranged in place, never announced as moves.
    QCOMPARE(moved.count(), 0);
}

void TestHirelingGridModel::moveRepaintsTheTwoRowsConcerned_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("move");
    QTest::addColumn<QList<int>>("rows"); // the rows repainted, in order

    // Each move repaints the old current row, then the new one.
    QTest::newRow("down to a row") << 0 << u"moveTo 2"_s << QList<int>{0, 2};
    QTest::newRow("up to a row") << 3 << u"moveTo 1"_s << QList<int>{3, 1};
    QTest::newRow("next") << 1 << u"next"_s << QList<int>{1, 2};
    QTest::newRow("prior") << 1 << u"prior"_s << QList<int>{1, 0};
    QTest::newRow("last") << 1 << u"last"_s << QList<int>{1, 3};
    QTest::newRow("first") << 2 << u"first"_s << QList<int>{2, 0};
    // next on the last row, row 3, stays put and repaints nothing.
    QTest::newRow("past the end") << 3 << u"next"_s << QList<int>{};
}

void TestHirelingGridModel::moveRepaintsTheTwoRowsConcerned()
{
    QFETCH(int, startRow);
    QFETCH(QString, move);
    QFETCH(QList<int>, rows);

    Grid grid;
    grid.openAndFill();
    // The move to the start row happens before the spies exist, so it is not counted.
    grid.table.moveTo(startRow);
    QSignalSpy dataChanged(&grid.model, &QAbstractItemModel::dataChanged);
    QSignalSpy layoutChanged(&grid.model, &QAbstractItemModel::layoutChanged);

    if (move == u"next"_s)
        grid.table.next();
    else if (move == u"prior"_s)
        grid.table.prior();
    else if (move == u"first"_s)
        grid.table.first();
    else if (move == u"last"_s)
        grid.table.last();
    else
        grid.table.moveTo(move.section(u' ', 1).toInt());

    QList<int> repainted;
    // std::as_const keeps the range-for from detaching the spy's list.
    for (const QList<QVariant> &signal : std::as_const(dataChanged)) {
        const auto topLeft = signal.at(0).value<QModelIndex>();
        const auto bottomRight = signal.at(1).value<QModelIndex>();
        // Each repaint is one whole row.
        QCOMPARE(bottomRight.row(), topLeft.row());
        QCOMPARE(topLeft.column(), 0);
        QCOMPARE(bottomRight.column(), HirelingGridModel::GridColumnCount - 1);
        repainted << topLeft.row();
    }
    QCOMPARE(repainted, rows);
    // Changing the current record repaints rows but never changes the layout.
    QCOMPARE(layoutChanged.count(), 0);
}

void TestHirelingGridModel::viewKeepsItsRecordAcrossASort()
{
    Grid grid;
    grid.openAndFill();
    QTableView view;
    view.setModel(&grid.model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    grid.table.moveTo(2); // "Вера", whose strength is null
    view.setCurrentIndex(grid.model.index(grid.table.currentRow(), 0));

    // In descending strength order the rows are Анна, Глеб, Борис, then Вера with her null
    // strength last. The table's current row must follow Вера to row 3.
    grid.table.sortByField(u"MDstr", true, true);
    QCOMPARE(grid.table.currentRow(), 3);
    // The view's current index and its row selection must follow the same record through the
    // layout change, leaving row 2 unselected.
    QCOMPARE(view.currentIndex().row(), grid.table.currentRow());
    QCOMPARE(view.currentIndex().data().toString(), u"Вера"_s);
    QVERIFY(view.selectionModel()->isRowSelected(3, {}));
    QVERIFY(!view.selectionModel()->isRowSelected(2, {}));
}

QTEST_MAIN(TestHirelingGridModel)
#include "tst_hirelinggridmodel.moc"
