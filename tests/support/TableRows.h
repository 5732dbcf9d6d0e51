// What a hireling table holds in its present order, row by row: names and load numbers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class HirelingTable;

namespace TableRows {

// The name in `row`, as the grid shows it.
[[nodiscard]] QString nameOf(const HirelingTable &table, int row);
// The names from the top row down.
[[nodiscard]] QStringList namesInOrder(const HirelingTable &table);
// The load numbers from the top row down.
[[nodiscard]] QList<int> loadOrder(const HirelingTable &table);
// The same order turned round, as a descending sort gives the ascending one.
[[nodiscard]] QList<int> reversed(QList<int> order);

} // namespace TableRows
