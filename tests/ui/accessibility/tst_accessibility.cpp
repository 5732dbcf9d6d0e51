// What assistive technology reads of both windows, through Qt's accessibility interfaces: named
// detail texts with their values, the portrait, the dossier, the grid as a table with pressable
// titles and its sort state, hidden controls, and the About window's links.
#include "about/About.h"
#include "about/LinkLabel.h"
#include "accessibility/AccessibleFactory.h"
#include "ChildLookup.h"
#include "HirelingFields.h"
#include "HirelingTable.h"
#include "PageRecorder.h"
#include "tabula/BoundText.h"
#include "tabula/DossierView.h"
#include "tabula/GridChildIndex.h"
#include "tabula/HirelingGrid.h"
#include "tabula/HirelingGridModel.h"
#include "tabula/Tabula.h"
#include "tabula/TitleButtonHeader.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// There are 51 records in the table the main window loads and 13 grid columns. Several checks
// derive the grid's accessible child count from these: (51 + 1) × (13 + 1).
constexpr int recordCount = 51;
constexpr int columnCount = 13;

using enum HirelingGridModel::GridColumn;

using ChildLookup::child;

// This helper returns a value, so it cannot use QVERIFY. A widget with no accessible interface
// aborts the run instead.
QAccessibleInterface *accessibleOf(QObject *object)
{
    QAccessibleInterface *found = QAccessible::queryAccessibleInterface(object);
    if (found == nullptr)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return found;
}

// The range from 0 to characterCount is the whole text. A widget without a text interface reads as
// an empty string.
QString wholeText(QAccessibleInterface *accessible)
{
    QAccessibleTextInterface *text = accessible->textInterface();
    return text != nullptr ? text->text(0, text->characterCount()) : QString();
}

// The order and the sort state the grid is in.
struct SortOutcome
{
    // The load numbers are the records' numbers in row order, so two outcomes are equal only if
    // the rows are in the same order.
    std::vector<int> loadNumbers;
    quint8 ascending = 0;
    quint8 descending = 0;
    int currentRow = -1;

    // The defaulted comparison compares all four fields: order, both sort columns and the current
    // row.
    bool operator==(const SortOutcome &) const = default;
};

SortOutcome outcomeOf(const HirelingTable &table)
{
    // The sort columns are read through TfmMain's static functions, not through a particular
    // window.
    SortOutcome outcome{
        {}, TfmMain::ascSortColumn(), TfmMain::descSortColumn(), table.currentRow()};
    for (int row = 0; row < table.recordCount(); ++row)
        outcome.loadNumbers.push_back(table.loadNumber(row));
    return outcome;
}

} // namespace

// init builds a new main window for each test, so sorting, the current row and accessible objects
// do not carry over between tests.
class AccessibilityTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void detailTextsSayWhatTheyHold_data();
    void detailTextsSayWhatTheyHold();
    void textGeometryFollowsTheAlignment_data();
    void textGeometryFollowsTheAlignment();
    void portraitIsAPictureOfTheHireling();
    void portraitDescribesTheDetailPanel_data();
    void portraitDescribesTheDetailPanel();
    void dossierIsNamedAndReadable();
    void hiddenControlsAreInvisible();
    void gridIsATableOfTitlesAndCells();
    void childNumbersMatchTheTableViewsOwn();
    void cellsNameTheirColumn_data();
    void cellsNameTheirColumn();
    void cellsFollowTheirRecordsThroughSorts_data();
    void cellsFollowTheirRecordsThroughSorts();
    void cellsTellTheCurrentRowAndWhatIsOnScreen();
    void selectingARowMakesItsRecordCurrent();
    void pressingTitlesSortsAsClickingThem_data();
    void pressingTitlesSortsAsClickingThem();
    void titlesDescribeTheSortState();
    void titleClicksAreAnnounced_data();
    void titleClicksAreAnnounced();
    void aboutWindowLinksArePressableLinks();

private:
    // The grid's accessible interface is queried again on each call rather than cached across
    // window rebuilds.
    [[nodiscard]] QAccessibleInterface *grid() const;
    // The title is reached through the cell in row 0. A column with no title, or with more than
    // one, aborts the run.
    [[nodiscard]] QAccessibleInterface *title(int column) const;

    // This owns the window under test. table and gridView point into it and become invalid when it
    // is reset or replaced.
    std::unique_ptr<TfmMain> window;
    HirelingTable *table = nullptr;
    HirelingGrid *gridView = nullptr;
};

void AccessibilityTest::initTestCase()
{
    // The factory is installed once, before any interface is queried, so every query in the tests
    // goes through it.
    AccessibleFactory::install();
}

void AccessibilityTest::init()
{
    window = std::make_unique<TfmMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    table = &window->table();
    // The grid is found by its object name. child() fails if it is missing or of another type.
    gridView = child<HirelingGrid>(*window, "RxDBGrid1");
}

void AccessibilityTest::cleanup()
{
    window.reset();
}

QAccessibleInterface *AccessibilityTest::grid() const
{
    return accessibleOf(gridView);
}

QAccessibleInterface *AccessibilityTest::title(int column) const
{
    const QList<QAccessibleInterface *> titles =
        grid()->tableInterface()->cellAt(0, column)->tableCellInterface()->columnHeaderCells();
    if (titles.size() != 1)
        qFatal("column %d has %d titles", column, int(titles.size()));
    return titles.front();
}

void AccessibilityTest::detailTextsSayWhatTheyHold_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("field");

    // Each row pairs a control's object name with the accessible name it must report and the field
    // whose value it shows.
    const auto row = [](const char *control, const QString &name, HirelingField field) {
        QTest::newRow(control) << QString::fromLatin1(control) << name << int(field);
    };
    row("dbAlias", u"Клички"_qs, MDAlias);
    row("dbSpec", u"Специальность"_qs, MDspec);
    row("dbChr", u"Характер"_qs, MDchr);
    row("db1day", u"Зарплата 1 д."_qs, MDCost1);
    row("db7day", u"Зарплата 7 д."_qs, MDCost7);
    row("db15day", u"Зарплата 14 д."_qs, MDCost15);
    row("dbDep", u"Страховка"_qs, MDdeposit);
    row("dbTol", u"Стоим. оборуд."_qs, MDcurtools);
    row("dbFrends", u"Симпатия"_qs, MDFrends);
    row("dbNoFrends", u"Непрязнь"_qs, MDNoFrends);
    row("DBText2", u"Оборудование"_qs, MDtools);
}

void AccessibilityTest::detailTextsSayWhatTheyHold()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, field);

    // The field's kind decides how its value is formatted into the text the control must show.
    const auto kind = HirelingFields::definition(HirelingField(field)).kind;
    QAccessibleInterface *text = accessibleOf(child(*window, qPrintable(control)));
    // Each detail text reads as static text with a text interface, not as an editable field.
    QCOMPARE(text->role(), QAccessible::StaticText);
    QCOMPARE(text->text(QAccessible::Name), name);
    QVERIFY(text->textInterface() != nullptr);
    // The value follows the current record, also to a KREV record whose terms are null: a text
    // that shows nothing has no name either, so that no reader reads the name in its place.
    for (const int row : {0, recordCount - 1, 7, 0}) {
        table->moveTo(row);
        const QString value = table->value(row, HirelingField(field)).displayText(kind);
        QCOMPARE(wholeText(text), value);
        QCOMPARE(text->text(QAccessible::Value), value);
        QCOMPARE(text->textInterface()->characterCount(), int(value.size()));
        QCOMPARE(text->text(QAccessible::Name), value.isEmpty() ? QString() : name);
    }
    // Parts of the text, as a reader asks for words and characters.
    QAccessibleTextInterface *reading = text->textInterface();
    const QString value = wholeText(text);
    QVERIFY(!value.isEmpty());
    // text(start, end) excludes its end, so text(1, 3) gives characters 1 and 2, the same as
    // mid(1, 2).
    QCOMPARE(reading->text(1, 3), value.mid(1, 2));
    QCOMPARE(reading->text(0, -1), value);
    // An end of −1 reads to the end of the text. A start past the end gives an empty string.
    QCOMPARE(reading->text(5, 2), QString());
    // The texts are read-only and offer no selection.
    QCOMPARE(reading->selectionCount(), 0);
}

void AccessibilityTest::textGeometryFollowsTheAlignment_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("left-aligned, cut at the right") << u"dbAlias"_qs;
    QTest::newRow("right-aligned, cut at the left") << u"DBText2"_qs;
    QTest::newRow("right-aligned wage") << u"db7day"_qs;
}

void AccessibilityTest::textGeometryFollowsTheAlignment()
{
    QFETCH(QString, control);

    auto *text = child<BoundText>(*window, qPrintable(control));
    // The record with the longest value, so that long texts run past the control's edge.
    int longest = 0;
    qsizetype longestSize = -1;
    for (int row = 0; row < table->recordCount(); ++row) {
        table->moveTo(row);
        if (text->text().size() > longestSize) {
            longestSize = text->text().size();
            longest = row;
        }
    }
    table->moveTo(longest);
    QAccessibleTextInterface *reading = accessibleOf(text)->textInterface();
    // characterRect and offsetAtPoint work in screen coordinates, so the control's rectangle is
    // mapped to global coordinates too.
    const QRect shown(text->mapToGlobal(QPoint()), text->size());
    int seen = 0;
    // Every character must have a valid rectangle, even one cut off outside the control. Only the
    // visible ones are checked for the point-to-offset round trip.
    for (int offset = 0; offset < reading->characterCount(); ++offset) {
        const QRect character = reading->characterRect(offset);
        QVERIFY(character.isValid());
        if (!shown.contains(character))
            continue;
        ++seen;
        // A point on a character gives that character back.
        QCOMPARE(reading->offsetAtPoint(character.center()), offset);
    }
    QVERIFY2(seen > 0, "no character lies inside the control");
    // A right-aligned text is cut at the left, so its last character must end at the control's
    // right edge. A left-aligned one must start at the control's left edge.
    const bool cutAtLeft = text->alignment() & Qt::AlignRight;
    const QRect first = reading->characterRect(0);
    const QRect last = reading->characterRect(reading->characterCount() - 1);
    if (cutAtLeft)
        QCOMPARE(last.left() + last.width(), shown.left() + shown.width());
    else
        QCOMPARE(first.left(), shown.left());
    // A rectangle past the last character is empty, and a point one pixel above and left of the
    // control has no character (−1).
    QCOMPARE(reading->characterRect(reading->characterCount()), QRect());
    QCOMPARE(reading->offsetAtPoint(shown.topLeft() - QPoint(1, 1)), -1);
}

void AccessibilityTest::portraitIsAPictureOfTheHireling()
{
    QAccessibleInterface *portrait = accessibleOf(child(*window, "lbdbImage"));
    QCOMPARE(portrait->role(), QAccessible::Graphic);
    for (const int row : {0, 12, recordCount - 1}) {
        table->moveTo(row);
        // The portrait's name follows the current record's name, checked at the first, a middle
        // and the last record.
        QCOMPARE(portrait->text(QAccessible::Name),
                 u"Фото: "_qs + table->value(row, MDName).displayText(FieldKind::String));
    }
    // The portrait takes focus, which is where the description in the next test is read.
    QVERIFY(portrait->state().focusable);
}

void AccessibilityTest::portraitDescribesTheDetailPanel_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("description");

    // The first row ends on record 0, whose ZOLT terms include a deposit of 1 200. It comes from
    // record 40 (KREV) to show that nothing of the previous record is left in the description.
    QTest::newRow("ZOLT with a deposit, back from KREV")
        << 40 << 0
        << u"ZOLT; Зарплата 1 д.: 1 900; Зарплата 7 д.: 12 550; Зарплата 14 д.: 22 800; "
           "Страховка: 1 200; Стоим. оборуд.: 1 640; Клички: Вершина, Summit, Глебыч; "
           "Специальность: штурмовик, ближний бой; Характер: спокойный; Оборудование: автомат "
           "АКС-9, бронежилет (легк.), гранаты РГ-5 (3 шт.), аптечка, нож \"Барс\", фляга; "
           "Симпатия: Кречет, Ирма; Непрязнь: Брага"_qs;
    // Record 4 has no deposit, so its insurance line is left out of the description entirely.
    QTest::newRow("ZOLT without a deposit")
        << 0 << 4
        << u"ZOLT; Зарплата 1 д.: 450; Зарплата 7 д.: 2 950; Зарплата 14 д.: 5 400; "
           "Стоим. оборуд.: 520; Клички: Лед, Ice, Ледок, Моторист; Специальность: механик "
           "(двигатели); Характер: спокойный; Оборудование: пистолет П-96, набор инструментов, "
           "паяльник, изолента (2 шт.), фонарь; Симпатия: Карп; Непрязнь: Вдова"_qs;
    // The KREV record has only a one-day wage. Its other terms are null, so they and their names
    // are left out.
    QTest::newRow("KREV after a deposit")
        << 0 << 40
        << u"KREV; Зарплата 1 д.: 2 000; Клички: Перепел, Quail; Специальность: разведчик; "
           "Характер: весельчак; Оборудование: карабин КС-5, бинокль, нож; Симпатия: Рысь; "
           "Непрязнь: Немец"_qs;
}

void AccessibilityTest::portraitDescribesTheDetailPanel()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, description);

    // What Tab reaches from the grid tells the panel: the terms the agency offers and the texts
    // that hold something, never a hidden item or the name of an empty text.
    QAccessibleInterface *portrait = accessibleOf(child(*window, "lbdbImage"));
    // The description must depend only on the record reached, not on the one left.
    table->moveTo(from);
    table->moveTo(to);
    QCOMPARE(portrait->text(QAccessible::Description), description);
}

void AccessibilityTest::dossierIsNamedAndReadable()
{
    auto *dossier = child<DossierView>(*window, "DBRichEdit1");
    QAccessibleInterface *reading = accessibleOf(dossier);
    QCOMPARE(reading->text(QAccessible::Name), u"Досье"_qs);
    // Record 4 is used because its dossier is not empty, so the comparison is not between two
    // empty strings.
    table->moveTo(4);
    QVERIFY(!dossier->toPlainText().isEmpty());
    QCOMPARE(wholeText(reading), dossier->toPlainText());
}

void AccessibilityTest::hiddenControlsAreInvisible()
{
    int noDeposit = -1;
    // The loop stops at the first record of type 0 whose deposit is zero.
    for (int row = 0; row < table->recordCount() && noDeposit < 0; ++row) {
        if (table->value(row, MDType).asInteger() == 0 &&
            table->value(row, MDdeposit).asFloat() == 0.0)
            noDeposit = row;
    }
    QVERIFY(noDeposit >= 0);
    table->moveTo(noDeposit);
    // With no deposit, the insurance label and value read as invisible, while the equipment cost
    // next to them stays visible.
    QVERIFY(accessibleOf(child(*window, "lb5"))->state().invisible);
    QVERIFY(accessibleOf(child(*window, "dbDep"))->state().invisible);
    QVERIFY(!accessibleOf(child(*window, "lb6"))->state().invisible);
    QVERIFY(!accessibleOf(child(*window, "dbTol"))->state().invisible);

    // Record 0 has a deposit, so moving there makes both insurance controls visible again.
    table->moveTo(0);
    QVERIFY(!accessibleOf(child(*window, "lb5"))->state().invisible);
    QVERIFY(!accessibleOf(child(*window, "dbDep"))->state().invisible);
}

void AccessibilityTest::gridIsATableOfTitlesAndCells()
{
    QAccessibleInterface *table = grid();
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), u"Наемники"_qs);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells != nullptr);
    QCOMPARE(cells->rowCount(), recordCount);
    QCOMPARE(cells->columnCount(), columnCount);

    const QAbstractItemModel *model = gridView->model();
    // Each column title is a visible column header named after the model's header data, is also
    // given as the column description, and has the table as its parent.
    for (int column = 0; column < columnCount; ++column) {
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        QAccessibleInterface *heading = title(column);
        QCOMPARE(heading->role(), QAccessible::ColumnHeader);
        QCOMPARE(heading->text(QAccessible::Name), caption);
        QCOMPARE(cells->columnDescription(column), caption);
        QVERIFY(!heading->state().invisible);
        QCOMPARE(heading->parent(), table);
    }
    // Every cell's value is the model's display text, and each cell reports its own row and column
    // with the table as its parent.
    for (int row = 0; row < recordCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            QAccessibleInterface *cell = cells->cellAt(row, column);
            QCOMPARE(cell->role(), QAccessible::Cell);
            const QString value = model->index(row, column).data(Qt::DisplayRole).toString();
            QCOMPARE(cell->text(QAccessible::Value), value);
            QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
            QCOMPARE(cell->parent(), table);
        }
    }
    // Indexes one past the last row, the last column or the last child give null.
    QCOMPARE(cells->cellAt(recordCount, 0), nullptr);
    QCOMPARE(cells->cellAt(0, columnCount), nullptr);
    QCOMPARE(table->child(table->childCount()), nullptr);
}

void AccessibilityTest::childNumbersMatchTheTableViewsOwn()
{
    // The table view names cells in its focus and selection notifications by these numbers:
    // a leading column of row titles and a leading row of column titles.
    QAccessibleInterface *table = grid();
    // The table's children are 52 × 14 = 728: one title row and one title column are added to the
    // 51 × 13 cells.
    QCOMPARE(table->childCount(), (recordCount + 1) * (columnCount + 1));
    for (int index = 0; index < table->childCount(); ++index) {
        QAccessibleInterface *item = table->child(index);
        QVERIFY(item != nullptr);
        QCOMPARE(table->indexOfChild(item), index);
        // Index 0 is the corner, indexes 1 to 13 are column titles, index 14 is row 0's title, and
        // index 15 is cell (0, 0).
        const int row = index / (columnCount + 1) - 1;
        const int column = index % (columnCount + 1) - 1;
        if (row >= 0 && column >= 0) {
            QCOMPARE(item, table->tableInterface()->cellAt(row, column));
        } else if (row < 0 && column >= 0) {
            QCOMPARE(item, title(column));
        } else {
            // The grid shows no row titles and no corner: nobody may read them.
            QVERIFY(item->state().invisible);
            QVERIFY(item->text(QAccessible::Name).isEmpty());
        }
    }
    // Cell (2, 3) is (2 + 1) × 14 + (3 + 1) = 46, counting the title row and title column.
    QCOMPARE(GridChildIndex::ofCell(2, 3, columnCount), 3 * (columnCount + 1) + 4);
}

void AccessibilityTest::cellsNameTheirColumn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("title");

    // A name cell reads just its value. Other cells prefix the column title, as in "здр 80".
    QTest::newRow("name") << 0 << int(NameColumn) << u"Глеб Вершинин"_qs << u"Глеб Вершинин"_qs
                          << u"Наемник"_qs;
    QTest::newRow("skill") << 0 << int(HealthColumn) << u"здр 80"_qs << u"80"_qs << u"здр"_qs;
    QTest::newRow("level") << 0 << int(LevelColumn) << u"урв 4"_qs << u"4"_qs << u"урв"_qs;
    // The wage keeps its grouped display text, so the name reads "1 д 1 900".
    QTest::newRow("wage") << 0 << int(WageColumn) << u"1 д 1 900"_qs << u"1 900"_qs << u"1 д"_qs;
    QTest::newRow("KREV wage") << 40 << int(WageColumn) << u"1 д 2 000"_qs << u"2 000"_qs
                               << u"1 д"_qs;
}

void AccessibilityTest::cellsNameTheirColumn()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, title);

    // A reader that reads a row cell by cell says each cell's name and not its column title.
    QAccessibleInterface *cell = grid()->tableInterface()->cellAt(row, column);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(cell->text(QAccessible::Value), value);
    // Cells carry no description.
    QCOMPARE(cell->text(QAccessible::Description), QString());
    // Readers that ask for the title get it as before.
    const QList<QAccessibleInterface *> titles = cell->tableCellInterface()->columnHeaderCells();
    QCOMPARE(titles.size(), 1);
    QCOMPARE(titles.front()->text(QAccessible::Name), title);
}

void AccessibilityTest::cellsFollowTheirRecordsThroughSorts_data()
{
    QTest::addColumn<QList<int>>("titles");
    QTest::newRow("health, down") << QList<int>{HealthColumn};
    QTest::newRow("health, down and up") << QList<int>{HealthColumn, HealthColumn};
    QTest::newRow("name, up and down") << QList<int>{NameColumn, NameColumn};
    QTest::newRow("strength, then name") << QList<int>{StrengthColumn, NameColumn};
}

void AccessibilityTest::cellsFollowTheirRecordsThroughSorts()
{
    QFETCH(QList<int>, titles);

    // Cells a reader knows from before the sort: the first and the current rows' and one below.
    QAccessibleInterface *table = grid();
    QAccessibleTableInterface *cells = table->tableInterface();
    // Record 9 is made current before the sort, so the known cells include the current row's
    // cells.
    this->table->moveTo(9);
    struct Known
    {
        QAccessibleInterface *cell;
        int loadNumber;
        QString name;
    };
    std::vector<Known> known;
    // Rows 0, 9 and 30 across three columns give nine cell interfaces. Each one is remembered with
    // its record's load number and spoken name.
    for (const int row : {0, 9, 30}) {
        for (const int column : {int(NameColumn), int(HealthColumn), int(WageColumn)}) {
            QAccessibleInterface *cell = cells->cellAt(row, column);
            known.push_back({cell, this->table->loadNumber(row), cell->text(QAccessible::Name)});
        }
    }
    for (const int column : titles)
        title(column)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    // Each remembered interface stays valid and now reports the row its record moved to. cellAt
    // and indexOfChild both map back to that same object.
    for (const Known &before : known) {
        // The same cell says the same, stands in its record's new row and is found there.
        QVERIFY(before.cell->isValid());
        QCOMPARE(before.cell->text(QAccessible::Name), before.name);
        const int row = before.cell->tableCellInterface()->rowIndex();
        QCOMPARE(this->table->loadNumber(row), before.loadNumber);
        const int column = before.cell->tableCellInterface()->columnIndex();
        QCOMPARE(cells->cellAt(row, column), before.cell);
        QCOMPARE(table->indexOfChild(before.cell),
                 GridChildIndex::ofCell(row, column, columnCount));
        QCOMPARE(before.cell->text(QAccessible::Description), QString());
    }
    // Every row reads as the table now orders it.
    for (int row = 0; row < recordCount; ++row) {
        QCOMPARE(cells->cellAt(row, NameColumn)->text(QAccessible::Name),
                 this->table->value(row, MDName).displayText(FieldKind::String));
    }
}

void AccessibilityTest::cellsTellTheCurrentRowAndWhatIsOnScreen()
{
    QAccessibleTableInterface *cells = grid()->tableInterface();
    // At start, record 0 is current: one whole row of 13 cells is selected, and its name cell
    // holds the focus.
    QCOMPARE(cells->selectedRows(), QList<int>{0});
    QCOMPARE(cells->selectedRowCount(), 1);
    QCOMPARE(cells->selectedCellCount(), columnCount);
    QVERIFY(cells->cellAt(0, NameColumn)->state().selected);
    QVERIFY(cells->cellAt(0, NameColumn)->state().focused);
    QVERIFY(!cells->cellAt(1, NameColumn)->state().selected);
    QCOMPARE(grid()->focusChild(), cells->cellAt(0, NameColumn));

    // Arrow-key navigation moves the selection to row 1 as a whole row.
    QTest::keyClick(gridView, Qt::Key_Down);
    QCOMPARE(cells->selectedRows(), QList<int>{1});
    QVERIFY(cells->isRowSelected(1));
    QVERIFY(cells->cellAt(1, LevelColumn)->state().selected);
    QVERIFY(!cells->cellAt(0, LevelColumn)->state().selected);

    // The grid shows its first rows; the last ones lie below, off screen, and so does the row that
    // the grid's lower edge cuts.
    const int wholeRows = gridView->visibleRowCount();
    QVERIFY(gridView->visualRect(gridView->model()->index(wholeRows, 0)).top() <
            gridView->viewport()->height());
    QVERIFY(!cells->cellAt(wholeRows - 1, WageColumn)->state().offscreen);
    QVERIFY(cells->cellAt(wholeRows, NameColumn)->state().offscreen);
    QVERIFY(!cells->cellAt(1, NameColumn)->state().offscreen);
    QVERIFY(cells->cellAt(recordCount - 1, NameColumn)->state().offscreen);
    // Being off screen does not make a cell invisible: readers can still reach it.
    QVERIFY(!cells->cellAt(recordCount - 1, NameColumn)->state().invisible);
    // End scrolls to the last record, which comes on screen, and row 0 scrolls off.
    QTest::keyClick(gridView, Qt::Key_End);
    QVERIFY(!cells->cellAt(recordCount - 1, NameColumn)->state().offscreen);
    QVERIFY(cells->cellAt(0, NameColumn)->state().offscreen);
}

void AccessibilityTest::selectingARowMakesItsRecordCurrent()
{
    QAccessibleTableInterface *cells = grid()->tableInterface();
    // Selecting a row through accessibility makes that record current, and the detail texts follow
    // it.
    QVERIFY(cells->selectRow(9));
    QCOMPARE(table->currentRow(), 9);
    QCOMPARE(cells->selectedRows(), QList<int>{9});
    QCOMPARE(child<BoundText>(*window, "dbAlias")->text(),
             table->value(9, MDAlias).displayText(FieldKind::String));
    // One whole row is always the current one: nothing else can be chosen.
    QVERIFY(!cells->unselectRow(9));
    QVERIFY(!cells->selectColumn(2));
    QVERIFY(!cells->selectRow(recordCount));
    QCOMPARE(table->currentRow(), 9);
}

void AccessibilityTest::pressingTitlesSortsAsClickingThem_data()
{
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("name") << QList<int>{NameColumn};
    QTest::newRow("name twice") << QList<int>{NameColumn, NameColumn};
    QTest::newRow("health, then again") << QList<int>{HealthColumn, HealthColumn};
    QTest::newRow("health, strength, name") << QList<int>{HealthColumn, StrengthColumn, NameColumn};
    QTest::newRow("level") << QList<int>{LevelColumn};
}

void AccessibilityTest::pressingTitlesSortsAsClickingThem()
{
    QFETCH(QList<int>, columns);

    // The same titles, once clicked with the mouse and once pressed by a screen reader, each time
    // from the tenth record.
    SortOutcome clicked;
    {
        TitleButtonHeader *titles = gridView->titleButtons();
        table->moveTo(9);
        for (const int column : columns) {
            // Each title is clicked at the centre of its section, measured in the header
            // viewport's coordinates.
            const QPoint centre(titles->sectionViewportPosition(column) +
                                    titles->sectionSize(column) / 2,
                                titles->viewport()->height() / 2);
            QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, centre);
        }
        clicked = outcomeOf(*table);
    }
    // A fresh window and a return to record 9 start the pressed run from the same position as the
    // clicked run.
    window = std::make_unique<TfmMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    table = &window->table();
    gridView = child<HirelingGrid>(*window, "RxDBGrid1");
    table->moveTo(9);
    for (const int column : columns) {
        QAccessibleActionInterface *actions = title(column)->actionInterface();
        QVERIFY(actions != nullptr);
        // Press is a title's only action.
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    // At least one sort column must be set, so the comparison below is never between two runs that
    // both did nothing.
    QVERIFY(clicked.ascending != 0 || clicked.descending != 0);
    QVERIFY(outcomeOf(*table) == clicked);
    // Pressing a title leaves the focus on the grid.
    QVERIFY(gridView->hasFocus());
}

void AccessibilityTest::titlesDescribeTheSortState()
{
    const auto descriptions = [this] {
        QStringList all;
        for (int column = 0; column < columnCount; ++column)
            all.append(title(column)->text(QAccessible::Description));
        return all;
    };
    const auto press = [this](int column) {
        title(column)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    QStringList expected(columnCount);
    // Before any press, every title has an empty description.
    QCOMPARE(descriptions(), expected);

    press(HealthColumn);
    // A skill column sorts descending on its first press and ascending on its second.
    expected[HealthColumn] = u"по убыванию"_qs;
    QCOMPARE(descriptions(), expected);
    press(HealthColumn);
    expected[HealthColumn] = u"по возрастанию"_qs;
    QCOMPARE(descriptions(), expected);
    press(NameColumn);
    // Pressing another title clears the description of the previous one, so only the sorted column
    // describes a sort. Names sort ascending on their first press.
    expected[HealthColumn].clear();
    expected[NameColumn] = u"по возрастанию"_qs;
    QCOMPARE(descriptions(), expected);
    press(NameColumn);
    expected[NameColumn] = u"по убыванию"_qs;
    QCOMPARE(descriptions(), expected);
}

void AccessibilityTest::titleClicksAreAnnounced_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QList<int>>("titles");
    QTest::addColumn<QString>("announcement");
    // Whether the notice carries the current row: the focus would not make a reader read it.
    QTest::addColumn<bool>("rowInNotice");

    // The current row stays where it was (the first row, whose hireling a sort by a skill
    // changes) or keeps its hireling (a sort by name).
    QTest::newRow("health") << 0 << QList<int>{HealthColumn} << u"здр, по убыванию"_qs << true;
    QTest::newRow("health twice") << 0 << QList<int>{HealthColumn, HealthColumn}
                                  << u"здр, по возрастанию"_qs << true;
    QTest::newRow("name") << 0 << QList<int>{NameColumn} << u"Наемник, по возрастанию"_qs << true;
    QTest::newRow("level, then name twice") << 0 << QList<int>{LevelColumn, NameColumn, NameColumn}
                                            << u"Наемник, по убыванию"_qs << true;
    QTest::newRow("name from the tenth row")
        << 9 << QList<int>{NameColumn} << u"Наемник, по возрастанию"_qs << true;
    // The current row moves from the tenth row to the first: the reader reads it on the focus.
    QTest::newRow("health from the tenth row")
        << 9 << QList<int>{HealthColumn} << u"здр, по убыванию"_qs << false;
    QTest::newRow("health from the tenth row, then again")
        << 9 << QList<int>{HealthColumn, HealthColumn} << u"здр, по возрастанию"_qs << true;
}

void AccessibilityTest::titleClicksAreAnnounced()
{
    QFETCH(int, startRow);
    QFETCH(QList<int>, titles);
    QFETCH(QString, announcement);
    QFETCH(bool, rowInNotice);

    // Readers speak a notification when it is shown, wherever their focus is; the grid's table
    // puts one up after all its titles and cells for each click, in place of the one before.
    QAccessibleInterface *table = grid();
    // The starting row is set through the accessible table, just as a reader would choose it.
    table->tableInterface()->selectRow(startRow);
    // With no notice up, there are 728 children. Each press adds exactly one more, which always
    // sits at index 728.
    const int withoutAnnouncement = (recordCount + 1) * (columnCount + 1);
    QCOMPARE(table->childCount(), withoutAnnouncement);
    QAccessibleInterface *shown = nullptr;
    QAccessible::Id formerId = 0;
    for (const int column : titles) {
        title(column)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(table->childCount(), withoutAnnouncement + 1);
        shown = table->child(withoutAnnouncement);
        QVERIFY(shown != nullptr);
        // A new object, whose name no reader can have kept.
        QVERIFY(QAccessible::uniqueId(shown) != formerId);
        QCOMPARE(QAccessible::accessibleInterface(formerId), nullptr);
        QCOMPARE(table->indexOfChild(shown), withoutAnnouncement);
        QCOMPARE(shown->parent(), table);
        formerId = QAccessible::uniqueId(shown);
    }
    QCOMPARE(shown->role(), QAccessible::Notification);
    // The row the notice carries is the current one, cell by cell as the reader says the cells.
    QVERIFY(gridView->hasFocus());
    // The expected notice appends the current row's cell names, joined by ", ", after "; ".
    QStringList cells;
    for (int column = 0; column < columnCount; ++column)
        cells << table->tableInterface()
                     ->cellAt(gridView->currentIndex().row(), column)
                     ->text(QAccessible::Name);
    QCOMPARE(shown->text(QAccessible::Name),
             rowInNotice ? announcement + u"; "_qs + cells.join(u", "_qs) : announcement);
    QVERIFY(!shown->state().invisible);
    // A move of the current record is no sort: nothing new is announced.
    QTest::keyClick(gridView, Qt::Key_Down);
    QCOMPARE(table->child(withoutAnnouncement), shown);
}

void AccessibilityTest::aboutWindowLinksArePressableLinks()
{
    PageRecorder browser;
    // The https handler records pages instead of opening them. It is removed at the end of this
    // test.
    QDesktopServices::setUrlHandler(u"https"_qs, &browser, "open");
    TfmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    // These are the same two pages the About window tests expect from a click.
    const QList<std::pair<const char *, QUrl>> links = {
        {"lbFendal", QUrl(u"https://www.example.org/ksaron"_qs)},
        {"lbCorvim", QUrl(u"https://corvim.example.com/"_qs)},
    };
    for (const auto &[name, page] : links) {
        auto *label = child<LinkLabel>(about, name);
        QAccessibleInterface *link = accessibleOf(label);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), label->text());
        // The link's description and its anchor target are both the page's URL string, while its
        // name is the caption.
        QCOMPARE(link->text(QAccessible::Description), page.toString());
        QVERIFY(link->state().linked);
        QCOMPARE(link->hyperlinkInterface()->anchorTarget(), page.toString());
        QCOMPARE(link->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        browser.pages.clear();
        // The press action opens the page through the handler exactly once, and the window stays
        // open.
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(browser.pages, QList<QUrl>{page});
        QVERIFY(about.isVisible());
    }
    // The disabled logo still reads as a named graphic.
    QAccessibleInterface *logo = accessibleOf(child(about, "Logo"));
    QCOMPARE(logo->role(), QAccessible::Graphic);
    QCOMPARE(logo->text(QAccessible::Name), u"Логотип"_qs);
    QDesktopServices::unsetUrlHandler(u"https"_qs);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
