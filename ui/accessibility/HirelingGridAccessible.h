// What assistive technology sees of the hireling grid: a table of titles and cells.
#pragma once

#include "accessibility/GridSortNotice.h"
#include "tabula/TitleButtonHeader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QTableView>

#include <vector>

class QAbstractItemModel;

// The children are numbered as the table view numbers them in its own focus and selection
// notifications (GridChildIndex). The grid keeps its row titles and the corner hidden, and so do
// their interfaces. Column titles name their columns, describe the sort state of a sorted one and
// can be pressed; cells give their text and whether their row is the current one. The interfaces
// of the children are made when first asked for and kept; a cell follows its record when the rows
// move (GridCellAccessible). After them comes the notification of the grid's last announcement,
// once there has been one.
//
// Nothing calls this table: it listens. The model says when rows move, and the cells are filed
// under their records' new rows; the titles say when one shows a new sort order, and readers are
// told of the sort (GridSortNotice).
class HirelingGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    Q_DISABLE_COPY_MOVE(HirelingGridAccessible)

    explicit HirelingGridAccessible(QTableView *grid);
    ~HirelingGridAccessible() override;

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface *focusChild() const override;
    [[nodiscard]] void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    [[nodiscard]] QAccessibleInterface *caption() const override;
    [[nodiscard]] QAccessibleInterface *summary() const override;
    [[nodiscard]] QAccessibleInterface *cellAt(int row, int column) const override;
    [[nodiscard]] int selectedCellCount() const override;
    [[nodiscard]] QList<QAccessibleInterface *> selectedCells() const override;
    [[nodiscard]] QString columnDescription(int column) const override;
    [[nodiscard]] QString rowDescription(int row) const override;
    [[nodiscard]] int selectedColumnCount() const override;
    [[nodiscard]] int selectedRowCount() const override;
    [[nodiscard]] int columnCount() const override;
    [[nodiscard]] int rowCount() const override;
    [[nodiscard]] QList<int> selectedColumns() const override;
    [[nodiscard]] QList<int> selectedRows() const override;
    [[nodiscard]] bool isColumnSelected(int column) const override;
    [[nodiscard]] bool isRowSelected(int row) const override;
    // Makes this row the grid's current one, which makes its record current as a click on the row
    // does.
    bool selectRow(int row) override;
    // Whole rows are selected, one at a time, and one always is: nothing else can be chosen.
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    [[nodiscard]] QTableView *grid() const;
    // Listens to the grid's model from now on, if it has another than the one listened to; the
    // cells of the one before are dropped.
    void watchModel() const;
    void forgetModel() const;
    [[nodiscard]] QAccessibleInterface *makeChild(int index) const;
    [[nodiscard]] QAccessibleInterface *knownChild(int index) const;
    // The number of the notification, after every title and cell.
    [[nodiscard]] int announcementIndex() const;
    // Files every known cell under its record's row; drops cells whose record is gone.
    void followRecords() const;
    // The title of `column` shows another marker: when it shows a sort order, readers hear it.
    void tellSortOrder(int column, TitleButtonHeader::SortMarker marker);
    // Puts up a new notification saying `text` as the last child, in place of the one before,
    // and tells readers that it is shown (GridAnnouncementAccessible).
    void announce(const QString &text);
    // Tells readers that the focus is on the current cell, after a sort moved it.
    void tellCurrentCell();

    // Child number → registered interface. Cells are filed anew when rows move.
    mutable QHash<int, QAccessible::Id> m_children;
    // The model listened to, and how.
    mutable QPointer<QAbstractItemModel> m_watchedModel;
    mutable std::vector<QMetaObject::Connection> m_modelConnections;
    QMetaObject::Connection m_titleConnection;
    // Told when the rows move and when a title shows a new order.
    mutable GridSortNotice m_sortNotice;
    // The notification last put up; 0 before the first.
    QAccessible::Id m_announcement = 0;
};
