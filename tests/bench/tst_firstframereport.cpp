// The first-frame report: what a start-up child writes is what its parent reads, and nothing else.
#include "FirstFrameReport.h"

#include <QTest>

namespace {

// QFont::toString form; the family holds a space, which the line format carries percent-encoded,
// as the rows of rejectsOtherLines show with PT%20Sans.
const QString windowFont = u"PT Sans,-1,11,0,400,0,0,0,0,0,0,0,0,0,0,1"_qs;

} // namespace

class FirstFrameReportTest final : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatItWrites_data();
    void readsWhatItWrites();
    void rejectsOtherLines_data();
    void rejectsOtherLines();
};

void FirstFrameReportTest::readsWhatItWrites_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QByteArray>("before");

    // No earlier output: the report is the only line read.
    QTest::newRow("font with a space in its family") << windowFont << QByteArray();
    // Spaces, commas, a percent sign and letters beyond ASCII must all come back as they were.
    QTest::newRow("font named in Russian with a percent sign")
        << u"Шрифт 100 %,-1,13,0,700,1,0,0,0,0,0,0,0,0,0,1"_qs << QByteArray();
    // The child prints step marks first; fromLine must skip them and find the report after.
    QTest::newRow("after the child's step marks")
        << windowFont << QByteArray("step main 100 2000\nstep shown 200 3000\n");
}

void FirstFrameReportTest::readsWhatItWrites()
{
    QFETCH(QString, font);
    QFETCH(QByteArray, before);

    // The first value exceeds 2^32 (about 4.29 billion), so a 32-bit parse would not give it back.
    const FirstFrameReport written{123'456'789'012, 34'972, 43'210'000, QSize(612, 440), font};
    const auto read = FirstFrameReport::fromLine(before + written.toLine());
    QVERIFY(read);
    QCOMPARE(read->monotonicNanoseconds, written.monotonicNanoseconds);
    QCOMPARE(read->peakResidentKibibytes, written.peakResidentKibibytes);
    QCOMPARE(read->processorNanoseconds, written.processorNanoseconds);
    QCOMPARE(read->windowSize, written.windowSize);
    QCOMPARE(read->windowFont, written.windowFont);
}

void FirstFrameReportTest::rejectsOtherLines_data()
{
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("nothing") << QByteArray();
    // Only lines tagged first-frame count.
    QTest::newRow("another tag") << QByteArray("first-paint 1 2 3 4x5 PT%20Sans\n");
    QTest::newRow("no font") << QByteArray("first-frame 1 2 3 4x5\n");
    // With one number too few the size lands in the processor-time place and the line is refused.
    QTest::newRow("no processor time") << QByteArray("first-frame 1 2 4x5 PT%20Sans\n");
    QTest::newRow("a field too many") << QByteArray("first-frame 1 2 3 4x5 PT%20Sans 6\n");
    QTest::newRow("time not a number") << QByteArray("first-frame soon 2 3 4x5 PT%20Sans\n");
    QTest::newRow("negative memory") << QByteArray("first-frame 1 -2 3 4x5 PT%20Sans\n");
    // Zero processor time is refused, not read as a valid report.
    QTest::newRow("no processor time spent") << QByteArray("first-frame 1 2 0 4x5 PT%20Sans\n");
    QTest::newRow("size without a height") << QByteArray("first-frame 1 2 3 4x PT%20Sans\n");
    QTest::newRow("size of three sides") << QByteArray("first-frame 1 2 3 4x5x6 PT%20Sans\n");
    // Step marks alone, with no report after them, give nothing.
    QTest::newRow("a step mark only") << QByteArray("step main 100 2000\n");
}

void FirstFrameReportTest::rejectsOtherLines()
{
    QFETCH(QByteArray, line);
    // An empty result means the line was refused.
    QVERIFY(!FirstFrameReport::fromLine(line));
}

QTEST_GUILESS_MAIN(FirstFrameReportTest)
#include "tst_firstframereport.moc"
