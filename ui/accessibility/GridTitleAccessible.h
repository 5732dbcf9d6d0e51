// What assistive technology sees of one column title of the hireling grid: a pressable header.
#pragma once

#include "accessibility/GridPartAccessible.h"

#include <QAccessible>

class QHeaderView;

// Named by the column's whole caption, however short the title shows it, and described by what
// the model gives screen readers for it (Qt::AccessibleDescriptionRole: the order a sorted column
// stands in, as its marker shows it). The press action clicks the title, which sorts as a click
// with the mouse does.
class GridTitleAccessible final : public GridPartAccessible, public QAccessibleActionInterface
{
public:
    Q_DISABLE_COPY_MOVE(GridTitleAccessible)

    GridTitleAccessible(QTableView *grid, int column);
    ~GridTitleAccessible() override;

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface
    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    [[nodiscard]] QHeaderView *titles() const;

    int m_column;
};
