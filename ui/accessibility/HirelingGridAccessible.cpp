// What assistive technology sees of the hireling grid: a table of titles and cells.
#include "accessibility/HirelingGridAccessible.h"

#include "accessibility/GridAnnouncementAccessible.h"
#include "accessibility/GridCellAccessible.h"
#include "accessibility/GridHiddenTitleAccessible.h"
#include "accessibility/GridTitleAccessible.h"
#include "tabula/GridChildIndex.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>
#include <utility>

using GridChildIndex::rowTitleColumns;
using GridChildIndex::titleRows;

// The sort notice watches the same grid and reads its current cell and model when a sort is told.
HirelingGridAccessible::HirelingGridAccessible(QTableView *grid)
    : QAccessibleWidget(grid, QAccessible::Table), m_sortNotice(grid)
{
    // Only a header of buttons sends sort markers; with another header, no sort is ever announced.
    if (auto *titles = qobject_cast<TitleButtonHeader *>(grid->horizontalHeader())) {
        // The connection's context is the grid, so it ends when the grid goes; the destructor ends
        // it sooner when this interface goes first.
        m_titleConnection =
            QObject::connect(titles, &TitleButtonHeader::sortMarkerChanged, grid,
                             [this](int column, TitleButtonHeader::SortMarker marker) {
                                 tellSortOrder(column, marker);
                             });
    }
    // Connects to the model the grid has now; later queries take up any model set afterwards.
    watchModel();
}

HirelingGridAccessible::~HirelingGridAccessible()
{
    // The grid may outlive this interface: nothing it sends may reach it afterwards.
    QObject::disconnect(m_titleConnection);
    for (const QMetaObject::Connection &connection : m_modelConnections)
        QObject::disconnect(connection);
    // Each child was registered with Qt, which keeps it until it is deleted by its id.
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
    // An id of 0 means no notification is shown.
    if (m_announcement != 0)
        QAccessible::deleteAccessibleInterface(m_announcement);
}

QTableView *HirelingGridAccessible::grid() const
{
    return static_cast<QTableView *>(widget());
}

// This is const because the queries call it first, so a model set on the grid after construction
// is taken up at the next question; the members it changes must be mutable.
void HirelingGridAccessible::watchModel() const
{
    QAbstractItemModel *model = grid()->model();
    // The same model keeps its connections and its cells.
    if (model == m_watchedModel)
        return;
    // The old model's connections and children go before the new model is watched.
    forgetModel();
    m_watchedModel = model;
    // With no model there is nothing to watch and there are no children.
    if (model == nullptr)
        return;
    // Rows move whether or not a reader listens; the cells follow their records either way.
    const auto follow = [this] { followRecords(); };
    // layoutAboutToBeChanged comes before a sort moves the rows, so the notice records the current
    // cell while it still stands at its old row. The other signals refile the cells after rows
    // moved, came or went.
    m_modelConnections = {
        QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, grid(),
                         [this] { m_sortNotice.rowsAboutToMove(); }),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, grid(), follow),
        QObject::connect(model, &QAbstractItemModel::rowsInserted, grid(), follow),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, grid(), follow),
        QObject::connect(model, &QAbstractItemModel::modelReset, grid(), follow),
    };
}

void HirelingGridAccessible::forgetModel() const
{
    for (const QMetaObject::Connection &connection : m_modelConnections)
        QObject::disconnect(connection);
    m_modelConnections.clear();
    // The cells of another model say nothing of this one; titles and row titles are made anew too.
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
    m_children.clear();
}

bool HirelingGridAccessible::isValid() const
{
    // Without a model the table has no children, so it is not valid.
    return QAccessibleWidget::isValid() && grid()->model() != nullptr;
}

QAccessible::Role HirelingGridAccessible::role() const
{
    return QAccessible::Table;
}

QAccessible::State HirelingGridAccessible::state() const
{
    QAccessible::State tableState = QAccessibleWidget::state();
    tableState.readOnly = true;
    // The widget's flags are kept, but the table is never edited through readers.
    return tableState;
}

int HirelingGridAccessible::rowCount() const
{
    const QAbstractItemModel *model = grid()->model();
    return model != nullptr ? model->rowCount() : 0;
}

int HirelingGridAccessible::columnCount() const
{
    const QAbstractItemModel *model = grid()->model();
    return model != nullptr ? model->columnCount() : 0;
}

int HirelingGridAccessible::childCount() const
{
    watchModel();
    if (grid()->model() == nullptr)
        return 0;
    // The parts are numbered row by row over a grid that includes the title rows and the row title
    // columns. A shown notification adds one number after them all.
    return (rowCount() + titleRows) * (columnCount() + rowTitleColumns) +
           (m_announcement != 0 ? 1 : 0);
}

int HirelingGridAccessible::announcementIndex() const
{
    // The notification follows every grid part, so its number equals the count of parts.
    return (rowCount() + titleRows) * (columnCount() + rowTitleColumns);
}

QAccessibleInterface *HirelingGridAccessible::child(int index) const
{
    watchModel();
    // childCount counts the notification only while one is shown, so otherwise its index is out of
    // range.
    if (index < 0 || index >= childCount())
        return nullptr;
    if (index == announcementIndex())
        return QAccessible::accessibleInterface(m_announcement);
    // Parts are made at the first question and kept under their number, so readers get the same
    // interface each time.
    if (QAccessibleInterface *known = knownChild(index))
        return known;
    QAccessibleInterface *made = makeChild(index);
    // The part is registered with Qt, which owns it from then on; the table keeps only its id.
    m_children.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface *HirelingGridAccessible::knownChild(int index) const
{
    const auto known = m_children.constFind(index);
    return known != m_children.constEnd() ? QAccessible::accessibleInterface(known.value())
                                          : nullptr;
}

QAccessibleInterface *HirelingGridAccessible::makeChild(int index) const
{
    // The stride is the column count plus the row title columns. The quotient gives the row and
    // the remainder gives the column, both counted from the first title. Numbers in the title rows
    // give a negative row, and those in the row title columns give a negative column.
    const int stride = columnCount() + rowTitleColumns;
    const int row = index / stride - titleRows;
    const int column = index % stride - rowTitleColumns;
    // A number negative in both is the corner above the row titles.
    if (row < 0 && column < 0)
        return new GridHiddenTitleAccessible(grid(), GridHiddenTitleAccessible::cornerRow);
    if (row < 0)
        return new GridTitleAccessible(grid(), column);
    if (column < 0)
        return new GridHiddenTitleAccessible(grid(), row);
    return new GridCellAccessible(grid(), row, column);
}

int HirelingGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (child == nullptr)
        return -1;
    // Only interfaces this table made are its children, and it knows each one's number.
    auto *asked = const_cast<QAccessibleInterface *>(child);
    const QAccessible::Id id = QAccessible::uniqueId(asked);
    if (m_announcement != 0 && id == m_announcement)
        return announcementIndex();
    // The loop searches every part made so far.
    for (auto entry = m_children.constBegin(); entry != m_children.constEnd(); ++entry) {
        if (entry.value() != id)
            continue;
        // A cell's number is where its record stands now.
        if (QAccessibleTableCellInterface *cell = asked->tableCellInterface())
            return asked->isValid() ? GridChildIndex::ofCell(cell->rowIndex(), cell->columnIndex(),
                                                             columnCount())
                                    : -1;
        // Titles, row titles and the corner keep the number they were made for.
        return entry.key();
    }
    return -1;
}

QAccessibleInterface *HirelingGridAccessible::childAt(int x, int y) const
{
    QTableView *view = grid();
    const QPoint global(x, y);
    const QHeaderView *titles = view->horizontalHeader();
    const QPoint onTitles = titles->viewport()->mapFromGlobal(global);
    // The header's area is tried first, because the titles lie outside the cell viewport.
    if (titles->isVisible() && titles->viewport()->rect().contains(onTitles)) {
        // logicalIndexAt gives the model's column even when sections were moved; a point past the
        // last section gives no child.
        const int column = titles->logicalIndexAt(onTitles);
        return column >= 0 ? child(GridChildIndex::ofTitle(column)) : nullptr;
    }
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(global));
    // Points outside every cell, such as empty space below the last row, have no child.
    if (!index.isValid())
        return nullptr;
    return child(GridChildIndex::ofCell(index.row(), index.column(), columnCount()));
}

QAccessibleInterface *HirelingGridAccessible::focusChild() const
{
    const QTableView *view = grid();
    const QModelIndex current = view->currentIndex();
    // A focused cell is reported only while the grid has the keyboard focus.
    if (!view->hasFocus() || !current.isValid())
        return nullptr;
    return cellAt(current.row(), current.column());
}

void *HirelingGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    // Other interfaces come from the widget base.
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *HirelingGridAccessible::caption() const
{
    // The table offers no caption object.
    return nullptr;
}

QAccessibleInterface *HirelingGridAccessible::summary() const
{
    return nullptr;
}

QAccessibleInterface *HirelingGridAccessible::cellAt(int row, int column) const
{
    // Out-of-range positions give null, never a title or the corner.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(GridChildIndex::ofCell(row, column, columnCount()));
}

int HirelingGridAccessible::selectedCellCount() const
{
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface *> HirelingGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    const QItemSelectionModel *selection = grid()->selectionModel();
    if (selection == nullptr)
        return cells;
    // Each selected index becomes its cell, made on demand if no reader has asked for it yet.
    for (const QModelIndex &index : selection->selectedIndexes()) {
        if (QAccessibleInterface *cell = cellAt(index.row(), index.column()))
            cells.append(cell);
    }
    return cells;
}

QString HirelingGridAccessible::columnDescription(int column) const
{
    const QAbstractItemModel *model = grid()->model();
    if (model == nullptr || column < 0 || column >= columnCount())
        return {};
    // This is the column's caption, not its sort description, which the title gives as its own
    // description.
    return model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString HirelingGridAccessible::rowDescription(int) const
{
    // Rows have no titles of their own: the name in the first column says whose row it is.
    return {};
}

int HirelingGridAccessible::selectedColumnCount() const
{
    return static_cast<int>(selectedColumns().size());
}

int HirelingGridAccessible::selectedRowCount() const
{
    return static_cast<int>(selectedRows().size());
}

QList<int> HirelingGridAccessible::selectedColumns() const
{
    QList<int> columns;
    const QItemSelectionModel *selection = grid()->selectionModel();
    if (selection == nullptr)
        return columns;
    // Only columns whose every cell is selected are listed.
    for (const QModelIndex &index : selection->selectedColumns())
        columns.append(index.column());
    return columns;
}

QList<int> HirelingGridAccessible::selectedRows() const
{
    QList<int> rows;
    const QItemSelectionModel *selection = grid()->selectionModel();
    if (selection == nullptr)
        return rows;
    for (const QModelIndex &index : selection->selectedRows())
        rows.append(index.row());
    // These are the rows with all cells selected, put in ascending order whatever order the
    // selection ranges came in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool HirelingGridAccessible::isColumnSelected(int column) const
{
    const QItemSelectionModel *selection = grid()->selectionModel();
    // No selection model means nothing is selected.
    return selection != nullptr && selection->isColumnSelected(column);
}

bool HirelingGridAccessible::isRowSelected(int row) const
{
    const QItemSelectionModel *selection = grid()->selectionModel();
    return selection != nullptr && selection->isRowSelected(row);
}

bool HirelingGridAccessible::selectRow(int row)
{
    QTableView *view = grid();
    if (row < 0 || row >= rowCount())
        return false;
    // As a click does: the whole row becomes the current one, in the column that was current.
    view->setCurrentIndex(view->model()->index(row, std::max(0, view->currentIndex().column())));
    // True only when the view took the new current row.
    return view->currentIndex().row() == row;
}

bool HirelingGridAccessible::selectColumn(int)
{
    // Columns are never selected on their own.
    return false;
}

bool HirelingGridAccessible::unselectRow(int)
{
    // Unselecting is refused for rows, as it is for columns.
    return false;
}

bool HirelingGridAccessible::unselectColumn(int)
{
    return false;
}

// Qt calls this with the view's table change events.
void HirelingGridAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    watchModel();
    // Changed values keep every cell where it is. A new order or new rows move cells with their
    // records: each is filed under its record's new row, and only a cell whose record is gone is
    // dropped. Readers thus keep valid cells that still say what they said. The view tells
    // readers of the change before the model's signal reaches this table, so the cells are filed
    // here first.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        followRecords();
}

// Rebuilds the map of parts from the numbers their records hold now.
void HirelingGridAccessible::followRecords() const
{
    QHash<int, QAccessible::Id> refiled;
    const int columns = columnCount();
    for (auto entry = m_children.cbegin(); entry != m_children.cend(); ++entry) {
        // An id whose interface was deleted elsewhere is dropped from the map.
        QAccessibleInterface *known = QAccessible::accessibleInterface(entry.value());
        if (known == nullptr)
            continue;
        QAccessibleTableCellInterface *cell = known->tableCellInterface();
        if (cell == nullptr) {
            // Titles, row titles and the corner stand where they stood.
            refiled.insert(entry.key(), entry.value());
        } else if (known->isValid()) {
            // A cell made for the record at row 5 is filed, after a sort that puts that record at
            // row 2, under the number of row 2 in the same column.
            refiled.insert(GridChildIndex::ofCell(cell->rowIndex(), cell->columnIndex(), columns),
                           entry.value());
        } else {
            // The record is gone, so the cell is deleted.
            QAccessible::deleteAccessibleInterface(entry.value());
        }
    }
    m_children = std::move(refiled);
}

void HirelingGridAccessible::tellSortOrder(int column, TitleButtonHeader::SortMarker marker)
{
    // A cleared sort marker says nothing.
    if (marker == TitleButtonHeader::SortMarker::None)
        return;
    // A model set since the last question is taken up before the notice reads it.
    watchModel();
    const GridSortNotice::Told told = m_sortNotice.sortedBy(column);
    // A grid or model that is gone gives no notice.
    if (told.notice.isEmpty())
        return;
    announce(told.notice);
    // The focus event comes after the notice, so the reader hears the order first and then the
    // row.
    if (told.currentCellAfter)
        tellCurrentCell();
}

void HirelingGridAccessible::tellCurrentCell()
{
    const QTableView *view = grid();
    const QModelIndex current = view->currentIndex();
    // No event is sent while accessibility is inactive, nor for a grid with no current cell.
    if (!QAccessible::isActive() || !current.isValid())
        return;
    QAccessibleEvent focused(grid(), QAccessible::Focus);
    // The event names the current cell by its child number.
    focused.setChild(GridChildIndex::ofCell(current.row(), current.column(), columnCount()));
    QAccessible::updateAccessibility(&focused);
}

void HirelingGridAccessible::announce(const QString &text)
{
    // Qt 6.8 hands such a text to readers with a QAccessibleAnnouncementEvent raised on the grid,
    // with no object of its own; there, that event takes the place of the notification put up
    // here. Qt 6.4 has none, so readers are shown a new notification child, which they speak.
    if (m_announcement != 0) {
        // The former notification is hidden first so that readers drop it; then it is deleted and
        // its id reset to 0.
        if (QAccessibleInterface *former = QAccessible::accessibleInterface(m_announcement)) {
            QAccessibleEvent hidden(former, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&hidden);
        }
        QAccessible::deleteAccessibleInterface(std::exchange(m_announcement, 0));
    }
    // Each text gets a new object, shown at once; childCount and child then count it as the last
    // child.
    auto *made = new GridAnnouncementAccessible(grid(), text);
    m_announcement = QAccessible::registerAccessibleInterface(made);
    QAccessibleEvent shown(made, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
