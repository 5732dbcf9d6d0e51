// The hireling grid: one row per record of the table, the current record selected.
#pragma once

#include "tabula/TitleButtonHeader.h"
#include "tabula/TypeAheadSearch.h"

#include <QTableView>

class DataSource;
class HirelingGridModel;
class HirelingTable;

// A read-only view of the table whose current row follows the table's current record, which only
// the table holds. Clicks, the navigation keys and a new current index set from outside (as
// assistive technology sets it) ask the table to move its current record; the table's signal then
// moves the view, which never writes back. After the table's order changes, the rows are chosen
// anew around the current record, which stands in the middle row as far as the ends of the order
// allow.
//
// For screen readers the grid is a table named "Наемники" whose cells and titles say what the
// model's accessibility roles hold. The grid raises the QAccessible events a table view raises:
// the current cell when the grid takes the focus and when it moves the current record for the
// user, a title's description when its header data changes; the model's changes are told by
// QAbstractItemView itself.
class HirelingGrid final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HirelingGrid)

public:
    explicit HirelingGrid(QWidget *parent = nullptr);

    // The width of each of the thirteen columns: the name, ten skills, the level and the wage.
    [[nodiscard]] static int columnWidth(int column);

    // Shows `table` through a model of its own, both following the changes `source` passes on.
    void bind(DataSource &source, HirelingTable &table);

    // The title of `column` carries this marker, and the model tells the matching order in the
    // title's description (Down is ascending, Up descending), as a table view tells its header
    // and its model of a sort.
    void setSortMarker(int column, TitleButtonHeader::SortMarker marker);

    [[nodiscard]] TitleButtonHeader *titleButtons() const { return m_titles; }
    // The number of record rows the grid shows whole.
    [[nodiscard]] int visibleRowCount() const;
    [[nodiscard]] int topRow() const;
    // Rows are as high as the title row: the font's height and a margin.
    [[nodiscard]] int rowHeight() const;

    // Typed letters make the first hireling whose name begins with them current, in the order
    // shown; a pause starts a new search.
    void keyboardSearch(const QString &search) override;

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Asks the table to make the record in `row` current, the nearest row when it is out of range,
    // and tells readers where the current cell went.
    void moveCurrentTo(int row);
    // Selects the current record's row and scrolls it into view.
    void showCurrentRecord();
    // Chooses the rows anew around the current record after the order changed.
    void centreCurrentRecord();
    // Tells readers that the focus is on the current cell, as the table view does.
    void tellCurrentCell();
    // Tells readers that the descriptions of these titles changed.
    void tellTitleDescriptions(Qt::Orientation orientation, int first, int last);
    void applyRowHeight();

    TitleButtonHeader *m_titles = nullptr;
    HirelingGridModel *m_rows = nullptr;
    HirelingTable *m_table = nullptr;
    TypeAheadSearch m_typeAhead;
};
