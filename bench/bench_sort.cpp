// Times a sort of the hireling table by each grid column and checks that sorting moves records
// without copying them. Then times a click on a grid title in the program's main window, end to
// end on a private X server: the press, the sort, the notifications, and the repaints of the
// titles, the grid and the detail panel, as a share of a 60 Hz frame.
#include "ClientDataSet.h"
#include "DataError.h"
#include "DataSource.h"
#include "DesktopSession.h"
#include "EmbeddedPacket.h"
#include "HirelingFields.h"
#include "HirelingsApplication.h"
#include "HirelingTable.h"
#include "RecordSource.h"
#include "tabula/Tabula.h"
#include "tabula/TitleButtonHeader.h"
#include "Windows1251.h"
#include "XvfbServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int zoltCount = 40;
constexpr int krevCount = 11;
constexpr int hirelingCount = zoltCount + krevCount;
constexpr int gridFieldCount = MDCost1 + 1;
constexpr int batches = 25;
constexpr int sortsPerBatch = 16; // even: as many descending as ascending sorts
constexpr int sortsPerField = batches * sortsPerBatch;
constexpr int memoBytes = 2500;
constexpr int portraitBytes = 6246;
constexpr unsigned seed = 20240611;
constexpr int minSkill = 0;
constexpr int maxSkill = 100;
constexpr int highestLevel = 8;
constexpr int levelOneCount = 8;
constexpr int middleLevels = highestLevel - 2; // levels 2 to 7
constexpr std::array<int, 3> sharedWageRecords = {3, 20, 45};
constexpr double sharedWage = 150;
constexpr double lowestOtherWage = 200;
constexpr double wageStep = 50;
constexpr int wageSteps = 100;
constexpr int wageStride = 37; // spreads the other wages without a pattern in load order
constexpr double nanosecondsPerMicrosecond = 1000.0;
constexpr int clickRounds = 15;
constexpr int clickProcesses = 9;
constexpr int clickRunTimeoutMilliseconds = 120'000;
constexpr int exitCodeFailure = 1;
const char clicksOption[] = "--clicks";
const QByteArray clickTag = QByteArrayLiteral("click");
// "click <column> <nanoseconds> <1 if the title's sort marker changed, else 0>"
constexpr qsizetype clickFieldCount = 4;
constexpr double frameMicroseconds60Hz = 1e6 / 60.0;
constexpr double percent = 100.0;

// 51 invented hirelings of the shape the embedded packet has: every grid field set, ties on
// levels and wages, one name with a hyphen and one ending in " *".
class BenchSource final : public RecordSource
{
public:
    BenchSource() : m_fields(HirelingFields::definitions())
    {
        const auto given = std::to_array<const char16_t *>(
            {u"Аркадий", u"Бажен", u"Велимир", u"Гордей", u"Добрыня", u"Ефим", u"Жданко",
             u"Зиновий", u"Игнат", u"Клим", u"Лукьян", u"Мирон", u"Нестор", u"Олесь", u"Прохор",
             u"Радим", u"Савва"});
        const auto family = std::to_array<const char16_t *>({u"Кречет", u"Ёршов", u"Пустельга"});
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> skill(minSkill, maxSkill);

        for (int i = 0; i < hirelingCount; ++i) {
            std::vector<FieldValue> row(static_cast<std::size_t>(HirelingFieldCount));
            QString name = QString::fromUtf16(given[static_cast<std::size_t>(i) % given.size()]) +
                           u' ' +
                           QString::fromUtf16(family[static_cast<std::size_t>(i) / given.size()]);
            if (i == 1)
                name = u"Лука-Мирон Ёршов"_s;
            if (i == hirelingCount - 1)
                name += u" *"_s;
            row[MDName] = text(name);
            for (int field = MDhea; field <= MDmed; ++field) {
                row[static_cast<std::size_t>(field)] =
                    FieldValue::fromSmallInt(static_cast<qint16>(skill(random)));
            }
            const int level = i == 0                               ? highestLevel
                              : i >= hirelingCount - levelOneCount ? 1
                                                                   : 2 + i % middleLevels;
            row[MDlvl] = FieldValue::fromSmallInt(static_cast<qint16>(level));
            const bool shared = std::find(sharedWageRecords.begin(), sharedWageRecords.end(), i) !=
                                sharedWageRecords.end();
            const double wage =
                shared ? sharedWage : lowestOtherWage + wageStep * ((i * wageStride) % wageSteps);
            row[MDCost1] = FieldValue::fromMoney(wage);
            const bool zolt = i < zoltCount;
            row[MDType] = FieldValue::fromSmallInt(zolt ? 0 : 1);
            if (zolt) {
                row[MDCost7] = FieldValue::fromMoney(wage * 6);
                row[MDCost15] = FieldValue::fromMoney(wage * 11);
                row[MDdeposit] = FieldValue::fromMoney(wage);
                row[MDcurtools] = FieldValue::fromMoney(wage / 2);
            }
            row[MDchr] = text(u"спокойный"_s);
            row[MDtools] = text(u"нож, бронежилет, аптечка"_s);
            row[MDAlias] = text(u"Тень, Shadow"_s);
            row[MDspec] = text(u"разведчик"_s);
            row[MDFrends] = text(u"нет"_s);
            row[MDNoFrends] = text(u"нет"_s);
            row[MDmemo] = FieldValue::fromBytes(QByteArray(memoBytes, 'r'));
            row[MDpic] = FieldValue::fromBytes(QByteArray(portraitBytes, 'p'));
            m_rows.push_back(std::move(row));
        }
    }

    const QList<FieldDefinition> &fieldDefinitions() const override { return m_fields; }
    qsizetype recordCount() const override { return static_cast<qsizetype>(m_rows.size()); }
    const FieldValue &value(qsizetype record, qsizetype field) const override
    {
        return m_rows.at(static_cast<std::size_t>(record)).at(static_cast<std::size_t>(field));
    }

private:
    static FieldValue text(const QString &value)
    {
        return FieldValue::fromBytes(Windows1251::encode(value).value_or(QByteArray()));
    }

    QList<FieldDefinition> m_fields;
    std::vector<std::vector<FieldValue>> m_rows;
};

// The embedded packet's data set where the program's assets are linked in; null otherwise.
std::unique_ptr<ClientDataSet> embeddedHirelings()
{
    const QByteArray stored = EmbeddedPacket::storedData();
    if (stored.isEmpty())
        return nullptr;
    auto dataSet = std::make_unique<ClientDataSet>();
    dataSet->setData(stored);
    try {
        dataSet->open();
    } catch (const DataError &error) {
        QTextStream(stderr) << "embedded packet unusable (" << error.message() << ")\n";
        return nullptr;
    }
    return dataSet;
}

// Where each record's values live, by load number: a sort that copied or swapped record contents
// would leave other values at these addresses.
std::vector<const FieldValue *> valueAddressesByLoadNumber(const HirelingTable &table, int field)
{
    std::vector<const FieldValue *> addresses(static_cast<std::size_t>(table.recordCount()) + 1);
    for (int row = 0; row < table.recordCount(); ++row)
        addresses.at(static_cast<std::size_t>(table.loadNumber(row))) = &table.value(row, field);
    return addresses;
}

// Hands every pending event to its receiver, the repaints that a click asked for included:
// they are posted as update requests and painted, then flushed to the X server, right here.
void deliverPendingEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A left click on a title, the press and the release each followed by what they cause.
qint64 clickTitle(TitleButtonHeader &titles, int column)
{
    const QPoint centre(titles.sectionViewportPosition(column) + titles.sectionSize(column) / 2,
                        titles.height() / 2);
    QElapsedTimer timer;
    timer.start();
    QTest::mousePress(titles.viewport(), Qt::LeftButton, {}, centre);
    deliverPendingEvents();
    QTest::mouseRelease(titles.viewport(), Qt::LeftButton, {}, centre);
    deliverPendingEvents();
    return timer.nsecsElapsed();
}

struct Click
{
    int column = 0;
    qint64 nanoseconds = 0;
    // Whether the click changed its title's sort marker, as every click must.
    bool sorted = false;

    [[nodiscard]] QByteArray toLine() const
    {
        return clickTag + ' ' + QByteArray::number(column) + ' ' + QByteArray::number(nanoseconds) +
               ' ' + (sorted ? '1' : '0') + '\n';
    }
    // The clicks in a child's output; other lines are skipped.
    [[nodiscard]] static std::vector<Click> fromOutput(const QByteArray &output)
    {
        std::vector<Click> clicks;
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() != clickFieldCount || fields[0] != clickTag)
                continue;
            bool columnRead = false;
            bool timeRead = false;
            const int column = fields[1].toInt(&columnRead);
            const qint64 nanoseconds = fields[2].toLongLong(&timeRead);
            if (columnRead && timeRead)
                clicks.push_back({column, nanoseconds, fields[3] == "1"});
        }
        return clicks;
    }
};

// The program's start-up as main() does it, then every grid title clicked in turn, each click
// printed as a line of its own.
int runClicksChild(int argc, char *argv[])
{
    DesktopSession::prepareEnvironment();
    HirelingsApplication application(argc, argv);
    try {
        application.setTitle(TfmMain::applicationTitle());
        TfmMain window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fputs("the main window was never exposed\n", stderr);
            return exitCodeFailure;
        }
        deliverPendingEvents();
        auto *titles = window.findChild<TitleButtonHeader *>();
        if (titles == nullptr) {
            std::fputs("the main window has no grid titles\n", stderr);
            return exitCodeFailure;
        }
        QByteArray lines;
        for (int round = 0; round < clickRounds; ++round) {
            for (int column = 0; column < gridFieldCount; ++column) {
                const auto before = titles->sortMarker(column);
                const qint64 nanoseconds = clickTitle(*titles, column);
                lines += Click{column, nanoseconds, titles->sortMarker(column) != before}.toLine();
            }
        }
        std::fwrite(lines.constData(), 1, std::size_t(lines.size()), stdout);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "start-up failed: %s\n", error.what());
    }
    return exitCodeFailure;
}

// Runs the clicking child `clickProcesses` times on a private X server; nothing, with the reason
// on the error output, on a failure. Each run is a list of clicks in the order they were made.
std::optional<std::vector<std::vector<Click>>> runClickProcesses()
{
    QTextStream err(stderr);
    QString error;
    const std::unique_ptr<XvfbServer> server = XvfbServer::start(error);
    if (!server) {
        err << "FAILED: " << error << '\n';
        return std::nullopt;
    }
    const QTemporaryDir runtimeDir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, server->display());
    environment.remove(u"WAYLAND_DISPLAY"_s);
    // No session bus: libdbus would otherwise launch one that outlives the benchmark.
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"disabled:"_s);
    // Without it Qt warns at start, which would only blur a failure's output.
    if (runtimeDir.isValid())
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir.path());

    std::vector<std::vector<Click>> runs;
    for (int run = 0; run < clickProcesses; ++run) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(clicksOption)});
        if (!process.waitForFinished(clickRunTimeoutMilliseconds)) {
            err << "FAILED: the clicking run did not end: " << process.errorString() << '\n';
            process.kill();
            process.waitForFinished();
            return std::nullopt;
        }
        std::vector<Click> clicks = Click::fromOutput(process.readAllStandardOutput());
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
            clicks.size() != std::size_t(clickRounds * gridFieldCount)) {
            err << "FAILED: the clicking run ended with status " << process.exitCode() << " after "
                << clicks.size() << " clicks; its error output:\n"
                << QString::fromLocal8Bit(process.readAllStandardError());
            return std::nullopt;
        }
        runs.push_back(std::move(clicks));
    }
    return runs;
}

QString frameShare(qint64 nanoseconds)
{
    const double microseconds = double(nanoseconds) / nanosecondsPerMicrosecond;
    return QString::number(microseconds, 'f', 0) + u" us ("_s +
           QString::number(microseconds / frameMicroseconds60Hz * percent, 'f', 1) +
           u" % of a 60 Hz frame)"_s;
}

// Each click is timed in several fresh processes; its figure is the median over them of the click
// at its place in the sequence, so that a moment of load from elsewhere on the machine does not
// count, while what one click costs in every process, as a first click's lazy set-up would, does.
bool printClickCost(QTextStream &out, const HirelingTable &table)
{
    if (EmbeddedPacket::storedData().isEmpty()) {
        out << "Title click: not timed, the main window needs the embedded packet\n";
        return true;
    }
    const auto runs = runClickProcesses();
    if (!runs)
        return false;
    const std::size_t clickCount = runs->front().size();
    std::vector<qint64> medians;
    bool sorted = true;
    qint64 slowestSingle = 0;
    for (std::size_t place = 0; place < clickCount; ++place) {
        std::vector<qint64> times;
        for (const std::vector<Click> &clicks : *runs) {
            times.push_back(clicks[place].nanoseconds);
            sorted = sorted && clicks[place].sorted;
            slowestSingle = std::max(slowestSingle, clicks[place].nanoseconds);
        }
        std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2),
                         times.end());
        medians.push_back(times[times.size() / 2]);
    }
    const auto slowest = std::max_element(medians.begin(), medians.end());
    const auto slowestPlace = std::size_t(slowest - medians.begin());
    const auto title = [&table](std::size_t place) {
        return table.fieldDefinitions().at(int(place % gridFieldCount)).displayLabel();
    };
    std::vector<qint64> ordered = medians;
    std::nth_element(ordered.begin(), ordered.begin() + std::ptrdiff_t(ordered.size() / 2),
                     ordered.end());

    out << "Title click end to end (press, sort, notifications, repaint of titles, grid and "
           "panel, flush), xcb on a private Xvfb: "
        << clickProcesses << " fresh processes of the program, each clicking every title in turn "
        << clickRounds << " times (" << clickCount
        << " clicks); a click's figure is the median over the processes of the click at its "
           "place\n";
    out << "  first click (title \"" << title(0) << "\"): " << frameShare(medians.front()) << '\n';
    out << "  median click: " << frameShare(ordered[ordered.size() / 2]) << '\n';
    out << "  slowest click (round " << slowestPlace / gridFieldCount + 1 << ", title \""
        << title(slowestPlace) << "\"): " << frameShare(*slowest) << ", target within one frame "
        << (double(*slowest) / nanosecondsPerMicrosecond <= frameMicroseconds60Hz ? "PASS" : "OVER")
        << '\n';
    out << "  slowest single click, before the medians (the machine's load shows here): "
        << frameShare(slowestSingle) << '\n';
    if (!sorted)
        out << "  A CLICK DID NOT CHANGE ITS TITLE'S SORT MARKER\n";
    return sorted;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], clicksOption) == 0)
        return runClicksChild(argc, argv);
    const QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    DataSource dataSource;
    int notifications = 0;
    QObject::connect(&dataSource, &DataSource::dataChange, [&notifications] { ++notifications; });
    HirelingTable table;
    dataSource.setDataSet(&table);
    table.open();
    const std::unique_ptr<ClientDataSet> embedded = embeddedHirelings();
    if (embedded) {
        table.appendAllFrom(*embedded, HirelingTable::AllRecords);
        out << "Data: the embedded packet\n";
    } else {
        table.appendAllFrom(BenchSource(), HirelingTable::AllRecords);
        out << "Data: invented records of the packet's shape (no embedded packet linked in)\n";
    }

    const std::vector<const FieldValue *> memos = valueAddressesByLoadNumber(table, MDmemo);
    const std::vector<const FieldValue *> portraits = valueAddressesByLoadNumber(table, MDpic);

    out << "Sort of " << table.recordCount() << " records, " << sortsPerField
        << " sorts per column (alternately descending and ascending), median of " << batches
        << " batches\n";
    out << qSetFieldWidth(10) << Qt::left << "column"
        << "field" << Qt::right << "us/sort" << qSetFieldWidth(0) << '\n';
    notifications = 0;
    for (int field = 0; field < gridFieldCount; ++field) {
        const FieldDefinition &definition = table.fieldDefinitions().at(field);
        // The median batch, so that a moment of load from elsewhere on the machine does not count.
        std::vector<qint64> batchNanoseconds;
        for (int batch = 0; batch < batches; ++batch) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < sortsPerBatch; ++i)
                table.sortByField(definition.name, true, i % 2 == 0);
            batchNanoseconds.push_back(timer.nsecsElapsed());
        }
        std::nth_element(batchNanoseconds.begin(), batchNanoseconds.begin() + batches / 2,
                         batchNanoseconds.end());
        const double perSort = static_cast<double>(batchNanoseconds[batches / 2]) / sortsPerBatch /
                               nanosecondsPerMicrosecond;
        out << qSetFieldWidth(10) << Qt::left << definition.displayLabel() << definition.name
            << Qt::right << QString::number(perSort, 'f', 1) << qSetFieldWidth(0) << '\n';
    }

    int inPlace = 0;
    for (int row = 0; row < table.recordCount(); ++row) {
        const auto load = static_cast<std::size_t>(table.loadNumber(row));
        if (&table.value(row, MDmemo) == memos.at(load) &&
            &table.value(row, MDpic) == portraits.at(load))
            ++inPlace;
    }
    const int expectedNotifications = 2 * gridFieldCount * sortsPerField;
    out << "records still at their original addresses after " << gridFieldCount * sortsPerField
        << " sorts: " << inPlace << '/' << table.recordCount()
        << (inPlace == table.recordCount() ? " (moved by reference, contents never copied)"
                                           : " (RECORD CONTENTS WERE COPIED)")
        << '\n';
    out << "notifications: " << notifications << " (expected " << expectedNotifications << ")\n";
    out.flush();
    const bool clicksSort = printClickCost(out, table);
    out.flush();
    return inPlace == table.recordCount() && notifications == expectedNotifications && clicksSort
               ? 0
               : 1;
}
