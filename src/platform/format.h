#pragma once
// Number and date texts: picture formats for what the user sees, the general
// number form the files use, and the strict text-to-number conversions the
// input fields and the readers rely on. Everything follows the user's locale
// settings held in formatSettings(); nothing here depends on the C locale.
#include <array>
#include <compare>
#include <string>

namespace tov {

// The user's locale, set once at start-up.
struct FormatSettings {
    char decimalSeparator = '.';
    char thousandSeparator = ',';           // '\0' means: no grouping
    std::string shortDateFormat = "dd/mm/yyyy";  // used by dateToStr/strToDate
    char dateSeparator = '/';
    std::array<std::string, 12> longMonthNames{"January", "February", "March",     "April",
                                               "May",     "June",     "July",      "August",
                                               "September", "October", "November", "December"};
    std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 7> longDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> shortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
};

// Process-wide settings; mutable (tests change them and restore them).
FormatSettings& formatSettings();

// Picture formats such as "0.00", "#,##0.00", "#,##0", "0.###", "000000".
// '0' is a forced digit, '#' an optional one, ',' in the integer part groups
// thousands, '.' is the decimal point; separators come from formatSettings().
// Text before the first and after the last placeholder is copied as is.
// The value is first taken to 15 significant digits, then rounded half away
// from zero to the pattern's decimals; a negative value that rounds to zero
// prints without sign. Infinities and NaN print as "INF", "-INF", "NAN".
std::string formatFloat(const std::string& pattern, double value);

// General form: up to 15 significant digits, trailing zeros dropped, locale
// decimal separator, no grouping. Exponent form ("1E15", "1.5E-6") when the
// decimal exponent is 15 or more, or the magnitude is below 0.00001.
std::string floatToStr(double value);
std::string intToStr(long long value);

// Conversions. Blanks around the number are allowed, as is a sign; integers
// also take hexadecimal "$1F" or "0x1F". Failures throw EConvertError with
// "'<text>' is not a valid integer value" or
// "'<text>' is not a valid floating point value".
int strToInt(const std::string& s);
long long strToInt64(const std::string& s);
double strToFloat(const std::string& s);
bool tryStrToInt(const std::string& s, int& out);
bool tryStrToInt64(const std::string& s, long long& out);
bool tryStrToFloat(const std::string& s, double& out);
int strToIntDef(const std::string& s, int def);
double strToFloatDef(const std::string& s, double def);

// Nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// A NaN or a value outside the 64-bit range throws tov::Exception
// ("Invalid floating point operation").
long long roundHalfEven(double v);

struct Date {
    int year = 1899;
    int month = 12;
    int day = 30;
    auto operator<=>(const Date&) const = default;
};

bool isValidDate(int y, int m, int d);
Date today();  // local date from the system clock
// 0 = Sunday ... 6 = Saturday.
int dayOfWeek(const Date& d);

// Date pictures: "d", "dd", "ddd", "dddd", "m", "mm", "mmm", "mmmm", "yy",
// "yyyy" (letters in either case); '/' prints the locale's date separator;
// text in double or single quotes is literal; anything else prints as is.
// An empty picture means the short date format.
std::string formatDate(const std::string& picture, const Date& d);
std::string dateToStr(const Date& d);
// Reads day, month and year in the order of the short date format, separated
// by the date separator (or the separator the format itself spells out).
// Throws EConvertError "'<text>' is not a valid date".
Date strToDate(const std::string& s);
bool tryStrToDate(const std::string& s, Date& out);

}  // namespace tov
