// What assistive technology sees of one cell of the hireling grid.
#include "accessibility/GridCellAccessible.h"

#include "tabula/GridChildIndex.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

namespace {

// A cell spans one row and one column.
constexpr int cellExtent = 1;

// Whether the cell at `shown` lies in `view` from its top to its bottom and at least partly across.
bool wholeRowShown(const QRect &view, const QRect &shown)
{
    // With the view's rows running from 0 to 299, a cell from 280 to 309 fails, while one cut at
    // the left or right edge still passes.
    return shown.top() >= view.top() && shown.bottom() <= view.bottom() &&
           shown.right() >= view.left() && shown.left() <= view.right();
}

} // namespace

GridCellAccessible::GridCellAccessible(QTableView *grid, int row, int column)
    : GridPartAccessible(grid), m_index(grid->model()->index(row, column))
{}

GridCellAccessible::~GridCellAccessible() = default;

QModelIndex GridCellAccessible::modelIndex() const
{
    // The cell speaks only for the model it was made from. Once the grid is gone, shows another
    // model, or the record's row was removed, there is no index and the cell is invalid.
    if (grid() == nullptr || grid()->model() == nullptr || m_index.model() != grid()->model())
        return {};
    return m_index;
}

bool GridCellAccessible::isValid() const
{
    return modelIndex().isValid();
}

QString GridCellAccessible::text(QAccessible::Text kind) const
{
    const QModelIndex index = modelIndex();
    if (!index.isValid())
        return {};
    switch (kind) {
    case QAccessible::Name: {
        // As Qt's table cells read it: the model's text for readers before the shown one.
        const QVariant spoken = index.data(Qt::AccessibleTextRole);
        return spoken.isValid() ? spoken.toString() : index.data(Qt::DisplayRole).toString();
    }
    case QAccessible::Value:
        // The value is always the shown text, even when the name comes from the model's reader
        // text.
        return index.data(Qt::DisplayRole).toString();
    default:
        return {};
    }
}

QRect GridCellAccessible::rect() const
{
    const QModelIndex index = modelIndex();
    if (!index.isValid())
        return {};
    const QRect shown = grid()->visualRect(index);
    // The view gives the cell in viewport coordinates. A cell scrolled out of view gets a
    // rectangle outside the grid.
    return {grid()->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
}

QAccessible::Role GridCellAccessible::role() const
{
    return QAccessible::Cell;
}

QAccessible::State GridCellAccessible::state() const
{
    QAccessible::State cellState;
    const QModelIndex index = modelIndex();
    if (!index.isValid()) {
        cellState.invalid = true;
        return cellState;
    }
    cellState.readOnly = true;
    cellState.selectable = true;
    cellState.focusable = true;
    cellState.selected = isSelected();
    // Focus follows the current index alone, whether or not the grid has the keyboard focus.
    cellState.focused = grid()->currentIndex() == index;
    // A hidden grid makes every cell invisible; only a shown grid is checked for cells off screen.
    if (!grid()->isVisible())
        cellState.invisible = true;
    else
        cellState.offscreen = !wholeRowShown(grid()->viewport()->rect(), grid()->visualRect(index));
    return cellState;
}

void *GridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    // A cell has no other interface; every other type gives null.
    return nullptr;
}

bool GridCellAccessible::isSelected() const
{
    const QModelIndex index = modelIndex();
    return index.isValid() && grid()->selectionModel() != nullptr &&
           grid()->selectionModel()->isSelected(index);
}

QList<QAccessibleInterface *> GridCellAccessible::columnHeaderCells() const
{
    QAccessibleInterface *grid = table();
    if (grid == nullptr || !isValid())
        return {};
    // The title sits among the table's children at the number GridChildIndex gives its column, so
    // the table makes it or finds it.
    QAccessibleInterface *title = grid->child(GridChildIndex::ofTitle(columnIndex()));
    return title != nullptr ? QList<QAccessibleInterface *>{title}
                            : QList<QAccessibleInterface *>{};
}

QList<QAccessibleInterface *> GridCellAccessible::rowHeaderCells() const
{
    // The row titles are hidden; the name in the row's first cell says whose row it is.
    return {};
}

int GridCellAccessible::columnIndex() const
{
    // An invalid cell gives -1, the row and column of an empty index.
    return modelIndex().column();
}

int GridCellAccessible::rowIndex() const
{
    return modelIndex().row();
}

int GridCellAccessible::columnExtent() const
{
    return cellExtent;
}

int GridCellAccessible::rowExtent() const
{
    return cellExtent;
}

QAccessibleInterface *GridCellAccessible::table() const
{
    // The table is the grid's own interface, which is null once the grid is gone.
    return parent();
}
