// Tests of the grid's title-button header: press, tracking, release, markers and captions.
#include "AppFonts.h"
#include "tabula/HirelingGridModel.h"
#include "tabula/TitleButtonHeader.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <array>
#include <utility>

using SortMarker = TitleButtonHeader::SortMarker;

namespace {

using enum HirelingGridModel::GridColumn;

// One width per grid column, in column order: the first cell is 110 pixels and every later one 38.
// The constructor adds TitleButtonHeader::gridLineWidth to each entry to get the section size, so
// TitleGeometry::cell comes out exactly this wide.
constexpr std::array<int, GridColumnCount> cellWidths = {110, 38, 38, 38, 38, 38, 38,
                                                         38,  38, 38, 38, 38, 38};
// The view's x inside the window. The line edit also sits this far below the grid. pointAt uses
// the negated value to put the pointer left of the grid.
constexpr int gridLeft = 8;
constexpr int gridWidth = 598;
constexpr int gridHeight = 201;
constexpr int windowWidth = 612;
constexpr int windowHeight = 420;
// Fifteen rows overflow the 201-pixel view, which scrollEndsThePress needs: it checks that the
// vertical bar's maximum is above zero before it relies on scrolling.
constexpr int rowCount = 15;
constexpr int lineEditHeight = 24;
// Narrow enough that the thirteen sections no longer fit, so scrollEndsThePress gets a horizontal
// scroll bar.
constexpr int narrowGridWidth = 300;
// The raised or sunken edge inside each title cell.
constexpr int edgeWidth = 1;
// Space the two side edges and the grid line take from a section's width.
constexpr int sectionFrame = 2 * edgeWidth + TitleButtonHeader::gridLineWidth;
// Gap between the marker's right side and the inner right edge. markerNeedsRoom adds it to
// markerWidth to get the least inner width that still shows a marker.
constexpr int markerRightMargin = 3;
// Room kept between the caption and the marker. With a marker, the caption's room is the inner
// width minus markerWidth minus this gap.
constexpr int markerCaptionGap = 6;
// Left indent of a caption when no marker is shown. Without a marker, the caption's room is the
// inner width minus this indent.
constexpr int captionIndent = 1;
// The dark and light marker colours. expectedMarkerPixel maps the 'd' and 'w' characters of the
// bitmap rows onto them.
constexpr QRgb markerGrey = qRgb(128, 128, 128);
constexpr QRgb markerWhite = qRgb(255, 255, 255);
// Device pixel ratio used by markerStaysSharpAtDoubleDensity. Each marker pixel must then cover a
// 2 × 2 block.
constexpr int highDensity = 2;
// A pressed title shows its caption and marker this far right and down.
constexpr QPoint pressedShift{1, 1};

// The marker bitmaps as the user sees them: 'd' dark grey, 'w' white, '.' the title's face.
using MarkerRows = std::array<const char *, TitleButtonHeader::markerHeight>;
// Bitmap for SortMarker::Down, a downward triangle: the top and left slope are dark and the right
// slope light. markerMismatch reads rows[y][x] for x < markerWidth, so each string needs at least
// markerWidth characters.
constexpr MarkerRows downRows = {
    "..........", //
    ".dddddddd.", //
    ".d......w.", //
    "..d....w..", //
    "..d....w..", //
    "...d..w...", //
    "...d..w...", //
    "....dw....", //
    "..........", //
};
// Bitmap for SortMarker::Up, the mirror image of downRows: the left slope is dark and the right
// slope and the base are light.
constexpr MarkerRows upRows = {
    "..........", //
    "....dw....", //
    "...d..w...", //
    "...d..w...", //
    "..d....w..", //
    "..d....w..", //
    ".d......w.", //
    ".wwwwwwww.", //
    "..........", //
};

// Captions in column order, one per column. The GridWindow constructor sets them as the model's
// horizontal header labels.
QStringList gridTitles()
{
    // The first caption is also the one captionIsShortenedToItsRoom measures when it works out its
    // section widths.
    return {u"Наемник"_qs, u"здр"_qs, u"пдв"_qs, u"лов"_qs, u"сил"_qs, u"лдр"_qs, u"мдр"_qs,
            u"мдк"_qs,     u"взр"_qs, u"мех"_qs, u"мед"_qs, u"урв"_qs, u"1 д"_qs};
}

// A window holding the hireling grid with its title buttons, and a line edit that has the focus.
struct GridWindow
{
    // Parent of the view and the line edit, so both are deleted with it. The pointers below are
    // not owners.
    QWidget window;
    // The view reads this model, and each test changes header data through it.
    QStandardItemModel model{rowCount, GridColumnCount};
    QLineEdit *other = nullptr;
    QTableView *view = nullptr;
    TitleButtonHeader *header = nullptr;

    // The header is installed before the model is set, so it picks up the model's columns through
    // the view. The sections are resized only after setModel, because they exist only once the
    // model has columns.
    GridWindow()
    {
        window.resize(windowWidth, windowHeight);
        model.setHorizontalHeaderLabels(gridTitles());
        for (int row = 0; row < rowCount; ++row) {
            for (int column = 0; column < GridColumnCount; ++column)
                model.setItem(row, column, new QStandardItem(QString::number(row * column)));
        }
        view = new QTableView(&window);
        header = new TitleButtonHeader(view);
        view->setHorizontalHeader(header);
        view->setModel(&model);
        // With the vertical header hidden, the name column starts at the grid's left edge. The
        // LeftOfGrid place relies on that.
        view->verticalHeader()->hide();
        // Whole rows are selected. clickReportsItsColumn and pressFocusesGridAndKeepsCurrentRow
        // check that a title press leaves the selection as it was.
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setGeometry(gridLeft, 0, gridWidth, gridHeight);
        for (int column = 0; column < GridColumnCount; ++column)
            header->resizeSection(column, cellWidths[column] + TitleButtonHeader::gridLineWidth);
        // A second focusable widget. pressFocusesGridAndKeepsCurrentRow gives it the focus first,
        // then checks that a title press takes the focus to the view.
        other = new QLineEdit(&window);
        other->setGeometry(gridLeft, gridHeight + gridLeft, gridWidth, lineEditHeight);
        window.show();
    }

    // The header's viewport is where its mouse events arrive and where it paints. Tests send
    // events to it and grab it.
    [[nodiscard]] QWidget *titles() const { return header->viewport(); }
    // sectionViewportPosition follows horizontal scrolling, so the point stays on the column after
    // a scroll. For example, an unscrolled first section of 110 + line width has its centre at
    // half that width.
    [[nodiscard]] QPoint titleCentre(int column) const
    {
        return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                header->height() / 2};
    }
    // Every image is converted to RGB32, so two grabs compare equal only when their pixels match,
    // whatever the backing store's format.
    [[nodiscard]] QImage grab() const
    {
        return titles()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// Where the parts of one title are, worked out from its section as the user sees them.
struct TitleGeometry
{
    // The section's rectangle minus the grid line along its right and bottom sides. The raised or
    // sunken edge is drawn on its border.
    QRect cell;
    // The cell shrunk by edgeWidth on all four sides. The caption and the marker are placed inside
    // it.
    QRect inner;

    TitleGeometry(const TitleButtonHeader &header, int column)
        : cell(header.sectionViewportPosition(column), 0,
               header.sectionSize(column) - TitleButtonHeader::gridLineWidth,
               header.height() - TitleButtonHeader::gridLineWidth),
          inner(cell.adjusted(edgeWidth, edgeWidth, -edgeWidth, -edgeWidth))
    {}
    // The marker is right-aligned, markerRightMargin short of the inner right side, and vertically
    // centred, rounding down an odd remainder. inner.left() + inner.width() is one past the right
    // edge. For an inner width of markerWidth + 3, the marker starts at inner.left().
    [[nodiscard]] QPoint markerTopLeft() const
    {
        return {inner.left() + inner.width() - markerRightMargin - TitleButtonHeader::markerWidth,
                inner.top() + (inner.height() - TitleButtonHeader::markerHeight) / 2};
    }
    [[nodiscard]] QRect markerRect() const
    {
        return {markerTopLeft(),
                QSize(TitleButtonHeader::markerWidth, TitleButtonHeader::markerHeight)};
    }
};

// Any character other than 'd' or 'w' stands for the title's face colour.
QRgb expectedMarkerPixel(char pixel, QRgb face)
{
    if (pixel == 'd')
        return markerGrey;
    return pixel == 'w' ? markerWhite : face;
}

// Compares the marker at topLeft, each marker pixel a scale × scale block of image pixels;
// returns the first difference, or an empty text when there is none.
QString markerMismatch(const QImage &image, QPoint topLeft, const MarkerRows &rows, QRgb face,
                       int scale = 1)
{
    // The loops run over image pixels. Dividing by scale maps each one back to its marker pixel,
    // so at scale 2 the rows and columns 0 and 1 read the same bitmap character.
    for (int y = 0; y < TitleButtonHeader::markerHeight * scale; ++y) {
        for (int x = 0; x < TitleButtonHeader::markerWidth * scale; ++x) {
            const QRgb expected = expectedMarkerPixel(rows[y / scale][x / scale], face);
            // topLeft is in logical pixels, so it is scaled into image pixels before the offset is
            // added.
            const QPoint at = topLeft * scale + QPoint(x, y);
            // The alpha byte is forced to opaque on both sides, so only the colour channels decide
            // the match.
            const QRgb actual = image.pixel(at) | 0xff000000U;
            if (actual != (expected | 0xff000000U)) {
                return u"pixel (%1, %2) is %3, expected %4"_qs.arg(at.x()).arg(at.y()).arg(
                    QColor(actual).name(), QColor(expected).name());
            }
        }
    }
    // An empty string means every pixel matched. Callers test it with isEmpty or compare it to
    // QString().
    return {};
}

// The bounds are inclusive because QRect::right() and bottom() name the last pixel. An empty
// region has no pixels to check and counts as plain.
bool regionIsPlain(const QImage &image, const QRect &region, QRgb colour)
{
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if ((image.pixel(x, y) | 0xff000000U) != (colour | 0xff000000U))
                return false;
        }
    }
    return true;
}

// The title face is expected in the palette's Button colour. The marker tests treat any other
// colour in the marker area as a drawn marker.
QRgb faceColour(const TitleButtonHeader &header)
{
    return header.palette().color(QPalette::Button).rgb();
}

// A title is drawn pressed when its top edge shows the shadow colour instead of the light one.
bool drawnPressed(const GridWindow &grid, int column)
{
    // Each call takes a fresh grab, so it reflects whatever the header last painted.
    const TitleGeometry title(*grid.header, column);
    // Samples the middle of the cell's top row, where the raised look shows Light and the pressed
    // look shows Dark.
    const QRgb top = grid.grab().pixel(title.cell.center().x(), title.cell.top());
    return top == grid.header->palette().color(QPalette::Dark).rgb();
}

// Counts the paint events of one widget, to see that a change of look is put on screen.
class PaintCounter final : public QObject
{
public:
    // Parented to the watched widget, so it is deleted with it unless it goes out of scope first.
    explicit PaintCounter(QWidget *watched) : QObject(watched)
    {
        watched->installEventFilter(this);
    }
    [[nodiscard]] int paints() const { return m_paints; }

protected:
    // The event is counted and then passed on through the base class, so the widget still paints.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_paints = 0;
};

// Places the pointer can be moved to or released at while a title is held.
enum class Place
{
    HeldTitle,
    OtherTitle,
    GridRows,
    AboveGrid,
    LeftOfGrid
};

// Returns a point in the header viewport's coordinates. Several places lie outside the viewport,
// which mouse moves and releases during a press still reach.
QPoint pointAt(const GridWindow &grid, Place place, int heldColumn)
{
    const QPoint held = grid.titleCentre(heldColumn);
    switch (place) {
    case Place::HeldTitle:
        return held;
    case Place::OtherTitle:
        // The next column's centre, so the held column must not be the last one.
        return grid.titleCentre(heldColumn + 1);
    case Place::GridRows:
        // One header height below the title's centre, which lands in the table's rows under the
        // header.
        return held + QPoint(0, grid.header->height());
    case Place::AboveGrid:
        // As far above the header's top as the header is tall, so outside the view altogether.
        return {held.x(), -grid.header->height()};
    case Place::LeftOfGrid:
        // Left of the viewport's own origin at the held title's height. With the vertical header
        // hidden, that is left of the grid.
        return {-gridLeft, held.y()};
    }
    // Reached only for a value that is none of the listed places. The held title is then used.
    return held;
}

// One mouse move during a press, paired with whether the held title must look pressed right after
// it.
struct Step
{
    Place place;
    bool pressedThere;
};

} // namespace

// These let the data functions store Place values and step lists in QTest data columns, which are
// retrieved again with QFETCH.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(QList<Step>)

class tst_TitleButtonHeader final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void clickReportsItsColumn_data();
    void clickReportsItsColumn();
    void pressTracksThePointer_data();
    void pressTracksThePointer();
    void scrollEndsThePress_data();
    void scrollEndsThePress();
    void doubleClickClicksOnce_data();
    void doubleClickClicksOnce();
    void rightClickDoesNothing();
    void pressFocusesGridAndKeepsCurrentRow();
    void pressedTitleIsSunkenWithCaptionMoved();

    void toldMarkersAreDrawnAndReported();
    void markerIsPaintedAtTheTitlesRightEnd_data();
    void markerIsPaintedAtTheTitlesRightEnd();
    void markerNeedsRoom_data();
    void markerNeedsRoom();
    void markerStaysSharpAtDoubleDensity();
    void captionIsShortenedToItsRoom_data();
    void captionIsShortenedToItsRoom();
};

void tst_TitleButtonHeader::initTestCase()
{
    // Registers Place with the meta-type system. initTestCase runs before any data function.
    qRegisterMetaType<Place>();
}

void tst_TitleButtonHeader::clickReportsItsColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("name") << int(NameColumn);
    QTest::newRow("strength") << int(StrengthColumn);
    QTest::newRow("daily wage, the last") << int(WageColumn);
}

// A press alone emits nothing. The release over the same title emits titleBtnClick once, with that
// column. The header emits no QHeaderView::sectionClicked for it, the title is back to raised, and
// nothing becomes selected.
void tst_TitleButtonHeader::clickReportsItsColumn()
{
    QFETCH(int, column);
    GridWindow grid;
    QSignalSpy clicks(grid.header, &TitleButtonHeader::titleBtnClick);
    QSignalSpy qtSections(grid.header, &QHeaderView::sectionClicked);

    QTest::mousePress(grid.titles(), Qt::LeftButton, {}, grid.titleCentre(column));
    QVERIFY(clicks.isEmpty());
    QTest::mouseRelease(grid.titles(), Qt::LeftButton, {}, grid.titleCentre(column));

    QCOMPARE(clicks.size(), 1);
    // The first argument of the first emission, which is the column.
    QCOMPARE(clicks.front().front().toInt(), column);
    QVERIFY(qtSections.isEmpty());
    QVERIFY(!drawnPressed(grid, column));
    QVERIFY(grid.view->selectionModel()->selectedIndexes().isEmpty());
}

void tst_TitleButtonHeader::pressTracksThePointer_data()
{
    QTest::addColumn<QList<Step>>("moves");
    QTest::addColumn<Place>("releaseAt");
    QTest::addColumn<int>("expectedClicks");

    // A press released anywhere but the held title gives no click, and moving away shows the title
    // raised.
    QTest::newRow("released on another title")
        << QList<Step>{{Place::OtherTitle, false}} << Place::OtherTitle << 0;
    QTest::newRow("released in the rows below")
        << QList<Step>{{Place::GridRows, false}} << Place::GridRows << 0;
    QTest::newRow("released outside the grid")
        << QList<Step>{{Place::AboveGrid, false}} << Place::AboveGrid << 0;
    // Leaves the title towards each place and comes back after each, expecting it sunken again
    // each time. A release on the held title still counts as one click.
    QTest::newRow("away and back each way")
        << QList<Step>{{Place::OtherTitle, false}, {Place::HeldTitle, true},
                       {Place::GridRows, false},   {Place::HeldTitle, true},
                       {Place::AboveGrid, false},  {Place::HeldTitle, true},
                       {Place::LeftOfGrid, false}, {Place::HeldTitle, true}}
        << Place::HeldTitle << 1;
    // Coming back restores the sunken look, but leaving again before the release still cancels the
    // click.
    QTest::newRow("back, then away again before release") << QList<Step>{{Place::OtherTitle, false},
                                                                         {Place::HeldTitle, true},
                                                                         {Place::OtherTitle, false}}
                                                          << Place::OtherTitle << 0;
}

void tst_TitleButtonHeader::pressTracksThePointer()
{
    QFETCH(QList<Step>, moves);
    QFETCH(Place, releaseAt);
    QFETCH(int, expectedClicks);
    // The name column sits at the grid's left edge, so a pointer left of it is outside the grid.
    const int held = NameColumn;
    GridWindow grid;
    // The window must be exposed before counting, because an unexposed widget may receive no paint
    // events and the QTRY checks below would time out.
    QVERIFY(QTest::qWaitForWindowExposed(&grid.window));
    const PaintCounter counter(grid.titles());
    QSignalSpy clicks(grid.header, &TitleButtonHeader::titleBtnClick);

    QTest::mousePress(grid.titles(), Qt::LeftButton, {}, pointAt(grid, Place::HeldTitle, held));
    // The press alone already shows the title sunken, before any move.
    QVERIFY(drawnPressed(grid, held));
    for (const Step &step : moves) {
        // Every step changes the look, so each must reach the screen before the next check grabs.
        const int paintsBefore = counter.paints();
        QTest::mouseMove(grid.titles(), pointAt(grid, step.place, held));
        // QTRY_VERIFY keeps running the event loop until the paint arrives or the macro's timeout
        // ends.
        QTRY_VERIFY(counter.paints() > paintsBefore);
        QCOMPARE(drawnPressed(grid, held), step.pressedThere);
    }
    QTest::mouseRelease(grid.titles(), Qt::LeftButton, {}, pointAt(grid, releaseAt, held));

    QCOMPARE(clicks.size(), expectedClicks);
    if (expectedClicks > 0)
        QCOMPARE(clicks.front().front().toInt(), held);
    // The release always leaves the title raised, whether or not it counted as a click.
    QVERIFY(!drawnPressed(grid, held));
}

void tst_TitleButtonHeader::scrollEndsThePress_data()
{
    QTest::addColumn<Qt::Orientation>("direction");
    QTest::newRow("rows scrolled") << Qt::Vertical;
    QTest::newRow("columns scrolled") << Qt::Horizontal;
}

void tst_TitleButtonHeader::scrollEndsThePress()
{
    QFETCH(Qt::Orientation, direction);
    GridWindow grid;
    // At 300 pixels wide the columns overflow the view, and the 15 rows overflow its height, so
    // each direction has a scroll bar.
    grid.view->resize(narrowGridWidth, gridHeight);
    QScrollBar *bar = direction == Qt::Vertical ? grid.view->verticalScrollBar()
                                                : grid.view->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QSignalSpy clicks(grid.header, &TitleButtonHeader::titleBtnClick);
    const QPoint title = grid.titleCentre(NameColumn);

    QTest::mousePress(grid.titles(), Qt::LeftButton, {}, title);
    // Changing the bar's value while the button is held ends the press at once.
    bar->setValue(bar->maximum());
    // Scrolled back, the held title is under the pointer again, but the press is over.
    bar->setValue(0);
    // Back at value 0 the title is at its old place again, yet it stays raised.
    QVERIFY(!drawnPressed(grid, NameColumn));
    // Unlike in pressTracksThePointer, moving over the held title after a scroll does not bring
    // the sunken look back.
    QTest::mouseMove(grid.titles(), title + QPoint(1, 0));
    QVERIFY(!drawnPressed(grid, NameColumn));
    QTest::mouseRelease(grid.titles(), Qt::LeftButton, {}, title);
    QVERIFY(clicks.isEmpty());

    // The next press starts afresh.
    QTest::mouseClick(grid.titles(), Qt::LeftButton, {}, title);
    QCOMPARE(clicks.size(), 1);
}

void tst_TitleButtonHeader::doubleClickClicksOnce_data()
{
    QTest::addColumn<bool>("secondPressDelivered");
    // The two rows send different sequences: either click then double-click, or click, an extra
    // press, then the double-click.
    QTest::newRow("second press comes as the double-click only") << false;
    QTest::newRow("second press comes before the double-click") << true;
}

void tst_TitleButtonHeader::doubleClickClicksOnce()
{
    QFETCH(bool, secondPressDelivered);
    GridWindow grid;
    QSignalSpy clicks(grid.header, &TitleButtonHeader::titleBtnClick);
    const QPoint title = grid.titleCentre(LevelColumn);

    QTest::mouseClick(grid.titles(), Qt::LeftButton, {}, title);
    if (secondPressDelivered)
        QTest::mousePress(grid.titles(), Qt::LeftButton, {}, title);
    QTest::mouseDClick(grid.titles(), Qt::LeftButton, {}, title);
    // A double-click event neither shows the title sunken nor starts a second click. The single
    // click counted below comes from the first mouseClick.
    QVERIFY(!drawnPressed(grid, LevelColumn));
    QTest::mouseRelease(grid.titles(), Qt::LeftButton, {}, title);

    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.front().front().toInt(), int(LevelColumn));
}

void tst_TitleButtonHeader::rightClickDoesNothing()
{
    GridWindow grid;
    // A current index is set so the test can check that right-button events leave it where it was.
    const QModelIndex current = grid.model.index(1, HealthColumn);
    grid.view->setCurrentIndex(current);
    QSignalSpy clicks(grid.header, &TitleButtonHeader::titleBtnClick);
    const QPoint title = grid.titleCentre(HealthColumn);

    // Only the left button presses a title. A right press shows nothing and later emits nothing.
    QTest::mousePress(grid.titles(), Qt::RightButton, {}, title);
    QVERIFY(!drawnPressed(grid, HealthColumn));
    QTest::mouseRelease(grid.titles(), Qt::RightButton, {}, title);
    QTest::mouseDClick(grid.titles(), Qt::RightButton, {}, title);
    QTest::mouseRelease(grid.titles(), Qt::RightButton, {}, title);

    QVERIFY(clicks.isEmpty());
    QCOMPARE(grid.view->currentIndex(), current);
}

void tst_TitleButtonHeader::pressFocusesGridAndKeepsCurrentRow()
{
    GridWindow grid;
    // The line edit must hold the focus first, so the check below proves the press moved it.
    grid.other->setFocus();
    QCOMPARE(grid.window.focusWidget(), grid.other);
    const QModelIndex current = grid.model.index(2, MedicalColumn);
    grid.view->setCurrentIndex(current);
    const QModelIndexList selected = grid.view->selectionModel()->selectedIndexes();

    // Only a press is sent. The focus moves, and the current index and selection are checked,
    // before any release.
    QTest::mousePress(grid.titles(), Qt::LeftButton, {}, grid.titleCentre(StrengthColumn));

    QCOMPARE(grid.window.focusWidget(), grid.view);
    QCOMPARE(grid.view->currentIndex(), current);
    QCOMPARE(grid.view->selectionModel()->selectedIndexes(), selected);

    QTest::mouseRelease(grid.titles(), Qt::LeftButton, {}, grid.titleCentre(StrengthColumn));
    // The release, which emits the click, also leaves the current index and the selection
    // untouched.
    QCOMPARE(grid.view->currentIndex(), current);
    QCOMPARE(grid.view->selectionModel()->selectedIndexes(), selected);
}

void tst_TitleButtonHeader::pressedTitleIsSunkenWithCaptionMoved()
{
    GridWindow grid;
    const TitleGeometry title(*grid.header, NameColumn);
    const QPalette &colours = grid.header->palette();
    // Captured before the press. The last check compares a fresh grab after the release with it.
    const QImage raised = grid.grab();

    QTest::mousePress(grid.titles(), Qt::LeftButton, {}, grid.titleCentre(NameColumn));
    // Grabbed while the left button is still down on the title.
    const QImage pressed = grid.grab();
    QTest::mouseRelease(grid.titles(), Qt::LeftButton, {}, grid.titleCentre(NameColumn));

    const QPoint topEdge(title.cell.center().x(), title.cell.top());
    const QPoint leftEdge(title.cell.left(), title.cell.center().y());
    const QPoint bottomEdge(title.cell.center().x(), title.cell.bottom());
    const QPoint rightEdge(title.cell.right(), title.cell.center().y());
    const QRgb light = colours.color(QPalette::Light).rgb();
    const QRgb dark = colours.color(QPalette::Dark).rgb();
    // If the two colours were equal, the swapped-edge checks below could not tell raised from
    // pressed.
    QVERIFY(light != dark);
    // Raised shows Light at the top and left and Dark at the bottom and right. Pressed shows the
    // reverse.
    for (const QPoint &edge : {topEdge, leftEdge})
        QCOMPARE(QColor(raised.pixel(edge)), QColor(light));
    for (const QPoint &edge : {bottomEdge, rightEdge})
        QCOMPARE(QColor(raised.pixel(edge)), QColor(dark));
    for (const QPoint &edge : {topEdge, leftEdge})
        QCOMPARE(QColor(pressed.pixel(edge)), QColor(dark));
    for (const QPoint &edge : {bottomEdge, rightEdge})
        QCOMPARE(QColor(pressed.pixel(edge)), QColor(light));

    // Inside the edge the pressed title is the raised one moved by a pixel right and down.
    const QRect inside = title.inner.adjusted(0, 0, -1, -1);
    QCOMPARE(pressed.copy(inside.translated(pressedShift)), raised.copy(inside));
    // The raised inside must carry some caption pixels. A plain face would match itself after any
    // shift and prove nothing.
    QVERIFY(!regionIsPlain(raised, inside, faceColour(*grid.header)));
    // After the release, the title paints exactly as it did before the press.
    QCOMPARE(grid.grab(), raised);
}

void tst_TitleButtonHeader::toldMarkersAreDrawnAndReported()
{
    GridWindow grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid.window));
    const PaintCounter counter(grid.titles());
    QSignalSpy changed(grid.header, &TitleButtonHeader::sortMarkerChanged);
    const QRgb face = faceColour(*grid.header);
    // Each of these helpers grabs anew, so it sees the latest painting.
    const auto plain = [&grid, face](int column) {
        return regionIsPlain(grid.grab(), TitleGeometry(*grid.header, column).markerRect(), face);
    };
    const auto shows = [&grid, face](int column, const MarkerRows &rows) {
        return markerMismatch(grid.grab(), TitleGeometry(*grid.header, column).markerTopLeft(),
                              rows, face);
    };
    const auto toldLast = [&changed](int column, SortMarker marker) {
        // sortMarkerChanged carries the column and then the marker. The last emission is compared
        // as a whole argument list.
        return changed.last() == QList<QVariant>{column, QVariant::fromValue(marker)};
    };

    // Until told, no title carries a marker.
    for (int column = 0; column < GridColumnCount; ++column) {
        QCOMPARE(grid.header->sortMarker(column), SortMarker::None);
        QVERIFY2(plain(column), qPrintable(u"column %1 carries a marker"_qs.arg(column)));
    }

    int paintsBefore = counter.paints();
    grid.header->setSortMarker(HealthColumn, SortMarker::Up);
    QCOMPARE(grid.header->sortMarker(HealthColumn), SortMarker::Up);
    QCOMPARE(changed.size(), 1);
    QVERIFY(toldLast(HealthColumn, SortMarker::Up));
    // The title is drawn anew by itself: nobody has to ask for it.
    QTRY_VERIFY(counter.paints() > paintsBefore);
    QCOMPARE(shows(HealthColumn, upRows), QString());

    // Telling the same marker again changes nothing and reports nothing.
    grid.header->setSortMarker(HealthColumn, SortMarker::Up);
    QCOMPARE(changed.size(), 1);

    // The marker moves to another title, and the title it left is plain again.
    paintsBefore = counter.paints();
    // Clearing the old title and marking the new one is two changes, each emitted, so the count
    // goes from 1 to 3.
    grid.header->setSortMarker(HealthColumn, SortMarker::None);
    grid.header->setSortMarker(NameColumn, SortMarker::Down);
    QCOMPARE(changed.size(), 3);
    QVERIFY(toldLast(NameColumn, SortMarker::Down));
    QTRY_VERIFY(counter.paints() > paintsBefore);
    QVERIFY(plain(HealthColumn));
    QCOMPARE(shows(NameColumn, downRows), QString());

    // A column the header does not have carries no marker and reports none.
    grid.header->setSortMarker(-1, SortMarker::Up);
    QCOMPARE(changed.size(), 3);
    QCOMPARE(grid.header->sortMarker(GridColumnCount), SortMarker::None);
}

void tst_TitleButtonHeader::markerIsPaintedAtTheTitlesRightEnd_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<SortMarker>("marker");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("names ascending") << int(NameColumn) << SortMarker::Down << false;
    QTest::newRow("names descending") << int(NameColumn) << SortMarker::Up << false;
    QTest::newRow("strength ascending") << int(StrengthColumn) << SortMarker::Down << false;
    QTest::newRow("health descending") << int(HealthColumn) << SortMarker::Up << false;
    // Pressed rows include the last column and check that the marker moves with the sunken
    // caption.
    QTest::newRow("wage descending, pressed") << int(WageColumn) << SortMarker::Up << true;
    QTest::newRow("level ascending, pressed") << int(LevelColumn) << SortMarker::Down << true;
}

void tst_TitleButtonHeader::markerIsPaintedAtTheTitlesRightEnd()
{
    QFETCH(int, column);
    QFETCH(SortMarker, marker);
    QFETCH(bool, pressed);
    GridWindow grid;
    grid.header->setSortMarker(column, marker);
    if (pressed)
        QTest::mousePress(grid.titles(), Qt::LeftButton, {}, grid.titleCentre(column));
    const QImage image = grid.grab();
    const QRgb face = faceColour(*grid.header);

    // A held title draws its marker shifted by pressedShift, like its caption.
    const QPoint shift = pressed ? pressedShift : QPoint();
    const TitleGeometry title(*grid.header, column);
    const QString mismatch = markerMismatch(image, title.markerTopLeft() + shift,
                                            marker == SortMarker::Down ? downRows : upRows, face);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Every other title's marker area must stay plain face, so a marker is drawn only where it was
    // set.
    for (int other = 0; other < GridColumnCount; ++other) {
        if (other != column)
            QVERIFY2(regionIsPlain(image, TitleGeometry(*grid.header, other).markerRect(), face),
                     qPrintable(u"column %1 carries a marker"_qs.arg(other)));
    }
}

void tst_TitleButtonHeader::markerNeedsRoom_data()
{
    QTest::addColumn<int>("innerWidth");
    QTest::addColumn<bool>("shown");
    // The least inner width that shows the marker. At exactly this width, markerTopLeft().x()
    // equals inner.left(). One pixel less would put the marker's left side over the edge.
    const int needed = TitleButtonHeader::markerWidth + markerRightMargin;
    QTest::newRow("one pixel short") << needed - 1 << false;
    QTest::newRow("just enough") << needed << true;
    // Half the marker's width gives a marker position well left of the inner area. The title must
    // then show only face.
    QTest::newRow("far too narrow") << TitleButtonHeader::markerWidth / 2 << false;
}

void tst_TitleButtonHeader::markerNeedsRoom()
{
    QFETCH(int, innerWidth);
    QFETCH(bool, shown);
    GridWindow grid;
    // The caption is emptied so the inner area holds either the marker or plain face, and nothing
    // else.
    grid.model.setHeaderData(StrengthColumn, Qt::Horizontal, QString());
    // The section is sized so that the inner area is exactly innerWidth wide. The QCOMPARE below
    // confirms this against TitleGeometry.
    grid.header->resizeSection(StrengthColumn, innerWidth + sectionFrame);
    grid.header->setSortMarker(StrengthColumn, SortMarker::Down);
    const QImage image = grid.grab();
    const TitleGeometry title(*grid.header, StrengthColumn);
    QCOMPARE(title.inner.width(), innerWidth);

    if (shown) {
        const QString mismatch =
            markerMismatch(image, title.markerTopLeft(), downRows, faceColour(*grid.header));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    } else {
        // When the marker is hidden, the whole inner area must be face, not just the marker
        // rectangle.
        QVERIFY(regionIsPlain(image, title.inner, faceColour(*grid.header)));
    }
}

void tst_TitleButtonHeader::markerStaysSharpAtDoubleDensity()
{
    GridWindow grid;
    grid.header->setSortMarker(HealthColumn, SortMarker::Up);
    grid.header->setSortMarker(NameColumn, SortMarker::Down);
    // With device pixel ratio 2, the pixmap has twice the pixels of the viewport, and rendering
    // uses logical coordinates.
    QPixmap pixmap(grid.titles()->size() * highDensity);
    pixmap.setDevicePixelRatio(highDensity);
    // Black stands out from the face colour, so any area the header leaves unpainted shows up as a
    // mismatch.
    pixmap.fill(Qt::black);
    grid.titles()->render(&pixmap);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = faceColour(*grid.header);

    // Every marker pixel becomes a solid block of device pixels: no blended colours anywhere.
    for (const auto &[column, rows] :
         {std::pair{int(HealthColumn), upRows}, std::pair{int(NameColumn), downRows}}) {
        // markerMismatch scales the logical marker position by two and checks each bitmap pixel as
        // a 2 × 2 block. A blended colour at any block fails.
        const QString mismatch = markerMismatch(
            image, TitleGeometry(*grid.header, column).markerTopLeft(), rows, face, highDensity);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
}

void tst_TitleButtonHeader::captionIsShortenedToItsRoom_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("sectionSize");
    QTest::addColumn<SortMarker>("marker");
    QTest::addColumn<bool>("shortened");

    // The widths are measured with this font. The test body then measures with the header's own
    // font, so rows shift if the two differ.
    const QFontMetrics metrics(AppFonts::sansSerif(11));
    const QString name = u"Наемник"_qs;
    const QString longName = u"Наемник из долины"_qs;
    // Caption width + indent + frame. Here the caption's room is exactly its advance, so it fits
    // without shortening, and one pixel less does not.
    const int nameFits = metrics.horizontalAdvance(name) + captionIndent + sectionFrame;
    // Caption width + frame + marker + gap. With a marker, the room is again exactly the caption's
    // advance.
    const int nameFitsWithMarker = metrics.horizontalAdvance(name) + sectionFrame +
                                   TitleButtonHeader::markerWidth + markerCaptionGap;
    // A skill column's default section size, from the constructor. The row checks that its short
    // caption still fits beside a marker at that size.
    const int skillSection = cellWidths[StrengthColumn] + TitleButtonHeader::gridLineWidth;

    QTest::newRow("grid title") << name << nameFits << SortMarker::None << false;
    QTest::newRow("grid title, a pixel short") << name << nameFits - 1 << SortMarker::None << true;
    // At the size that just fits without a marker, a marker takes markerWidth + gap - indent from
    // the room, so the caption must shorten.
    QTest::newRow("marker takes the room") << name << nameFits << SortMarker::Up << true;
    QTest::newRow("room left beside the marker")
        << name << nameFitsWithMarker << SortMarker::Down << false;
    QTest::newRow("a pixel short beside the marker")
        << name << nameFitsWithMarker - 1 << SortMarker::Down << true;
    QTest::newRow("skill title beside its marker")
        << u"сил"_qs << skillSection << SortMarker::Up << false;
    QTest::newRow("long caption") << longName << nameFits << SortMarker::None << true;
    QTest::newRow("long caption beside a marker")
        << longName << nameFits << SortMarker::Down << true;
}

void tst_TitleButtonHeader::captionIsShortenedToItsRoom()
{
    QFETCH(QString, caption);
    QFETCH(int, sectionSize);
    QFETCH(SortMarker, marker);
    QFETCH(bool, shortened);
    GridWindow grid;
    grid.model.setHeaderData(NameColumn, Qt::Horizontal, caption);
    grid.header->resizeSection(NameColumn, sectionSize);
    grid.header->setSortMarker(NameColumn, marker);

    // The inner width is the section minus both side edges and the grid line, matching how
    // markerNeedsRoom sizes its sections.
    const int innerWidth = sectionSize - sectionFrame;
    const int room = marker == SortMarker::None
                         ? innerWidth - captionIndent
                         : innerWidth - TitleButtonHeader::markerWidth - markerCaptionGap;
    const QFontMetrics metrics(grid.header->font());
    QString expected = caption;
    // The full caption is tried first. After that, one character at a time is dropped and "..."
    // appended, until the text fits the room or no characters are kept. With no characters kept,
    // the expected text is "..." alone. For example, a seven-character caption that does not fit
    // is tried next as its first six characters followed by "...".
    for (qsizetype kept = caption.size(); kept > 0 && metrics.horizontalAdvance(expected) > room;) {
        --kept;
        expected = caption.left(kept) + u"..."_qs;
    }
    const QString shown = grid.header->shownCaption(NameColumn);
    QCOMPARE(shown, expected);
    // The row's shortened flag must agree with whether the shown caption differs from the model's.
    QCOMPARE(shown != caption, shortened);

    // What is painted is that shortened caption: the same title showing it in full looks alike.
    const QRect cell = TitleGeometry(*grid.header, NameColumn).cell;
    const QImage painted = grid.grab().copy(cell);
    // The shown text already fits its room. Set as the caption, it must come back unchanged, as
    // the next check asserts, and must paint the same pixels.
    grid.model.setHeaderData(NameColumn, Qt::Horizontal, shown);
    QCOMPARE(grid.header->shownCaption(NameColumn), shown);
    QCOMPARE(grid.grab().copy(cell), painted);
}

// QTEST_MAIN creates the application object and runs the private slots in their declared order.
// Each test function runs once per row of its data function.
QTEST_MAIN(tst_TitleButtonHeader)
#include "tst_titlebuttonheader.moc"
