// Times the program's start-up to its first painted frame, and its peak memory until then, next to
// a plain window that draws what any window like the program's must draw (bench_plain_window: a
// menu, a titled table of 51 rows and a few labels in the program's fonts, with no data work), the
// yardstick of the targets, and next to an empty window (bench_bare_window), both of the program's
// size; on a private X server (Xvfb, the xcb platform, where users run the program) and on the
// offscreen platform. Each run is a fresh process; the program's run is this benchmark started
// again with a child option, which goes through the program's own start-up sequence. The three
// run in rounds, and each round gives ratios: a change in the machine's load falls on all alike.
//
// A breakdown follows: the start-ups done step by step, each step timed on the monotonic clock.
// Last, the instructions each carries out until its first frame, which valgrind counts the same
// on every run, however loaded the machine is.
#include "AppFonts.h"
#include "ClientDataSet.h"
#include "DesktopSession.h"
#include "EmbeddedPacket.h"
#include "FirstFrameProbe.h"
#include "FirstFrameReport.h"
#include "HirelingFields.h"
#include "HirelingsApplication.h"
#include "HirelingTable.h"
#include "NameCollator.h"
#include "RtfReader.h"
#include "SampleText.h"
#include "StartupMarks.h"
#include "tabula/Tabula.h"
#include "XvfbServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const char childOption[] = "--child";
const char stepsChildOption[] = "--child-steps";
const QString bareWindowProgram = QString::fromUtf8(HIRELINGS_BENCH_BARE_WINDOW);
const QString plainWindowProgram = QString::fromUtf8(HIRELINGS_BENCH_PLAIN_WINDOW);
const QString plainStepsOption = u"--steps"_s;

constexpr int repetitions = 24;
constexpr int warmUps = 1;
constexpr int breakdownRepetitions = 12;
constexpr int runTimeoutMilliseconds = 60'000;
// Under valgrind a start takes some 50 times as long.
constexpr int countTimeoutMilliseconds = 300'000;
const QByteArray instructionTotalsKey = QByteArrayLiteral("totals:");
constexpr double instructionsPerMillion = 1e6;
constexpr double nanosecondsPerMillisecond = 1e6;
constexpr double firstFrameTarget = 1.10;
constexpr double peakMemoryTarget = 1.15;
constexpr int exitCodeFailure = 1;

struct Sample
{
    qint64 firstFrameNanoseconds = 0;
    qint64 peakResidentKibibytes = 0;
    qint64 processorNanoseconds = 0;
    QSize windowSize;
    QString windowFont;
    // Each start-up mark, its time counted from the moment the process was started.
    std::vector<StartupMarks::Mark> marks;
};

// The program's start-up as main() does it, with the probe on the main window.
int runProgramChild(int argc, char *argv[])
{
    StartupMarks::mark("main");
    DesktopSession::prepareEnvironment();
    HirelingsApplication application(argc, argv);
    StartupMarks::mark("application");
    try {
        application.setTitle(TfmMain::applicationTitle());
        const auto fmMain = std::make_unique<TfmMain>();
        const FirstFrameProbe probe(*fmMain);
        fmMain->show();
        // The same marks as the comparison windows make, each of which costs a read of
        // /proc/self/status.
        StartupMarks::mark("shown");
        return HirelingsApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "start-up failed: %s\n", error.what());
    }
    return exitCodeFailure;
}

// The same start-up with its parts done one at a time, so that each part's first-time cost shows
// on its own: the application object's parts as HirelingsApplication does them, then the window's
// data (collator, packet, first portrait and dossier) before the window is made, so that what the
// window's construction still costs after them is its widgets.
int runStepsChild(int argc, char *argv[])
{
    StartupMarks::mark("main");
    DesktopSession::prepareEnvironment();
    QApplication application(argc, argv);
    StartupMarks::mark("application");
    try {
        QApplication::setWindowIcon(QIcon(u":/icons/hirelings.png"_s));
        // The icon is read when the native window is made; read it here to time it.
        for (const QSize &iconSize : QApplication::windowIcon().availableSizes())
            (void)QApplication::windowIcon().pixmap(iconSize);
        StartupMarks::mark("icon");
        QApplication::setFont(AppFonts::windowFont());
        StartupMarks::mark("font");
        QTranslator qtTranslator;
        if (qtTranslator.load(QLocale(QLocale::Russian, QLocale::Russia), u"qtbase"_s, u"_"_s,
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtTranslator);
        StartupMarks::mark("translations");
        const DesktopSession desktopSession;
        StartupMarks::mark("accessibility");

        SampleText::draw(QApplication::font());
        StartupMarks::mark("text");

        const NameCollator collator;
        (void)collator.compare(u"Ёршов", u"Ершов");
        StartupMarks::mark("collator");

        ClientDataSet dataSet;
        dataSet.setData(EmbeddedPacket::storedData());
        dataSet.open();
        HirelingTable table;
        table.open();
        table.appendAllFrom(dataSet, HirelingTable::AllRecords);
        StartupMarks::mark("packet");

        const QImage portrait = QImage::fromData(table.currentValue(MDpic).bytes(), "BMP");
        if (portrait.isNull())
            std::fputs("the first portrait does not decode\n", stderr);
        StartupMarks::mark("portrait");

        QTextDocument dossier;
        dossier.setDefaultFont(application.font());
        if (const auto error = RtfReader::read(table.currentValue(MDmemo).bytes(), dossier))
            std::fprintf(stderr, "the first dossier does not read: %s\n", qPrintable(*error));
        dossier.setTextWidth(dossier.idealWidth());
        StartupMarks::mark("dossier");

        const auto fmMain = std::make_unique<TfmMain>();
        StartupMarks::mark("window");
        const FirstFrameProbe probe(*fmMain);
        fmMain->show();
        StartupMarks::mark("shown");
        return QApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "start-up failed: %s\n", error.what());
    }
    return exitCodeFailure;
}

class StartupRunner final
{
public:
    StartupRunner(const QString &runtimeDir, const QString &platform, const QString &display)
    {
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(u"QT_QPA_PLATFORM"_s, platform);
        if (display.isEmpty())
            m_environment.remove(u"DISPLAY"_s);
        else
            m_environment.insert(u"DISPLAY"_s, display);
        m_environment.remove(u"WAYLAND_DISPLAY"_s);
        // Without it Qt warns on every start, which would only blur a failure's output.
        m_environment.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir);
        // No session bus for any: the comparison windows would otherwise have libdbus launch one
        // that outlives the benchmark, and the program does without one where none is named.
        m_environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"disabled:"_s);
    }

    // Starts the program, waits for its report; nothing, with the reason in error, on a failure.
    std::optional<Sample> run(const QString &program, const QStringList &arguments,
                              QString &error) const
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.setProgram(program);
        process.setArguments(arguments);
        const qint64 started = FirstFrameReport::monotonicNow();
        process.start();
        if (!process.waitForFinished(runTimeoutMilliseconds)) {
            error = program + u": "_s + process.errorString();
            process.kill();
            process.waitForFinished();
            return std::nullopt;
        }
        const QByteArray output = process.readAllStandardOutput();
        const auto report = FirstFrameReport::fromLine(output);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !report ||
            report->monotonicNanoseconds < started) {
            error = program + u" ended with status "_s + QString::number(process.exitCode()) +
                    u" and printed «"_s + QString::fromLocal8Bit(output).trimmed() +
                    u"»; its error output:\n"_s +
                    QString::fromLocal8Bit(process.readAllStandardError());
            return std::nullopt;
        }
        Sample sample{report->monotonicNanoseconds - started,
                      report->peakResidentKibibytes,
                      report->processorNanoseconds,
                      report->windowSize,
                      report->windowFont,
                      {}};
        for (StartupMarks::Mark mark : StartupMarks::fromOutput(output)) {
            mark.nanoseconds -= started;
            sample.marks.push_back(std::move(mark));
        }
        return sample;
    }

    // Runs the program under valgrind's callgrind and returns the instructions it carried out until
    // its first frame was done; nothing, with the reason in error, on a failure.
    std::optional<qint64> countInstructions(const QString &valgrind, const QString &program,
                                            const QStringList &arguments, QString &error) const
    {
        const QTemporaryDir profiles;
        if (!profiles.isValid()) {
            error = u"no temporary folder for callgrind's profiles"_s;
            return std::nullopt;
        }
        // Callgrind writes what it counted until the probe reports the frame as part 1 of the
        // profile ("<file>.1"); the process's end, which comes after, goes to another part.
        const QString profile = profiles.filePath(u"callgrind.out"_s);
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.setProgram(valgrind);
        process.setArguments(QStringList{u"--tool=callgrind"_s,
                                         u"--dump-before=FirstFrameProbe::report*"_s,
                                         u"--callgrind-out-file="_s + profile, program} +
                             arguments);
        process.start();
        if (!process.waitForFinished(countTimeoutMilliseconds) ||
            process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            error = u"valgrind on "_s + program + u" failed: "_s + process.errorString() + u"\n"_s +
                    QString::fromLocal8Bit(process.readAllStandardError());
            process.kill();
            process.waitForFinished();
            return std::nullopt;
        }
        QFile firstPart(profile + u".1"_s);
        if (firstPart.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QByteArray &line : firstPart.readAll().split('\n')) {
                if (!line.startsWith(instructionTotalsKey))
                    continue;
                bool ok = false;
                const qint64 instructions =
                    line.mid(instructionTotalsKey.size()).trimmed().toLongLong(&ok);
                if (ok && instructions > 0)
                    return instructions;
            }
        }
        error = u"callgrind wrote no count until the first frame of "_s + program;
        return std::nullopt;
    }

private:
    QProcessEnvironment m_environment;
};

template <typename Number> Number median(std::vector<Number> values)
{
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The three programs whose start-ups are compared: the program, the plain window that draws what
// any window like it must draw (the yardstick of the targets), and the empty window, which shows
// what any window costs at all.
enum Contender : std::size_t
{
    Hirelings,
    Plain,
    Bare,
    ContenderCount
};

using Runs = std::array<std::vector<Sample>, ContenderCount>;

struct Invocation
{
    QString program;
    QStringList arguments;
};

// How each contender is started for the comparison, or with `steps` for the breakdown, once the
// program's window has told its size and font.
std::array<Invocation, ContenderCount> invocations(QSize size, const QString &font, bool steps)
{
    const QString width = QString::number(size.width());
    const QString height = QString::number(size.height());
    QStringList plainArguments{width, height, font};
    if (steps)
        plainArguments.prepend(plainStepsOption);
    return {{
        {QCoreApplication::applicationFilePath(),
         {QString::fromLatin1(steps ? stepsChildOption : childOption)}},
        {plainWindowProgram, plainArguments},
        {bareWindowProgram, {width, height}},
    }};
}

// Runs the three in rounds; the order within a round turns, so that each runs first, second and
// third equally often, and none always finds the others' files fresh in the cache.
std::optional<Runs> runRounds(const StartupRunner &runner, bool steps, int rounds, QSize &size,
                              QString &error)
{
    // The program's window decides the size and the font of the others.
    const auto first = runner.run(QCoreApplication::applicationFilePath(),
                                  {QString::fromLatin1(childOption)}, error);
    if (!first)
        return std::nullopt;
    size = first->windowSize;
    const auto started = invocations(size, first->windowFont, steps);

    Runs runs;
    for (int round = 0; round < warmUps + rounds; ++round) {
        for (std::size_t turn = 0; turn < ContenderCount; ++turn) {
            const std::size_t contender = (std::size_t(round) + turn) % ContenderCount;
            const auto sample =
                runner.run(started[contender].program, started[contender].arguments, error);
            if (!sample)
                return std::nullopt;
            if (sample->windowSize != size) {
                error = started[contender].program + u": the window is not of the program's size"_s;
                return std::nullopt;
            }
            if (contender == Plain && sample->windowFont != first->windowFont) {
                error = u"the plain window is not drawn in the program's font: "_s +
                        sample->windowFont + u" instead of "_s + first->windowFont;
                return std::nullopt;
            }
            if (round >= warmUps)
                runs[contender].push_back(*sample);
        }
    }
    return runs;
}

QString ratioText(double ratio)
{
    return QString::number(ratio, 'f', 2);
}

QString verdict(double ratio, double target)
{
    return ratioText(ratio) + u" (target at most "_s + ratioText(target) + u") "_s +
           (ratio <= target ? u"PASS"_s : u"OVER"_s);
}

// The ratio of each round's two figures.
std::vector<double> roundRatios(const Runs &runs, Contender numerator, Contender denominator,
                                qint64 Sample::*member)
{
    std::vector<double> ratios;
    for (std::size_t round = 0; round < runs[numerator].size(); ++round)
        ratios.push_back(double(runs[numerator][round].*member) /
                         double(std::max<qint64>(runs[denominator][round].*member, 1)));
    return ratios;
}

void printComparison(QTextStream &out, const QString &platform, bool withTargets, QSize size,
                     const Runs &runs)
{
    const auto medianOf = [&runs](Contender contender, qint64 Sample::*member) {
        std::vector<qint64> values;
        for (const Sample &sample : runs[contender])
            values.push_back(sample.*member);
        return median(values);
    };
    const auto ms = [](qint64 nanoseconds) {
        return double(nanoseconds) / nanosecondsPerMillisecond;
    };
    const auto line = [&](const QString &name, Contender contender) {
        out << u"  %1 first frame %2 ms, processor time %3 ms, peak memory %4 KiB\n"_s
                   .arg(name, -13)
                   .arg(ms(medianOf(contender, &Sample::firstFrameNanoseconds)), 6, 'f', 1)
                   .arg(ms(medianOf(contender, &Sample::processorNanoseconds)), 6, 'f', 1)
                   .arg(medianOf(contender, &Sample::peakResidentKibibytes), 7);
    };
    const auto range = [](const std::vector<double> &ratios) {
        const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
        return u"rounds from %1 to %2"_s.arg(ratioText(*lowest), ratioText(*highest));
    };
    const auto targetLine = [&](const QString &what, qint64 Sample::*member, double target) {
        const std::vector<double> ratios = roundRatios(runs, Hirelings, Plain, member);
        out << u"  %1, hirelings / plain window: "_s.arg(what)
            << (withTargets ? verdict(median(ratios), target)
                            : ratioText(median(ratios)) + u" (no target on this platform)"_s)
            << u", "_s << range(ratios) << '\n';
    };
    const auto besideBare = [&](const QString &what, qint64 Sample::*member) {
        out << u"  %1 next to the bare window: hirelings %2, plain window %3\n"_s.arg(
            what, ratioText(median(roundRatios(runs, Hirelings, Bare, member))),
            ratioText(median(roundRatios(runs, Plain, Bare, member))));
    };

    out << "Start-up to the first painted frame: " << platform << ", window " << size.width()
        << " x " << size.height() << ", " << runs[Hirelings].size() << " rounds of runs, medians\n";
    line(u"bare window"_s, Bare);
    line(u"plain window"_s, Plain);
    line(u"hirelings"_s, Hirelings);
    targetLine(u"first frame"_s, &Sample::firstFrameNanoseconds, firstFrameTarget);
    targetLine(u"peak memory"_s, &Sample::peakResidentKibibytes, peakMemoryTarget);
    const std::vector<double> processor =
        roundRatios(runs, Hirelings, Plain, &Sample::processorNanoseconds);
    out << "  processor time, hirelings / plain window: " << ratioText(median(processor))
        << " (no target; time on the processors, which waiting for them does not stretch), "
        << range(processor) << '\n';
    besideBare(u"first frame"_s, &Sample::firstFrameNanoseconds);
    besideBare(u"peak memory"_s, &Sample::peakResidentKibibytes);
}

struct StepCost
{
    QByteArray name;
    double milliseconds = 0;
    // How much the peak resident memory grew during the step.
    qint64 kibibytes = 0;
};

// The median cost of each step, from the mark before it (process start for the first, when the
// peak is counted from nothing) to its own; the last step ends with the first frame.
std::vector<StepCost> stepMedians(const std::vector<Sample> &samples)
{
    std::vector<QByteArray> order;
    std::map<QByteArray, std::vector<qint64>> durations;
    std::map<QByteArray, std::vector<qint64>> growths;
    for (const Sample &sample : samples) {
        StartupMarks::Mark previous;
        for (const StartupMarks::Mark &mark : sample.marks) {
            if (durations.find(mark.name) == durations.end())
                order.push_back(mark.name);
            durations[mark.name].push_back(mark.nanoseconds - previous.nanoseconds);
            growths[mark.name].push_back(mark.peakResidentKibibytes -
                                         previous.peakResidentKibibytes);
            previous = mark;
        }
        durations["frame"].push_back(sample.firstFrameNanoseconds - previous.nanoseconds);
        growths["frame"].push_back(sample.peakResidentKibibytes - previous.peakResidentKibibytes);
    }
    order.push_back("frame");
    std::vector<StepCost> medians;
    for (const QByteArray &name : order)
        medians.push_back({name, double(median(durations[name])) / nanosecondsPerMillisecond,
                           median(growths[name])});
    return medians;
}

QString stepDescription(const QByteArray &name)
{
    static const std::map<QByteArray, QString> descriptions = {
        {"main", u"process start to main(): loading, relocating, static data"_s},
        {"application", u"application object: platform connection, style"_s},
        {"icon", u"window icon (PNG from the resources)"_s},
        {"font", u"window font (font database)"_s},
        {"translations", u"Qt's Russian translations"_s},
        {"accessibility", u"accessibility bridge and screen reader listeners"_s},
        {"text", u"first text drawn: font engine, shaping, glyphs"_s},
        {"collator", u"name collator (first sort only; not in the sum)"_s},
        {"packet", u"packet decode and copy into the table"_s},
        {"portrait", u"first portrait (BMP decode)"_s},
        {"dossier", u"first dossier (RTF read and layout)"_s},
        {"window", u"main window: widgets, fonts, bindings"_s},
        {"shown", u"show(): native window, accessibility"_s},
        {"frame", u"first paint, until the frame is flushed"_s},
    };
    const auto found = descriptions.find(name);
    return found == descriptions.end() ? QString::fromLatin1(name) : found->second;
}

void printBreakdown(QTextStream &out, const Runs &runs)
{
    // The others' steps by name; a step the program has and another has not costs that one
    // nothing. The bare window's "shown" holds what the others split into "window" and "shown".
    std::array<std::map<QByteArray, StepCost>, ContenderCount> steps;
    for (const Contender contender : {Plain, Bare}) {
        for (const StepCost &step : stepMedians(runs[contender]))
            steps[contender][step.name] = step;
    }
    out << "Breakdown on xcb, step by step, median of " << runs[Hirelings].size()
        << " runs each: time (ms) and growth of peak memory (KiB) of hirelings, the plain window "
           "and the bare window, and what hirelings costs beyond the plain window; \"-\": no "
           "such step\n";
    const auto row = [&out](const QString &step, const std::array<QString, 4> &times,
                            const std::array<QString, 4> &memory) {
        out << u"  %1 %2 %3 %4 %5  %6 %7 %8 %9\n"_s.arg(step, -58)
                   .arg(times[0], 6)
                   .arg(times[1], 6)
                   .arg(times[2], 5)
                   .arg(times[3], 6)
                   .arg(memory[0], 7)
                   .arg(memory[1], 6)
                   .arg(memory[2], 6)
                   .arg(memory[3], 6);
    };
    const auto ms = [](double milliseconds) { return QString::number(milliseconds, 'f', 1); };
    row(u"step"_s, {u"ms"_s, u"plain"_s, u"bare"_s, u"beyond"_s},
        {u"KiB"_s, u"plain"_s, u"bare"_s, u"beyond"_s});
    std::array<StepCost, ContenderCount> totals;
    for (const StepCost &step : stepMedians(runs[Hirelings])) {
        std::array<std::optional<StepCost>, ContenderCount> costs{step, {}, {}};
        for (const Contender contender : {Plain, Bare}) {
            const auto found = steps[contender].find(step.name);
            if (found != steps[contender].end())
                costs[contender] = found->second;
        }
        // The program makes its collator at the first sort, after start-up.
        if (step.name != "collator") {
            for (std::size_t contender = 0; contender < ContenderCount; ++contender) {
                totals[contender].milliseconds +=
                    costs[contender].value_or(StepCost{}).milliseconds;
                totals[contender].kibibytes += costs[contender].value_or(StepCost{}).kibibytes;
            }
        }
        const auto time = [&ms](const std::optional<StepCost> &cost) {
            return cost ? ms(cost->milliseconds) : u"-"_s;
        };
        const auto memory = [](const std::optional<StepCost> &cost) {
            return cost ? QString::number(cost->kibibytes) : u"-"_s;
        };
        const StepCost plain = costs[Plain].value_or(StepCost{});
        row(stepDescription(step.name),
            {time(costs[Hirelings]), time(costs[Plain]), time(costs[Bare]),
             ms(step.milliseconds - plain.milliseconds)},
            {memory(costs[Hirelings]), memory(costs[Plain]), memory(costs[Bare]),
             QString::number(step.kibibytes - plain.kibibytes)});
    }
    row(u"sum of the steps' medians"_s,
        {ms(totals[Hirelings].milliseconds), ms(totals[Plain].milliseconds),
         ms(totals[Bare].milliseconds),
         ms(totals[Hirelings].milliseconds - totals[Plain].milliseconds)},
        {QString::number(totals[Hirelings].kibibytes), QString::number(totals[Plain].kibibytes),
         QString::number(totals[Bare].kibibytes),
         QString::number(totals[Hirelings].kibibytes - totals[Plain].kibibytes)});
}

// The instructions each contender carries out until its first frame, counted once each under
// valgrind: the same figure on every run, whatever else the machine is doing, where the times are
// not. False, with the reason in error, when a count fails; where valgrind is missing, says so.
bool printInstructionCounts(QTextStream &out, const StartupRunner &runner, QSize size,
                            const QString &font, QString &error)
{
    const QString valgrind = QStandardPaths::findExecutable(u"valgrind"_s);
    if (valgrind.isEmpty()) {
        out << "Instructions until the first frame: not counted, valgrind is not installed "
               "(Debian package valgrind)\n";
        return true;
    }
    std::array<qint64, ContenderCount> counts{};
    const auto started = invocations(size, font, false);
    for (std::size_t contender = 0; contender < ContenderCount; ++contender) {
        const auto count = runner.countInstructions(valgrind, started[contender].program,
                                                    started[contender].arguments, error);
        if (!count)
            return false;
        counts[contender] = *count;
    }
    const auto millions = [](qint64 count) {
        return QString::number(double(count) / instructionsPerMillion, 'f', 1);
    };
    const auto ratio = [&counts](Contender numerator, Contender denominator) {
        return ratioText(double(counts[numerator]) / double(counts[denominator]));
    };
    out << "Instructions until the first frame, xcb on the private Xvfb, counted by valgrind's "
           "callgrind (one run each; the same on every run, whatever the machine's load)\n";
    out << "  bare window " << millions(counts[Bare]) << " million, plain window "
        << millions(counts[Plain]) << " million, hirelings " << millions(counts[Hirelings])
        << " million\n";
    out << "  hirelings / plain window: " << ratio(Hirelings, Plain)
        << " (no target; work, not time: the times also hold the loading of libraries and "
           "fonts from disk and the X server's part)\n";
    out << "  next to the bare window: hirelings " << ratio(Hirelings, Bare) << ", plain window "
        << ratio(Plain, Bare) << '\n';
    return true;
}

int runBenchmark()
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QTemporaryDir runtimeDir;
    if (!runtimeDir.isValid()) {
        err << "no temporary folder for the children's runtime files\n";
        return exitCodeFailure;
    }
    QString error;
    const auto fail = [&err, &error] {
        err << "FAILED: " << error << '\n';
        return exitCodeFailure;
    };

    // The X server lives only as long as the xcb figures are taken.
    {
        const std::unique_ptr<XvfbServer> server = XvfbServer::start(error);
        if (!server)
            return fail();
        const StartupRunner runner(runtimeDir.path(), u"xcb"_s, server->display());
        QSize size;
        const auto runs = runRounds(runner, false, repetitions, size, error);
        if (!runs)
            return fail();
        printComparison(out, u"xcb platform on a private Xvfb"_s, true, size, *runs);
        out.flush();
        const auto steps = runRounds(runner, true, breakdownRepetitions, size, error);
        if (!steps)
            return fail();
        printBreakdown(out, *steps);
        out.flush();
        if (!printInstructionCounts(out, runner, size, runs->at(Hirelings).front().windowFont,
                                    error))
            return fail();
    }
    out.flush();

    const StartupRunner offscreen(runtimeDir.path(), u"offscreen"_s, QString());
    QSize size;
    const auto runs = runRounds(offscreen, false, repetitions, size, error);
    if (!runs)
        return fail();
    printComparison(out, u"offscreen platform"_s, false, size, *runs);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], childOption) == 0)
        return runProgramChild(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], stepsChildOption) == 0)
        return runStepsChild(argc, argv);
    const QCoreApplication application(argc, argv);
    return runBenchmark();
}
