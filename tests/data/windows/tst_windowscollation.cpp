// Names collate by the Windows collation of the user's locale, ignoring case: never by code
// points. Run under Russian regional settings.
#include "NameCollator.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

class WindowsCollationTest final : public QObject
{
    Q_OBJECT

private slots:
    void userLocaleIsRussian();
    void orderOfTwoNames_data();
    void orderOfTwoNames();
};

void WindowsCollationTest::userLocaleIsRussian()
{
    QCOMPARE(NameCollator().locale().language(), QLocale::Russian);
}

void WindowsCollationTest::orderOfTwoNames_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("expected"); // sign of compare(left, right)

    // Each pair but the last two is ordered the other way round, or told apart, by code points.
    QTest::newRow("ё stands with е, before ж") << u"ёлка"_s << u"жук"_s << -1;
    QTest::newRow("ё after е where all else is equal") << u"еж"_s << u"ёж"_s << -1;
    QTest::newRow("ё's word before a later е-word") << u"Ёж"_s << u"ель"_s << -1;
    QTest::newRow("lower-case а before capital Б") << u"а"_s << u"Б"_s << -1;
    QTest::newRow("case is ignored") << u"Алексей"_s << u"АЛЕКСЕЙ"_s << 0;
    QTest::newRow("a hyphen does not sort before letters") << u"Маквин"_s << u"Мак-Грегор"_s << -1;
    QTest::newRow("Latin before Cyrillic") << u"Zed"_s << u"Абв"_s << -1;
    QTest::newRow("alphabetical") << u"Борис"_s << u"Вадим"_s << -1;
}

void WindowsCollationTest::orderOfTwoNames()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, expected);

    const NameCollator collator;
    QCOMPARE(sign(collator.compare(left, right)), expected);
    QCOMPARE(sign(collator.compare(right, left)), -expected);
}

QTEST_GUILESS_MAIN(WindowsCollationTest)
#include "tst_windowscollation.moc"
