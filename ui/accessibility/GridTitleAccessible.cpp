// What assistive technology sees of one column title of the hireling grid: a pressable header.
#include "accessibility/GridTitleAccessible.h"

#include "tabula/TitleButtonHeader.h"

#include <QAbstractItemModel>
#include <QHeaderView>

namespace {

// Where the title of `column` stands, in the header viewport's coordinates, whole height.
QRect sectionRect(const QHeaderView &header, int column)
{
    // The viewport position follows the header's scrolling and moved sections, so the rectangle is
    // where the title is drawn now.
    return {header.sectionViewportPosition(column), 0, header.sectionSize(column),
            header.viewport()->height()};
}

} // namespace

GridTitleAccessible::GridTitleAccessible(QTableView *grid, int column)
    : GridPartAccessible(grid), m_column(column)
{}

GridTitleAccessible::~GridTitleAccessible() = default;

QHeaderView *GridTitleAccessible::titles() const
{
    // Null once the grid is gone.
    return grid() != nullptr ? grid()->horizontalHeader() : nullptr;
}

bool GridTitleAccessible::isValid() const
{
    // A title is valid only for a column the model still has; a model with fewer columns leaves it
    // invalid.
    return grid() != nullptr && grid()->model() != nullptr && titles() != nullptr &&
           m_column >= 0 && m_column < grid()->model()->columnCount();
}

QString GridTitleAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    switch (kind) {
    case QAccessible::Name:
        // The model's caption for the column.
        return grid()->model()->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString();
    case QAccessible::Description:
        return grid()
            ->model()
            ->headerData(m_column, Qt::Horizontal, Qt::AccessibleDescriptionRole)
            .toString();
    default:
        return {};
    }
}

QRect GridTitleAccessible::rect() const
{
    if (!isValid())
        return {};
    const QHeaderView *header = titles();
    const QRect section = sectionRect(*header, m_column);
    // Readers are given screen coordinates, mapped from the header's viewport.
    return {header->viewport()->mapToGlobal(section.topLeft()), section.size()};
}

QAccessible::Role GridTitleAccessible::role() const
{
    return QAccessible::ColumnHeader;
}

QAccessible::State GridTitleAccessible::state() const
{
    QAccessible::State titleState;
    if (!isValid()) {
        titleState.invalid = true;
        return titleState;
    }
    const QHeaderView *header = titles();
    titleState.disabled = !header->isEnabled();
    // A hidden header or section makes the title invisible. Otherwise a title partly inside the
    // header's viewport counts as on screen, unlike a cell, which must show its whole height.
    if (!header->isVisible() || header->isSectionHidden(m_column)) {
        titleState.invisible = true;
    } else {
        titleState.offscreen =
            !header->viewport()->rect().intersects(sectionRect(*header, m_column));
    }
    return titleState;
}

void *GridTitleAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered; pressing is the whole of what a title does.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList GridTitleAccessible::actionNames() const
{
    // One action: the press.
    return {pressAction()};
}

void GridTitleAccessible::doAction(const QString &actionName)
{
    // Any other action name, or a title that is no longer valid, does nothing.
    if (actionName != pressAction() || !isValid())
        return;
    // The titles are push buttons; a header of another kind has nothing to press.
    if (auto *buttons = qobject_cast<TitleButtonHeader *>(titles());
        buttons && buttons->isEnabled())
        buttons->clickTitle(m_column);
}

QStringList GridTitleAccessible::keyBindingsForAction(const QString &) const
{
    // No keys are given for the press.
    return {};
}
