// The plain window's table contents: short texts made when the view asks, with no data behind them.
#include "PlainTableModel.h"

#include <QString>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// A spread of small numbers, so that the rows do not repeat one another's glyphs only.
constexpr int numberStride = 7;
constexpr int numberRange = 100;

constexpr auto titles =
    std::to_array<const char16_t *>({u"Имя", u"сил", u"лвк", u"инт", u"мет", u"тех", u"взр", u"мед",
                                     u"лид", u"скр", u"опт", u"урв", u"1 д"});
static_assert(titles.size() == PlainTableModel::columns, "one title a column");

} // namespace

PlainTableModel::PlainTableModel(QObject *parent) : QAbstractTableModel(parent) {}

int PlainTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows;
}

int PlainTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant PlainTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (index.column() == 0)
        return u"Наемник %1"_s.arg(index.row() + 1);
    return QString::number((index.row() * numberStride + index.column()) % numberRange);
}

QVariant PlainTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf16(titles.at(std::size_t(section)));
}
