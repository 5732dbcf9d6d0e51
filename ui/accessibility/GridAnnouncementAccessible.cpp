// What assistive technology hears of a change in the hireling grid that no object of its own shows.
#include "accessibility/GridAnnouncementAccessible.h"

#include <utility>

GridAnnouncementAccessible::GridAnnouncementAccessible(QTableView *grid, QString text)
    : GridPartAccessible(grid), m_text(std::move(text))
{}

GridAnnouncementAccessible::~GridAnnouncementAccessible() = default;

bool GridAnnouncementAccessible::isValid() const
{
    // The announcement is valid only while the grid lives; its parent and window go with the grid.
    return grid() != nullptr;
}

QString GridAnnouncementAccessible::text(QAccessible::Text kind) const
{
    // Only the name carries the text, and even the name is empty once the grid is gone.
    return kind == QAccessible::Name && isValid() ? m_text : QString();
}

QRect GridAnnouncementAccessible::rect() const
{
    return {};
}

QAccessible::Role GridAnnouncementAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State GridAnnouncementAccessible::state() const
{
    QAccessible::State announcementState;
    announcementState.readOnly = true;
    // An announcement outlived by its grid is marked invalid and has nothing left to read.
    if (!isValid())
        announcementState.invalid = true;
    return announcementState;
}
