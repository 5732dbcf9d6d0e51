// The hireling grid: one row per record of the table, the current record selected.
#include "tabula/HirelingGrid.h"

#include "DataSource.h"
#include "HirelingTable.h"
#include "tabula/GridChildIndex.h"
#include "tabula/HirelingGridModel.h"
#include "tabula/TitleButtonHeader.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace {

constexpr int nameColumnWidth = 110;
constexpr int numberColumnWidth = 38;

} // namespace

int HirelingGrid::columnWidth(int column)
{
    return column == 0 ? nameColumnWidth : numberColumnWidth;
}

HirelingGrid::HirelingGrid(QWidget *parent)
    : QTableView(parent), m_titles(new TitleButtonHeader(this))
{
    setHorizontalHeader(m_titles);
    setAccessibleName(u"Наемники"_qs);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    applyRowHeight();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setDragEnabled(false);
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideNone);

    // The selection stays visible while another control has the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
}

void HirelingGrid::bind(DataSource &source, HirelingTable &table)
{
    m_table = &table;
    m_rows = new HirelingGridModel(table, this);
    setModel(m_rows);
    connect(m_rows, &QAbstractItemModel::headerDataChanged, this,
            &HirelingGrid::tellTitleDescriptions);
    // Qt calls the slots of one signal in the order they were connected: the model takes each
    // change in before the grid selects and scrolls among its rows.
    m_rows->bindTo(source);
    connect(&source, &DataSource::filled, this, &HirelingGrid::showCurrentRecord);
    connect(&source, &DataSource::reordered, this, &HirelingGrid::centreCurrentRecord);
    connect(&source, &DataSource::currentMoved, this, &HirelingGrid::showCurrentRecord);
    connect(&source, &DataSource::refreshed, this, &HirelingGrid::showCurrentRecord);
    showCurrentRecord();
}

void HirelingGrid::setSortMarker(int column, TitleButtonHeader::SortMarker marker)
{
    // The description first, so that whoever hears of the new marker finds the title telling it.
    if (m_rows != nullptr) {
        std::optional<Qt::SortOrder> order;
        if (marker == TitleButtonHeader::SortMarker::Down)
            order = Qt::AscendingOrder;
        else if (marker == TitleButtonHeader::SortMarker::Up)
            order = Qt::DescendingOrder;
        m_rows->setSortOrder(column, order);
    }
    m_titles->setSortMarker(column, marker);
}

int HirelingGrid::rowHeight() const
{
    return m_titles->titleRowHeight();
}

void HirelingGrid::applyRowHeight()
{
    verticalHeader()->setDefaultSectionSize(rowHeight());
    m_titles->setFixedHeight(rowHeight());
}

void HirelingGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyRowHeight();
}

int HirelingGrid::visibleRowCount() const
{
    return std::max(1, viewport()->height() / rowHeight());
}

int HirelingGrid::topRow() const
{
    return verticalScrollBar()->value();
}

void HirelingGrid::showCurrentRecord()
{
    const int current = m_table->currentRow();
    if (current < 0) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(current, std::max(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index, QAbstractItemView::EnsureVisible);
}

void HirelingGrid::centreCurrentRecord()
{
    const int current = m_table->currentRow();
    const int shown = visibleRowCount();
    const int before = (shown - 1) / 2;
    const int lastTop = std::max(0, m_table->recordCount() - shown);
    verticalScrollBar()->setValue(std::clamp(current - before, 0, lastTop));
    showCurrentRecord();
}

void HirelingGrid::tellCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (!QAccessible::isActive() || !current.isValid() || model() == nullptr)
        return;
    QAccessibleEvent focused(this, QAccessible::Focus);
    focused.setChild(
        GridChildIndex::ofCell(current.row(), current.column(), model()->columnCount()));
    QAccessible::updateAccessibility(&focused);
}

void HirelingGrid::tellTitleDescriptions(Qt::Orientation orientation, int first, int last)
{
    // A title's caption is fixed; what its header data changes is the description (the order).
    if (orientation != Qt::Horizontal || !QAccessible::isActive())
        return;
    for (int column = first; column <= last; ++column) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        changed.setChild(GridChildIndex::ofTitle(column));
        QAccessible::updateAccessibility(&changed);
    }
}

void HirelingGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // The widget's own focus notification names the table only, and it is sent after this
    // handler: the current cell follows it, so that the listener hears the row.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                tellCurrentCell();
        },
        Qt::QueuedConnection);
}

void HirelingGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // QTableView tells readers of every new current cell the moment the index changes, also when
    // the table makes its first record current in the middle of a sort, before readers have heard
    // of the new order. The grid tells them of the moves it makes for the user (moveCurrentTo);
    // a sort, with the current record it leaves, is told by what listens to the sort state.
    QAbstractItemView::currentChanged(current, previous);
    // A current index set from outside the grid asks the table to follow it; the grid's own
    // following of the table sets the row the table already has.
    if (m_table != nullptr && current.isValid() && current.row() != m_table->currentRow())
        moveCurrentTo(current.row());
}

void HirelingGrid::moveCurrentTo(int row)
{
    if (m_table == nullptr || m_table->recordCount() == 0)
        return;
    const int target = std::clamp(row, 0, m_table->recordCount() - 1);
    if (target == m_table->currentRow())
        return;
    m_table->moveTo(target);
    // The table's signal has moved the grid's current cell by now.
    tellCurrentCell();
}

void HirelingGrid::keyboardSearch(const QString &search)
{
    if (m_table == nullptr)
        return;
    if (const int row = m_typeAhead.find(search, *m_table); row >= 0)
        moveCurrentTo(row);
}

// The grid handles its mouse itself instead of through the view's selection machinery: a left press
// on a row asks the table to make that record current, and the table's signal then selects it and
// scrolls it into view. A press below the last row or right of the last column only takes the
// focus, so the selection never goes missing, and a row that is scrolled into view by the press
// cannot leave the selection on the row that came to lie under the pointer.
void HirelingGrid::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        if (const QModelIndex index = indexAt(event->position().toPoint()); index.isValid())
            moveCurrentTo(index.row());
    }
    event->accept();
}

void HirelingGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging with the button held follows the pointer from row to row, within the rows shown.
    if (event->buttons() & Qt::LeftButton) {
        if (const QModelIndex index = indexAt(event->position().toPoint()); index.isValid())
            moveCurrentTo(index.row());
    }
    event->accept();
}

void HirelingGrid::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void HirelingGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void HirelingGrid::keyPressEvent(QKeyEvent *event)
{
    if (m_table == nullptr) {
        QTableView::keyPressEvent(event);
        return;
    }
    const int current = m_table->currentRow();
    const int page = visibleRowCount();
    const int last = m_table->recordCount() - 1;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        moveCurrentTo(current - 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        moveCurrentTo(current + 1);
        break;
    case Qt::Key_PageUp:
        moveCurrentTo(current - page);
        break;
    case Qt::Key_PageDown:
        moveCurrentTo(current + page);
        break;
    case Qt::Key_Home:
        moveCurrentTo(0);
        break;
    case Qt::Key_End:
        moveCurrentTo(last);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QTableView::keyPressEvent(event);
        return;
    default:
        if (TypeAheadSearch::typesText(*event)) {
            keyboardSearch(event->text());
            break;
        }
        // Nothing else acts on a read-only grid: no editor, no insert, no delete.
        event->ignore();
        return;
    }
    event->accept();
}
