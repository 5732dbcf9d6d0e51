// The number format read from the user's regional settings on Windows, and the money texts made
// with it, under Russian and under English (United States) settings.
#include "NumberFormat.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The settings the test runs under, named by the test's registration: "ru" or "en".
QString region()
{
    return qEnvironmentVariable("HIRELINGS_TEST_REGION");
}

} // namespace

class UserNumberFormatTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void itemsComeFromTheRegionalSettings();
    void moneyTexts_data();
    void moneyTexts();
};

void UserNumberFormatTest::initTestCase()
{
    QVERIFY2(region() == u"ru" || region() == u"en",
             "HIRELINGS_TEST_REGION must name the regional settings: ru or en");
}

// The six items as a current Windows gives them for each region.
void UserNumberFormatTest::itemsComeFromTheRegionalSettings()
{
    const NumberFormat format = NumberFormat::fromUserLocale();
    if (region() == u"ru") {
        QCOMPARE(format.currencyString, u"₽"_s);
        QCOMPARE(format.thousandSeparator, QChar(0x00A0));
        QCOMPARE(format.decimalSeparator, u',');
        QCOMPARE(format.currencyDecimals, 2);
        QCOMPARE(format.currencyFormat, 3);
        QCOMPARE(format.negCurrFormat, 8);
    } else {
        QCOMPARE(format.currencyString, u"$"_s);
        QCOMPARE(format.thousandSeparator, u',');
        QCOMPARE(format.decimalSeparator, u'.');
        QCOMPARE(format.currencyDecimals, 2);
        QCOMPARE(format.currencyFormat, 0);
        QCOMPARE(format.negCurrFormat, 0);
    }
}

void UserNumberFormatTest::moneyTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Russian settings put the symbol after the number with a space (pattern 3), which stays
    // although the symbol is empty; English ones before it without a space (pattern 0), and
    // negative amounts in parentheses there, with a leading minus and a space in Russian.
    const bool russian = region() == u"ru";
    const QString after = russian ? u" "_s : QString();
    QTest::newRow("6000") << 6000.0 << u"6 000"_s + after;
    QTest::newRow("999") << 999.0 << u"999"_s + after;
    QTest::newRow("1000") << 1000.0 << u"1 000"_s + after;
    QTest::newRow("100000") << 100000.0 << u"100 000"_s + after;
    QTest::newRow("0") << 0.0 << u"0"_s + after;
    QTest::newRow("-5000") << -5000.0 << (russian ? u"-5 000 "_s : u"(5 000)"_s);
}

// Whatever the settings' symbol, separator and decimals, amounts read as whole numbers grouped
// by a plain space once the overrides are applied; the patterns stay the settings'.
void UserNumberFormatTest::moneyTexts()
{
    QFETCH(double, value);
    QFETCH(QString, expected);

    NumberFormat format = NumberFormat::fromUserLocale();
    format.applyWholeAmountOverrides();
    QCOMPARE(format.moneyText(value), expected);
}

QTEST_GUILESS_MAIN(UserNumberFormatTest)
#include "tst_usernumberformat.moc"
