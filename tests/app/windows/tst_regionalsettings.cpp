// When Windows announces changed regional settings, the number format is read again: money texts
// follow the settings from then on. Runs on the Windows platform, whose windows hear the
// announcement.
#include "HirelingsApplication.h"
#include "NumberFormat.h"

#include <QTest>
#include <QWidget>

#include <windows.h>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr UINT announcementTimeoutMs = 5000;

QString currencySymbolSetting()
{
    std::array<wchar_t, 32> buffer{};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, buffer.data(),
                                      int(buffer.size()));
    return length > 1 ? QString::fromWCharArray(buffer.data(), length - 1) : QString();
}

void setCurrencySymbolSetting(const QString &symbol)
{
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY,
                   reinterpret_cast<const wchar_t *>(symbol.utf16()));
}

// What the Regional Settings of the Control Panel send once the user has changed something.
void announce(const wchar_t *section)
{
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(section),
                        SMTO_ABORTIFHUNG, announcementTimeoutMs, nullptr);
}

} // namespace

class RegionalSettingsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void changedSettingsAreReadAgain();
    void otherAnnouncementsChangeNothing();

private:
    QString m_originalSymbol;
    std::unique_ptr<QWidget> m_window;
};

void RegionalSettingsTest::init()
{
    m_originalSymbol = currencySymbolSetting();
    // The announcement reaches top-level windows: the program has its main window.
    m_window = std::make_unique<QWidget>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    processNumberFormat() = NumberFormat::fromUserLocale();
    processNumberFormat().applyWholeAmountOverrides();
}

void RegionalSettingsTest::cleanup()
{
    setCurrencySymbolSetting(m_originalSymbol);
    m_window.reset();
}

void RegionalSettingsTest::changedSettingsAreReadAgain()
{
    QCOMPARE(processNumberFormat().moneyText(6000), u"6 000"_s);
    const QString symbol = u"Кр"_s;
    setCurrencySymbolSetting(symbol);
    QCOMPARE(currencySymbolSetting(), symbol);
    announce(L"intl");
    // The symbol, the separator and the decimals are the settings' again, overrides undone.
    QTRY_COMPARE(processNumberFormat().currencyString, symbol);
    QVERIFY(processNumberFormat().moneyText(6000).contains(symbol));
    QCOMPARE(processNumberFormat().thousandSeparator,
             NumberFormat::fromUserLocale().thousandSeparator);
}

void RegionalSettingsTest::otherAnnouncementsChangeNothing()
{
    setCurrencySymbolSetting(u"Кр"_s);
    announce(L"Environment");
    announce(L"ImmersiveColorSet");
    QTest::qWait(200);
    QCOMPARE(processNumberFormat().currencyString, QString());
    QCOMPARE(processNumberFormat().moneyText(6000), u"6 000"_s);
}

int main(int argc, char *argv[])
{
    HirelingsApplication application(argc, argv);
    RegionalSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_regionalsettings.moc"
