// The plain window's table contents: short texts made when the view asks, with no data behind them.
#pragma once

#include <QAbstractTableModel>

class PlainTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlainTableModel)

public:
    static constexpr int rows = 51;
    static constexpr int columns = 13;

    explicit PlainTableModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
};
