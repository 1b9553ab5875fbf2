/*
 * Converts between numbers, dates and text under the process-wide FormatSettings, which the
 * locale-dependent functions read at each call, so a change applies at once. Number output first
 * takes the value to 15 significant digits with toDecimal15. formatFloat then rounds and lays
 * those digits out by a parsed Picture, while floatToStr picks plain or exponent form. Text input
 * goes through the strict parsers parseInteger, parseFloat and parseDate. The try functions return
 * their success, the plain ones throw EConvertError and the Def ones fall back to a default. Dates
 * print from a picture through formatDate and are read back in the field order of the short date
 * format.
 */
#include "platform/format.h"

#include "platform/exceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace tov {

// A function-local static is built on the first call, with initialisation the language makes
// thread-safe, and is shared by every caller for the rest of the process. Callers get a mutable
// reference, so any change is seen by all later conversions.
FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

namespace {

// ---------------------------------------------------------------------------
// Decimal expansion

// |value| to 15 significant digits: value = 0.d0 d1 ... x 10^(exponent + 1),
// i.e. d0 stands for 10^exponent. Zero gives "000000000000000" and 0.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// to_chars in scientific form with 14 decimals gives exactly 15 significant digits, as in
// "d.dddddddddddddde+XX". The loop copies the digits before 'e' without the point, and the
// exponent is read after 'e'. For 1234.5 the text is "1.23450000000000e+03", giving digits
// "123450000000000" and exponent 3. The sign is dropped here, and callers test value themselves.
Decimal toDecimal15(double value)
{
    // to_chars is independent of the C locale, unlike printf.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    Decimal d;
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    // from_chars for integers does not accept a leading '+', so it is skipped; a '-' is left for
    // from_chars to read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), d.exponent);
    return d;
}

// Called only for non-finite values, so anything that is not NaN is an infinity signed by its own
// sign.
std::string specialText(double value)
{
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Strips only spaces and tabs; any other whitespace stays part of the text, and the parsers then
// reject it.
std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns 0..15 for a hex digit in either case, or -1, which callers treat as an invalid
// character.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// ---------------------------------------------------------------------------
// Picture formats

struct Picture {
    std::string prefix, suffix;
    // The count of forced integer digits; the integer part is padded with zeros up to this count.
    int minIntDigits = 0;
    bool grouping = false;
    // minDecimals is the position of the last '0' after the point, so decimals up to it always
    // print; maxDecimals counts every '0' and '#' after the point and is the number of decimals
    // rounding keeps.
    int minDecimals = 0;
    int maxDecimals = 0;
};

bool isPlaceholder(char c) { return c == '0' || c == '#' || c == ',' || c == '.'; }

// Only the first contiguous run of '0', '#', ',' and '.' is the number body: everything before it
// is the prefix and everything after it, even later placeholders, the suffix. "#,##0.00" gives
// grouping, one forced integer digit, and 2 minimum and maximum decimals; "0.###" gives 1, 0 and
// 3. A pattern without placeholders is all prefix and prints the rounded integer part after it.
Picture parsePicture(const std::string& pattern)
{
    Picture p;
    const auto first = pattern.find_first_of("0#,.");
    if (first == std::string::npos) {
        p.prefix = pattern;
        return p;
    }
    auto last = first;
    while (last < pattern.size() && isPlaceholder(pattern[last])) ++last;
    p.prefix = pattern.substr(0, first);
    p.suffix = pattern.substr(last);
    const std::string_view body(pattern.data() + first, last - first);

    // Only the first '.' splits the body; a ',' after it, or a second '.', is neither '0' nor '#'
    // and is ignored.
    const auto point = body.find('.');
    const auto intPart = body.substr(0, point);
    // For "#0#" the '#' before the first '0' stays optional and the other two are counted, giving
    // minIntDigits 2.
    bool seenZero = false;
    for (char c : intPart) {
        if (c == ',') p.grouping = true;
        else if (c == '0') seenZero = true;
        // Every placeholder from the first forced digit on is forced too.
        if ((c == '0' || c == '#') && seenZero) ++p.minIntDigits;
    }
    if (point != std::string_view::npos) {
        int pos = 0;
        for (char c : body.substr(point + 1)) {
            if (c == '0' || c == '#') {
                ++pos;
                // Keeps the position of the last '0', so "0.0#0" forces all three decimals.
                if (c == '0') p.minDecimals = pos;
            }
        }
        p.maxDecimals = pos;
    }
    return p;
}

// The first group has digits.size() % 3 digits, and a separator goes before each later group of
// three. "1234567" has lead 1 and becomes "1,234,567"; "123456" has lead 0 and becomes "123,456",
// where i != 0 keeps a separator off the front. A '\0' separator turns grouping off.
std::string groupThousands(const std::string& digits, char separator)
{
    if (separator == '\0' || digits.size() <= 3) return digits;
    std::string out;
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i % 3) == lead) out.push_back(separator);
        out.push_back(digits[i]);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Text to number

// Parses an integer and checks it against [minValue, maxValue]; hexadecimal
// texts may also give the full unsigned bit pattern of the type
// ("$FFFFFFFF" is -1 as a 32-bit integer).
template <typename T>
bool parseInteger(const std::string& text, T& out)
{
    using U = std::make_unsigned_t<T>;
    // Blanks are trimmed only around the whole text; a blank between the sign or prefix and the
    // digits makes it invalid. The sign comes before the '$' or "0x" prefix, as in "-$10".
    std::string_view s = trimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    bool hex = false;
    if (!s.empty() && s.front() == '$') {
        hex = true;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hex = true;
        s.remove_prefix(2);
    }
    if (s.empty()) return false;

    const unsigned base = hex ? 16 : 10;
    const U limit = std::numeric_limits<U>::max();
    U magnitude = 0;
    for (char c : s) {
        const int v = hex ? hexValue(c) : (isDigit(c) ? c - '0' : -1);
        if (v < 0) return false;
        // The check comes before the multiplication: magnitude * base + v fits in U exactly when
        // magnitude <= (limit - v) / base, so the unsigned arithmetic never wraps while digits are
        // read.
        if (magnitude > (limit - static_cast<U>(v)) / base) return false;
        magnitude = static_cast<U>(magnitude * base + static_cast<U>(v));
    }

    const U maxPositive = static_cast<U>(std::numeric_limits<T>::max());
    if (negative) {
        // The negative range reaches one past maxPositive. For a 32-bit int, "-2147483648" has
        // magnitude maxPositive + 1 and maps straight to min(), because negating that magnitude as
        // T would overflow. Negative hex keeps the same limit, so "-$FFFFFFFF" is rejected.
        if (magnitude > maxPositive + 1) return false;
        out = magnitude == maxPositive + 1 ? std::numeric_limits<T>::min()
                                           : static_cast<T>(-static_cast<T>(magnitude));
        return true;
    }
    // Decimal text above max() fails, while hex is accepted up to the full unsigned range.
    if (magnitude > maxPositive && !hex) return false;
    out = static_cast<T>(magnitude);  // a hex bit pattern wraps (two's complement)
    return true;
}

// Accepts only the settings' decimal separator, so "1.5" fails when that separator is ','. normal
// is built with '.' so the locale-independent from_chars can read it. The sign is held apart and
// applied at the end, since from_chars rejects a leading '+'. At least one digit must stand on
// either side of the separator: with ',' as separator, "5," and ",5" pass but "," alone fails.
bool parseFloat(const std::string& text, double& out)
{
    const std::string_view s = trimBlanks(text);
    const char sep = formatSettings().decimalSeparator;
    std::size_t i = 0;
    std::string normal;  // the same number spelled for from_chars
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int intDigits = 0, fracDigits = 0;
    int leadingIntZeros = 0, leadingFracZeros = 0;
    bool nonzeroSeen = false;
    while (i < s.size() && isDigit(s[i])) {
        if (s[i] != '0') nonzeroSeen = true;
        else if (!nonzeroSeen) ++leadingIntZeros;
        normal.push_back(s[i++]);
        ++intDigits;
    }
    if (i < s.size() && s[i] == sep) {
        ++i;
        normal.push_back('.');
        while (i < s.size() && isDigit(s[i])) {
            if (s[i] != '0') nonzeroSeen = true;
            else if (!nonzeroSeen) ++leadingFracZeros;
            normal.push_back(s[i++]);
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) return false;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        normal.push_back('e');
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            normal.push_back(s[i++]);
        }
        const std::size_t expStart = i;
        while (i < s.size() && isDigit(s[i])) {
            // Accumulation stops once the exponent reaches 100000, far past any double's range, so
            // a long digit run cannot overflow the counter; the full digits still go to
            // from_chars.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
            normal.push_back(s[i++]);
        }
        // An 'e' needs at least one digit after its optional sign, so "1e" and "1e+" fail.
        if (i == expStart) return false;
        if (expNegative) exponent = -exponent;
    }
    // Any leftover character makes the text invalid, as in "1.5x" or "1 000".
    if (i != s.size()) return false;

    double value = 0.0;
    const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), value,
                                     std::chars_format::general);
    if (res.ptr != normal.data() + normal.size()) return false;
    // from_chars reports out of range in both directions and leaves value untouched, so the code
    // decides here: an all-zero mantissa and an underflow give 0, while an overflow fails.
    if (res.ec == std::errc::result_out_of_range) {
        if (!nonzeroSeen) {
            value = 0.0;
        } else {
            // Position of the leading digit tells overflow from underflow.
            const long long lead = intDigits > leadingIntZeros
                                       ? static_cast<long long>(intDigits - leadingIntZeros - 1)
                                       : -static_cast<long long>(leadingFracZeros + 1);
            if (lead + exponent > 0) return false;  // too large for a double
            value = 0.0;
        }
    } else if (res.ec != std::errc()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

// ---------------------------------------------------------------------------
// Dates

long long daysFromCivil(int y, int m, int d)
{
    // Years are counted from March, so the leap day is the last day of the year and January and
    // February belong to the year before. An era of 400 years is 146097 days; era rounds down for
    // negative years, yoe is 0..399 and doy 0..365 from March. For 1970-01-01, y becomes 1969, era
    // 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;  // days since 1970-01-01
}

// Pads the magnitude with zeros to width and puts any '-' before the padding, so padNumber(-5, 2)
// is "-05". Longer numbers are not cut.
std::string padNumber(int value, int width)
{
    std::string s = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return value < 0 ? "-" + s : s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The order of day, month and year in a date picture, as 'd', 'm', 'y'.
std::string fieldOrder(const std::string& picture)
{
    // Takes the first d, m and y outside quoted text, in either case, so "yyyy-mm-dd" gives "ymd".
    // A picture without all three letters falls back to "dmy", and an unclosed quote hides the
    // rest of the picture.
    std::string order;
    char quote = 0;
    for (char c : picture) {
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        const char l = lower(c);
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order.push_back(l);
    }
    return order.size() == 3 ? order : std::string("dmy");
}

bool parseDate(const std::string& text, Date& out)
{
    const FormatSettings& fs = formatSettings();
    // Separators: the locale's, and whatever the short date format spells
    // out between its fields, so that dateToStr always reads back.
    std::string separators(1, fs.dateSeparator);
    // Skips field letters, quote marks, digits and '/', which formatDate prints as dateSeparator.
    // Any other character of the short date format, such as '-' in "yyyy-mm-dd", is also accepted
    // between fields.
    for (char c : fs.shortDateFormat) {
        const char l = lower(c);
        if (l == 'd' || l == 'm' || l == 'y' || c == '"' || c == '\'' || c == '/' || isDigit(c)) continue;
        if (separators.find(c) == std::string::npos) separators.push_back(c);
    }
    const std::string order = fieldOrder(fs.shortDateFormat);

    std::string_view s = trimBlanks(text);
    int values[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int field = 0; field < 3; ++field) {
        if (field > 0) {
            if (i >= s.size() || separators.find(s[i]) == std::string::npos) return false;
            ++i;
        }
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) {
            // This is true when a fifth digit is reached, so each field has at most 4 digits and
            // values cannot overflow.
            if (i - start >= 4) return false;
            values[field] = values[field] * 10 + (s[i] - '0');
            ++i;
        }
        lengths[field] = static_cast<int>(i - start);
        if (lengths[field] == 0) return false;
    }
    if (i != s.size()) return false;

    int y = 0, m = 0, d = 0;
    for (int field = 0; field < 3; ++field) {
        switch (order[static_cast<std::size_t>(field)]) {
        case 'd':
            if (lengths[field] > 2) return false;
            d = values[field];
            break;
        case 'm':
            if (lengths[field] > 2) return false;
            m = values[field];
            break;
        default:
            y = values[field];
            // With base = current year - 50, adding base's century, and then 100 if the result is
            // still below base, puts the year in [base, base + 99]. If base is 1974, "05" gives
            // 1905, below base, so 2005, while "80" gives 1980. Years of three or four digits are
            // taken as written.
            if (lengths[field] <= 2) {
                // Two-digit year: the century that puts it within 50 years
                // before and 49 years after the current year.
                const int base = today().year - 50;
                y += base / 100 * 100;
                if (y < base) y += 100;
            }
            break;
        }
    }
    // Checks the month length, leap years included, so a day past the month's end fails rather
    // than rolling into the next month.
    if (!isValidDate(y, m, d)) return false;
    out = Date{y, m, d};
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

std::string formatFloat(const std::string& pattern, double value)
{
    if (!std::isfinite(value)) return specialText(value);
    const FormatSettings& fs = formatSettings();
    const Picture p = parsePicture(pattern);

    // Rounding works on the 15 decimal digits, not on the binary value: 2.675 has digits
    // "267500000000000", so "0.00" gives "2.68", half away from zero.
    Decimal dec = toDecimal15(value);
    std::string& digits = dec.digits;
    // Digits kept: the integer digits plus the pattern's decimals.
    const int keep = dec.exponent + 1 + p.maxDecimals;
    // A keep below zero means the first digit lies two or more places past the last decimal, so
    // the value rounds to zero: 0.0004 with "0.00" has keep -1.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            // The carry runs through trailing nines; if every kept digit was 9, a '1' is prepended
            // and the exponent grows. 9.996 with "0.00" keeps "999", becomes "1000" with exponent
            // 1 and prints "10.00". A keep of 0 works the same way: 0.006 with "0.00" becomes
            // digits "1" with exponent -2, printed "0.01".
            int k = keep - 1;
            while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') digits[static_cast<std::size_t>(k--)] = '0';
            if (k >= 0) {
                ++digits[static_cast<std::size_t>(k)];
            } else {
                digits.insert(digits.begin(), '1');
                ++dec.exponent;
            }
        }
    }

    // intCount is zero or negative for values below 1, which leaves intDigits empty; fraction
    // indexes below zero or past the kept digits read as '0'.
    const int intCount = dec.exponent + 1;
    std::string intDigits;
    for (int k = 0; k < intCount; ++k)
        intDigits.push_back(k < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k)] : '0');
    std::string fracDigits;
    for (int k = 0; k < p.maxDecimals; ++k) {
        const int idx = intCount + k;
        fracDigits.push_back(idx >= 0 && idx < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(idx)] : '0');
    }

    // Tested on the rounded digits before any trimming, so -0.001 with "0.00" prints "0.00"
    // without a sign.
    const bool isZero = intDigits.find_first_not_of('0') == std::string::npos &&
                        fracDigits.find_first_not_of('0') == std::string::npos;

    const auto firstNonZero = intDigits.find_first_not_of('0');
    // Leading zeros come off and are then padded back to minIntDigits, so "000000" prints 42 as
    // "000042" and "#.##" prints 0.5 as ".5".
    intDigits.erase(0, firstNonZero == std::string::npos ? intDigits.size() : firstNonZero);
    if (static_cast<int>(intDigits.size()) < p.minIntDigits)
        intDigits.insert(0, static_cast<std::size_t>(p.minIntDigits) - intDigits.size(), '0');
    while (static_cast<int>(fracDigits.size()) > p.minDecimals && fracDigits.back() == '0') fracDigits.pop_back();
    // With no forced digits and nothing left, as for 0.3 with "#", a single "0" prints.
    if (intDigits.empty() && fracDigits.empty()) intDigits = "0";

    std::string out;
    // The minus sign goes before the prefix, so -5 with "$0" gives "-$5".
    if (value < 0 && !isZero) out.push_back('-');
    out += p.prefix;
    out += p.grouping ? groupThousands(intDigits, fs.thousandSeparator) : intDigits;
    if (!fracDigits.empty()) {
        out.push_back(fs.decimalSeparator);
        out += fracDigits;
    }
    out += p.suffix;
    return out;
}

std::string floatToStr(double value)
{
    if (!std::isfinite(value)) return specialText(value);
    if (value == 0.0) return "0";
    const char sep = formatSettings().decimalSeparator;
    Decimal dec = toDecimal15(value);
    // Trailing zeros are dropped but one digit always stays. e is the exponent after the 15-digit
    // rounding, so a value just below 1E15 that rounds up already takes the exponent form.
    std::string digits = dec.digits;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int e = dec.exponent;

    std::string out = value < 0 ? "-" : "";
    // For example, 1.5e-6 has e -6 and gives "1.5E-6", and 0.00015 has e -4 and gives "0.00015".
    // 123000 has e 5 and digits "123", padded to "123000", and 12.5 splits after two integer
    // digits.
    if (e >= 15 || e < -5) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back(sep);
            out.append(digits, 1);
        }
        out += "E" + std::to_string(e);
    } else if (e >= 0) {
        const auto intCount = static_cast<std::size_t>(e + 1);
        if (digits.size() <= intCount) {
            out += digits + std::string(intCount - digits.size(), '0');
        } else {
            out.append(digits, 0, intCount);
            out.push_back(sep);
            out.append(digits, intCount);
        }
    } else {
        out += "0";
        out.push_back(sep);
        // -e - 1 zeros go between the point and the digits: an e of -3 puts two zeros in, as in
        // 0.00123.
        out += std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
    }
    return out;
}

std::string intToStr(long long value) { return std::to_string(value); }

// The out type sets the accepted range; out is written only on success.
bool tryStrToInt(const std::string& s, int& out) { return parseInteger(s, out); }
bool tryStrToInt64(const std::string& s, long long& out) { return parseInteger(s, out); }
bool tryStrToFloat(const std::string& s, double& out) { return parseFloat(s, out); }

int strToInt(const std::string& s)
{
    int v = 0;
    // The message carries the text exactly as given, blanks included.
    if (!parseInteger(s, v)) throw EConvertError("'" + s + "' is not a valid integer value");
    return v;
}

long long strToInt64(const std::string& s)
{
    long long v = 0;
    if (!parseInteger(s, v)) throw EConvertError("'" + s + "' is not a valid integer value");
    return v;
}

double strToFloat(const std::string& s)
{
    double v = 0;
    if (!parseFloat(s, v)) throw EConvertError("'" + s + "' is not a valid floating point value");
    return v;
}

int strToIntDef(const std::string& s, int def)
{
    int v = 0;
    return parseInteger(s, v) ? v : def;
}

double strToFloatDef(const std::string& s, double def)
{
    double v = 0;
    return parseFloat(s, v) ? v : def;
}

long long roundHalfEven(double v)
{
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (std::isnan(v) || v >= limit || v < -limit) throw Exception("Invalid floating point operation");
    // Works from floor(v). For 2.5, diff is 0.5 and floor 2 is even, so 2; for 3.5, floor 3 is
    // odd, so 4; for -2.5, floor is -3 and fmod gives -1, not 0, so -2.
    const double floorV = std::floor(v);
    const double diff = v - floorV;  // exact for doubles
    double r = floorV;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floorV, 2.0) != 0.0)) r = floorV + 1.0;
    if (r >= limit) throw Exception("Invalid floating point operation");
    return static_cast<long long>(r);
}

// ---------------------------------------------------------------------------

bool isValidDate(int y, int m, int d)
{
    // Years 1..9999 under the Gregorian leap rule: a year divisible by 100 is leap only when it is
    // also divisible by 400.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

Date today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the reentrant POSIX form; the date follows the process time zone.
    localtime_r(&now, &local);
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int dayOfWeek(const Date& d)
{
    const long long days = daysFromCivil(d.year, d.month, d.day);  // 1970-01-01 was a Thursday
    // % on a negative count is negative in C++, so 7 is added before the shift of 4 for Thursday:
    // day -1 gives (-1 + 7 + 4) % 7 = 3, Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

std::string formatDate(const std::string& picture, const Date& d)
{
    const FormatSettings& fs = formatSettings();
    const std::string& pic = picture.empty() ? fs.shortDateFormat : picture;
    const bool monthOk = d.month >= 1 && d.month <= 12;
    // monthIndex is forced into range; month names print empty when monthOk is false, while "m"
    // and "mm" print the number as it stands.
    const auto monthIndex = static_cast<std::size_t>(monthOk ? d.month - 1 : 0);
    const auto dayIndex = static_cast<std::size_t>(dayOfWeek(d));

    std::string out;
    std::size_t i = 0;
    while (i < pic.size()) {
        const char c = pic[i];
        if (c == '"' || c == '\'') {
            // Quoted text is copied without its quotes, and an unclosed quote copies the rest of
            // the picture.
            const auto end = pic.find(c, i + 1);
            if (end == std::string::npos) {
                out.append(pic, i + 1);
                break;
            }
            out.append(pic, i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == '/') {
            out.push_back(fs.dateSeparator);
            ++i;
            continue;
        }
        const char l = lower(c);
        if (l != 'd' && l != 'm' && l != 'y') {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pic.size() && lower(pic[i + run]) == l) ++run;
        if (l == 'y') {
            // One or two y's print the last two year digits, and three or more print the year
            // padded to four.
            out += run <= 2 ? padNumber(d.year % 100, 2) : padNumber(d.year, 4);
            i += run;
            continue;
        }
        // Runs longer than four are cut to four and the rest starts a new run, so "ddddd" prints
        // the long day name and then the day number.
        run = std::min<std::size_t>(run, 4);
        if (l == 'd') {
            switch (run) {
            case 1: out += std::to_string(d.day); break;
            case 2: out += padNumber(d.day, 2); break;
            case 3: out += fs.shortDayNames[dayIndex]; break;
            default: out += fs.longDayNames[dayIndex]; break;
            }
        } else {
            switch (run) {
            case 1: out += std::to_string(d.month); break;
            case 2: out += padNumber(d.month, 2); break;
            case 3: out += monthOk ? fs.shortMonthNames[monthIndex] : std::string(); break;
            default: out += monthOk ? fs.longMonthNames[monthIndex] : std::string(); break;
            }
        }
        i += run;
    }
    return out;
}

// Uses the same short date format that strToDate takes its field order and separators from.
std::string dateToStr(const Date& d) { return formatDate(formatSettings().shortDateFormat, d); }

bool tryStrToDate(const std::string& s, Date& out) { return parseDate(s, out); }

Date strToDate(const std::string& s)
{
    Date d;
    if (!parseDate(s, d)) throw EConvertError("'" + s + "' is not a valid date");
    return d;
}

}  // namespace tov
