// What a hireling table holds in its present order, row by row: names and load numbers.
#include "TableRows.h"

#include "HirelingFields.h"
#include "HirelingTable.h"

#include <algorithm>

namespace TableRows {

QString nameOf(const HirelingTable &table, int row)
{
    return table.value(row, MDName).displayText(FieldKind::String);
}

QStringList namesInOrder(const HirelingTable &table)
{
    QStringList names;
    for (int row = 0; row < table.recordCount(); ++row)
        names << nameOf(table, row);
    return names;
}

QList<int> loadOrder(const HirelingTable &table)
{
    QList<int> order;
    for (int row = 0; row < table.recordCount(); ++row)
        order.append(table.loadNumber(row));
    return order;
}

QList<int> reversed(QList<int> order)
{
    std::reverse(order.begin(), order.end());
    return order;
}

} // namespace TableRows
