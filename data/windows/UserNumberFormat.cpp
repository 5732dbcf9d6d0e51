// The user's number format on Windows: the six items read from the user's regional settings.
#include "NumberFormat.h"

#include <windows.h>

#include <array>

namespace {

// Longer than any item Windows allows (a currency symbol has at most 13 characters).
constexpr int itemCapacity = 32;

QString localeText(LCTYPE item)
{
    std::array<wchar_t, itemCapacity> buffer{};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer.data(), itemCapacity);
    // The length counts the terminating null; 0 means the item could not be read.
    if (length <= 1)
        return {};
    return QString::fromWCharArray(buffer.data(), length - 1);
}

int localeNumber(LCTYPE item, int fallback)
{
    DWORD value = 0;
    const int read =
        GetLocaleInfoW(LOCALE_USER_DEFAULT, item | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&value), sizeof(value) / sizeof(wchar_t));
    return read > 0 ? static_cast<int>(value) : fallback;
}

QChar firstCharacter(LCTYPE item, QChar fallback)
{
    const QString text = localeText(item);
    return text.isEmpty() ? fallback : text.front();
}

} // namespace

NumberFormat NumberFormat::fromUserLocale()
{
    NumberFormat format;
    format.currencyString = localeText(LOCALE_SCURRENCY);
    format.thousandSeparator = firstCharacter(LOCALE_STHOUSAND, u',');
    format.decimalSeparator = firstCharacter(LOCALE_SDECIMAL, u'.');
    format.currencyDecimals = localeNumber(LOCALE_ICURRDIGITS, format.currencyDecimals);
    format.currencyFormat = localeNumber(LOCALE_ICURRENCY, format.currencyFormat);
    format.negCurrFormat = localeNumber(LOCALE_INEGCURR, format.negCurrFormat);
    return format;
}
