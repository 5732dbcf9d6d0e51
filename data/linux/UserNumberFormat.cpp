// The user's number format on Linux: the monetary items of the C library's locale.
#include "NumberFormat.h"

#include <clocale>
#include <limits>

namespace {

// C marks a numeric lconv item that the locale leaves unset with CHAR_MAX; this is that marker as
// an int.
constexpr int unspecified = std::numeric_limits<char>::max();

QChar firstCharacter(const char *localeText, QChar fallback)
{
    const QString text = QString::fromLocal8Bit(localeText);
    return text.isEmpty() ? fallback : text.front();
}

// Widens the value through unsigned char, so a stored value stays in 0..255 even where char is
// signed. The CHAR_MAX marker gives the fallback instead.
int orDefault(char value, int fallback)
{
    return value == unspecified ? fallback : static_cast<unsigned char>(value);
}

} // namespace

NumberFormat NumberFormat::fromUserLocale()
{
    // Switches the whole process to the locale named by the environment. Without this call,
    // localeconv would report the C locale.
    std::setlocale(LC_ALL, "");
    const std::lconv *conv = std::localeconv();
    NumberFormat format;
    format.currencyString = QString::fromLocal8Bit(conv->currency_symbol);
    format.thousandSeparator = firstCharacter(conv->mon_thousands_sep, u',');
    format.decimalSeparator = firstCharacter(conv->decimal_point, u'.');
    format.currencyDecimals = orDefault(conv->frac_digits, 2);
    // With the marker as its own fallback, an unset item reaches patterns still as CHAR_MAX, while
    // a set item is only widened.
    const MonetaryConventions conventions{
        orDefault(conv->p_cs_precedes, unspecified), orDefault(conv->p_sep_by_space, unspecified),
        orDefault(conv->n_cs_precedes, unspecified), orDefault(conv->n_sep_by_space, unspecified),
        orDefault(conv->n_sign_posn, unspecified)};
    const auto [positive, negative] = patterns(conventions);
    format.currencyFormat = positive;
    format.negCurrFormat = negative;
    return format;
}
