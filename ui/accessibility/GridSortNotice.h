// What a screen reader is told after the hireling grid's rows were sorted by a column.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QTableView>

#include <optional>

// Composes, from what the grid's model and titles say changed, what a reader hears of a sort: the
// title and its direction ("здр, по убыванию"), then the current row. A reader reads a whole row
// when the focus comes to a cell of another row than the one it last read; when the current row
// stays where it stood, or the same hireling stays current, it would say the name at most, and
// the notice carries the row itself ("здр, по возрастанию; Ефим Лапа, здр 46, …"). Only while the
// grid has the keyboard focus is the row the reader's concern.
class GridSortNotice final
{
public:
    Q_DISABLE_COPY_MOVE(GridSortNotice)

    // What the reader is told, in this order.
    struct Told
    {
        QString notice;
        // The focus notice of the current cell comes after the notice; the reader reads its row.
        bool currentCellAfter = false;
    };

    explicit GridSortNotice(QTableView *grid);
    ~GridSortNotice();

    // The rows are about to move: the current cell and its row as the reader last heard them.
    void rowsAboutToMove();
    // The title of `column` shows a new sort order, and the rows and the current record stand as
    // the sort left them.
    [[nodiscard]] Told sortedBy(int column);

private:
    // The current cell when the rows began to move, following its record, and its row then.
    struct CurrentBeforeMove
    {
        QPersistentModelIndex cell;
        int row = -1;
    };

    [[nodiscard]] QString rowText(int row) const;

    QPointer<QTableView> m_grid;
    std::optional<CurrentBeforeMove> m_before;
};
