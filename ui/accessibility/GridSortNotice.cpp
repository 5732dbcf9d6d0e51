// What a screen reader is told after the hireling grid's rows were sorted by a column.
#include "accessibility/GridSortNotice.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <utility>

GridSortNotice::GridSortNotice(QTableView *grid) : m_grid(grid) {}

GridSortNotice::~GridSortNotice() = default;

void GridSortNotice::rowsAboutToMove()
{
    if (m_grid.isNull())
        return;
    const QModelIndex current = m_grid->currentIndex();
    m_before = CurrentBeforeMove{QPersistentModelIndex(current), current.row()};
}

GridSortNotice::Told GridSortNotice::sortedBy(int column)
{
    const std::optional<CurrentBeforeMove> before = std::exchange(m_before, std::nullopt);
    const QAbstractItemModel *rows = m_grid.isNull() ? nullptr : m_grid->model();
    if (rows == nullptr)
        return {};
    Told told;
    told.notice = u"%1, %2"_qs.arg(
        rows->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
        rows->headerData(column, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString());
    const QModelIndex current = m_grid->currentIndex();
    if (!m_grid->hasFocus() || !current.isValid())
        return told;
    // The cell that was current has followed its record: another cell is current only when
    // another hireling is.
    const bool anotherHireling = before.has_value() && current != before->cell;
    told.currentCellAfter = anotherHireling && current.row() != before->row;
    if (!told.currentCellAfter)
        told.notice += u"; "_qs + rowText(current.row());
    return told;
}

QString GridSortNotice::rowText(int row) const
{
    // Cell by cell, as the reader says the cells of a row it reads.
    const QAbstractItemModel *rows = m_grid->model();
    QStringList cells;
    for (int column = 0; column < rows->columnCount(); ++column)
        cells << rows->index(row, column).data(Qt::AccessibleTextRole).toString();
    return cells.join(u", "_qs);
}
