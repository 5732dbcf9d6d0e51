// The yardstick of the start-up benchmark: a plain Qt window of the program's size and font that
// draws what any window like the program's must draw, with no data work behind it: a menu bar with
// two commands, a table of 13 titled columns and 51 short rows whose texts are made as they are
// drawn, and a few labels, some of them bold. It reports its first painted frame as the program's
// window does under bench_startup.
//   bench_plain_window [--steps] WIDTH HEIGHT FONT
// FONT is the program's window font as QFont::toString() writes it. With --steps, the font
// database and the first text are loaded, and marked, before the window is made, as the
// program's step-by-step run does it, so that the window's own step shows only its widgets.
#include "FirstFrameProbe.h"
#include "PlainTableModel.h"
#include "SampleText.h"
#include "StartupMarks.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableView>

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int exitCodeUsage = 2;
const char stepsOption[] = "--steps";

constexpr int firstColumnWidth = 110;
constexpr int otherColumnWidth = 38;
constexpr QRect tableGeometry(8, 0, 598, 201);
// Rows as high as a line of the font and a few pixels, as compact tables draw them, so that the
// table shows as many rows as the program's grid.
constexpr int rowPadding = 4;
// Captions in the window font, each with a bold value to its right, one a line below the table.
constexpr QPoint firstCaption(72, 244);
constexpr int valueOffset = 140;
constexpr int lineSpacing = 18;

int positiveSide(const char *text)
{
    bool ok = false;
    const int side = QByteArray(text).toInt(&ok);
    return ok && side > 0 ? side : 0;
}

void addTable(QWidget &parent)
{
    auto *table = new QTableView(&parent);
    table->setModel(new PlainTableModel(table));
    table->setGeometry(tableGeometry);
    table->verticalHeader()->hide();
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + rowPadding);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    for (int column = 0; column < PlainTableModel::columns; ++column)
        table->setColumnWidth(column, column == 0 ? firstColumnWidth : otherColumnWidth);
    table->setCurrentIndex(table->model()->index(0, 0));
    table->setFocus();
}

void addLabels(QWidget &parent, const QFont &font)
{
    const auto captions = std::to_array<std::pair<const char16_t *, const char16_t *>>({
        {u"Зарплата 1 д.", u"1 300"},
        {u"Страховка", u"2 500"},
        {u"Оборуд.", u"800"},
        {u"Симпатия", u"нет"},
        {u"Неприязнь", u"нет"},
        {u"Характер", u"спокойный"},
    });
    QFont bold = font;
    bold.setBold(true);
    QPoint at = firstCaption;
    for (const auto &[caption, value] : captions) {
        auto *captionLabel = new QLabel(QString::fromUtf16(caption), &parent);
        captionLabel->move(at);
        auto *valueLabel = new QLabel(QString::fromUtf16(value), &parent);
        valueLabel->setFont(bold);
        valueLabel->move(at + QPoint(valueOffset, 0));
        at.ry() += lineSpacing;
    }
}

void addMenu(QMainWindow &window)
{
    auto *menu = new QMenuBar(&window);
    menu->setNativeMenuBar(false);
    menu->addAction(u"О программе"_s);
    QObject::connect(menu->addAction(u"Выход"_s), &QAction::triggered, &window, &QWidget::close);
    window.setMenuBar(menu);
}

} // namespace

int main(int argc, char *argv[])
{
    StartupMarks::mark("main");
    QApplication application(argc, argv);
    StartupMarks::mark("application");
    const bool steps = argc > 1 && std::strcmp(argv[1], stepsOption) == 0;
    const int first = steps ? 2 : 1;
    constexpr int operands = 3;
    if (argc != first + operands) {
        std::fputs("usage: bench_plain_window [--steps] WIDTH HEIGHT FONT\n", stderr);
        return exitCodeUsage;
    }
    const int width = positiveSide(argv[first]);
    const int height = positiveSide(argv[first + 1]);
    QFont font;
    if (width == 0 || height == 0 || !font.fromString(QString::fromLocal8Bit(argv[first + 2]))) {
        std::fputs("usage: bench_plain_window [--steps] WIDTH HEIGHT FONT\n", stderr);
        return exitCodeUsage;
    }
    QApplication::setFont(font);
    if (steps) {
        // The first widget would load the font database and the font anyway; loaded here, each
        // shows its cost on its own, as in the program's step-by-step run.
        (void)QFontDatabase::hasFamily(font.family());
        StartupMarks::mark("font");
        SampleText::draw(font);
        StartupMarks::mark("text");
    }

    QMainWindow window;
    window.setWindowTitle(u"Наемники"_s);
    window.setFixedSize(width, height);
    addMenu(window);
    auto *clientArea = new QWidget(&window);
    window.setCentralWidget(clientArea);
    addTable(*clientArea);
    addLabels(*clientArea, font);
    if (steps)
        StartupMarks::mark("window");
    const FirstFrameProbe probe(window);
    window.show();
    StartupMarks::mark("shown");
    return QApplication::exec();
}
