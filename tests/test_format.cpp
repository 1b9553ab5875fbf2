/*
 * Tests the number and date conversions: float pictures, the general float form, integer and float
 * parsing with exact error messages, half-to-even rounding, and date checking, formatting and
 * parsing. All of them read one shared settings object that tov::formatSettings() hands out by
 * reference, and several tests change it: decimal comma, date separator or short date format. The
 * fixture copies that object before each test and assigns it back afterwards, so no change reaches
 * the next test. Most tests run a table of cases and stream the input into the failure message, so
 * a failing row names itself.
 */
#include "platform/exceptions.h"
#include "platform/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using tov::Date;

// Every test may change the locale; the fixture puts the default back.
class FormatTest : public ::testing::Test {
protected:
    // saved_ is a plain member, so it holds a full copy. The assignment in TearDown undoes every
    // field, including shortDateFormat and dateSeparator, which useDecimalComma never touches.
    void SetUp() override { saved_ = tov::formatSettings(); }
    void TearDown() override { tov::formatSettings() = saved_; }

    // Both separators are swapped together. The expected texts such as "1.234.567,89" need the
    // point as the group mark and the comma as the decimal mark at the same time.
    static void useDecimalComma()
    {
        tov::formatSettings().decimalSeparator = ',';
        tov::formatSettings().thousandSeparator = '.';
    }

private:
    tov::FormatSettings saved_;
};

// One table row: the picture, the input value and the exact text expected.
struct PictureCase {
    const char* pattern;
    double value;
    const char* expected;
};

// The expectations show that the value is first cut to 15 significant digits and then rounded half
// away from zero. 2.675 is stored slightly below 2.675, but its 15-digit form is 2.67500000000000,
// so it becomes "2.68". A result that rounds to zero shows no minus sign. In a picture, "0" forces
// a digit, "#" adds one only if needed, "," asks for groups of three, and other text such as " %"
// is copied as it stands.
TEST_F(FormatTest, FormatFloatPictures)
{
    const std::vector<PictureCase> cases = {
        // two decimals; the 15-digit step removes binary noise before rounding
        {"0.00", 2.675, "2.68"},
        {"0.00", -2.675, "-2.68"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 0.005, "0.01"},
        {"0.00", 0.125, "0.13"},  // half away from zero, not to even
        {"0.00", -0.004, "0.00"},  // no "-0.00"
        {"0.00", -0.005, "-0.01"},
        {"0.00", 0.0, "0.00"},
        {"0.00", 99.995, "100.00"},  // carry into a new digit
        {"0.00", 1234.5, "1234.50"},
        {"0.00", 1e-20, "0.00"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"#,##0.00", 999.999, "1,000.00"},
        {"#,##0.00", 123.0, "123.00"},
        {"#,##0.00", 0.5, "0.50"},
        {"#,##0.00", 0.0, "0.00"},
        {"#,##0", 1e9, "1,000,000,000"},
        {"#,##0", 1234567.0, "1,234,567"},
        {"#,##0", 999.5, "1,000"},
        {"#,##0", 100.0, "100"},
        {"#,##0", 2.5, "3"},
        {"#,##0", -2.5, "-3"},
        {"#,##0", -0.4, "0"},
        {"#,##0", 1e20, "100,000,000,000,000,000,000"},
        {"#,##0.###", 1234.5, "1,234.5"},
        {"#,##0.###", 1234.0, "1,234"},
        {"#,##0.###", 1.23456, "1.235"},
        {"#,##0.###", 0.0005, "0.001"},
        {"#,##0.###", 1234567.1239, "1,234,567.124"},
        {"0.0000", 1.5, "1.5000"},
        {"0.0000", 0.12345, "0.1235"},
        {"0.0000", 0.00005, "0.0001"},
        {"0.0000", 0.00004, "0.0000"},
        {"000000", 7.0, "000007"},
        {"000000", 123456.0, "123456"},
        {"000000", 1234567.0, "1234567"},
        {"000000", 20.5, "000021"},
        {"000000", 0.0, "000000"},
        {"00#", 5.0, "005"},
        {"00#", 1234.0, "1234"},
        {"0.###", 1.5, "1.5"},
        {"0.###", 2.0, "2"},
        {"0.###", 3.14159, "3.142"},
        {"0.###", 0.0004, "0"},
        {"0.###", -0.0004, "0"},
        {"#0.00", 0.5, "0.50"},
        {"#0.00", 12.345, "12.35"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.49, "0"},
        {"0", 1e15, "1000000000000000"},
        {"0.0", 1.15, "1.2"},
        {"0.0", 0.05, "0.1"},
        {"0.0", 0.04, "0.0"},
        {"0.0", -0.05, "-0.1"},
        {"0.0", 12.25, "12.3"},
        {"0.00 %", 12.5, "12.50 %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tov::formatFloat(c.pattern, c.value), c.expected) << c.pattern << " with " << c.value;
}

// The picture keeps "," and "." with their usual meaning, grouping and decimal point. Only the
// characters put into the output follow the swapped locale.
TEST_F(FormatTest, FormatFloatDecimalCommaLocale)
{
    useDecimalComma();
    const std::vector<PictureCase> cases = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 1234.5, "1.234,50"},
        {"#,##0", 1e9, "1.000.000.000"},
        {"0.00", 2.5, "2,50"},
        {"0.###", 1.5, "1,5"},
        {"0.0000", 0.12345, "0,1235"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tov::formatFloat(c.pattern, c.value), c.expected) << c.pattern << " with " << c.value;
}

// NaN and the infinities ignore the picture and come out as upper-case words.
TEST_F(FormatTest, FormatFloatNonFiniteValues)
{
    EXPECT_EQ(tov::formatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(tov::formatFloat("#,##0", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(tov::formatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

// At most 15 significant digits are kept and trailing zeros are dropped. The exponent form is used
// from 1E15 up and below 1e-5. 999999999999999.9 rounds at 15 digits to a 16-digit integer, so it
// switches to "1E15". For 123456.000000123456, the digits beyond the fifteenth are lost.
TEST_F(FormatTest, FloatToStrGeneralForm)
{
    const std::vector<std::pair<double, const char*>> cases = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {100.0, "100"},
        {0.0, "0"},
        {-0.5, "-0.5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"},  // rounds up into the exponent form
        {-2.5e20, "-2.5E20"},
        {1e-5, "0.00001"},
        {1.5e-5, "0.000015"},
        {1.5e-6, "1.5E-6"},
        {-1e-7, "-1E-7"},
        // load-order keys: 15 significant digits at most
        {150000020000005.0 / 1e12, "150.000020000005"},
        {123456000000123456.0 / 1e12, "123456.000000123"},
        {12000.0005, "12000.0005"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(tov::floatToStr(value), expected) << value;
}

// Only the decimal mark follows the locale. The exponent letter stays, and the integer part is
// never grouped.
TEST_F(FormatTest, FloatToStrUsesLocaleDecimalSeparator)
{
    useDecimalComma();
    EXPECT_EQ(tov::floatToStr(14.4), "14,4");
    EXPECT_EQ(tov::floatToStr(1234567.5), "1234567,5");  // never grouped
    EXPECT_EQ(tov::floatToStr(1.5e-6), "1,5E-6");
    EXPECT_EQ(tov::floatToStr(590.0), "590");
}

TEST_F(FormatTest, IntToStr)
{
    EXPECT_EQ(tov::intToStr(0), "0");
    EXPECT_EQ(tov::intToStr(-42), "-42");
    EXPECT_EQ(tov::intToStr(1234567), "1234567");
    // The most negative value cannot be negated within long long, so this case checks that its
    // digits still come out whole.
    EXPECT_EQ(tov::intToStr(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

// Accepted forms are blanks around the number, a sign, leading zeros, and hex with a "$" or "0x"
// prefix. Hex is read as a 32-bit pattern, so "$FFFFFFFF" gives -1, while decimal "2147483648" is
// refused.
TEST_F(FormatTest, StrToIntAcceptsDecimalAndHex)
{
    const std::vector<std::pair<const char*, int>> cases = {
        {"42", 42},        {"  42  ", 42},  {"-17", -17},      {"+5", 5},
        {"007", 7},        {"$1F", 31},     {"0x1F", 31},      {"0X1f", 31},
        {"-$10", -16},     {"2147483647", 2147483647},         {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},          {"$FFFFFFFF", -1},  // a hex bit pattern
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(tov::strToInt(text), expected) << text;
        int out = 0;
        EXPECT_TRUE(tov::tryStrToInt(text, out)) << text;
        EXPECT_EQ(out, expected) << text;
    }
}

// Each rejected text must do three things. tryStrToInt must leave out at 99, strToIntDef must
// return its default, and strToInt must throw EConvertError. The error message quotes the text
// exactly, blanks included. "$100000000" has nine hex digits, one more than 32 bits can hold.
TEST_F(FormatTest, StrToIntRejectsWithExactMessage)
{
    const std::vector<std::string> bad = {"",   "   ",  "abc", "12a", "1.5",  "1,000", "1 2",        "2147483648",
                                          "-2147483649", "$", "0x", "$1G", "+", "- 5", "$100000000", "1e3"};
    for (const auto& text : bad) {
        int out = 99;
        EXPECT_FALSE(tov::tryStrToInt(text, out)) << "'" << text << "'";
        EXPECT_EQ(out, 99) << "'" << text << "'";
        EXPECT_EQ(tov::strToIntDef(text, -7), -7) << "'" << text << "'";
        try {
            tov::strToInt(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const tov::EConvertError& e) {
            EXPECT_EQ(e.message(), "'" + text + "' is not a valid integer value");
        }
    }
    EXPECT_EQ(tov::strToIntDef(" 12 ", -7), 12);
}

// The 64-bit functions take the full long long range, and "0x" hex works there too. 4280000000
// fits in 64 bits, but tryStrToInt refuses it.
TEST_F(FormatTest, StrToInt64Range)
{
    EXPECT_EQ(tov::strToInt64("9223372036854775807"), std::numeric_limits<long long>::max());
    EXPECT_EQ(tov::strToInt64("-9223372036854775808"), std::numeric_limits<long long>::min());
    EXPECT_EQ(tov::strToInt64("4280000000"), 4280000000LL);
    EXPECT_EQ(tov::strToInt64("0x7FFFFFFFFFFFFFFF"), std::numeric_limits<long long>::max());
    long long out = 0;
    EXPECT_FALSE(tov::tryStrToInt64("9223372036854775808", out));
    EXPECT_FALSE(tov::tryStrToInt64("99999999999999999999999", out));
    try {
        tov::strToInt64(" 1x");
        ADD_FAILURE() << "no error";
    } catch (const tov::EConvertError& e) {
        EXPECT_EQ(e.message(), "' 1x' is not a valid integer value");
    }
    // what no 32-bit integer holds
    int small = 0;
    EXPECT_FALSE(tov::tryStrToInt("4280000000", small));
}

// Exponents, a bare leading or trailing point, and leading zeros are all accepted. A value that
// underflows, such as 1e-400, reads as zero, while one that overflows, 1e400, is rejected below.
TEST_F(FormatTest, StrToFloatAccepts)
{
    const std::vector<std::pair<const char*, double>> cases = {
        {"1.5", 1.5},    {" -2.25 ", -2.25}, {"1e3", 1000.0}, {"1E-2", 0.01},  {"+.5", 0.5},
        {"5.", 5.0},     {"0", 0.0},         {"1.5e+2", 150.0}, {"12.50", 12.5}, {"007", 7.0},
        {"1e-400", 0.0},  // too small: zero
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(tov::strToFloat(text), expected) << text;
        double out = -1;
        EXPECT_TRUE(tov::tryStrToFloat(text, out)) << text;
        EXPECT_DOUBLE_EQ(out, expected) << text;
    }
}

TEST_F(FormatTest, StrToFloatRejectsWithExactMessage)
{
    // Words like "inf" and "nan", hex prefixes, group separators, stray characters and
    // half-written exponents all fail. The message differs from the integer one only in its last
    // words.
    const std::vector<std::string> bad = {"",    " ",     "abc",   "inf", "nan",  "INF", "1,5", "1,000.5", "e5", ".",
                                          "1e",  "1e+",   "1.2.3", "--1", "0x10", "$10", "1 5", "1e400",   "1.5x"};
    for (const auto& text : bad) {
        double out = 99;
        EXPECT_FALSE(tov::tryStrToFloat(text, out)) << "'" << text << "'";
        EXPECT_EQ(out, 99) << "'" << text << "'";
        EXPECT_EQ(tov::strToFloatDef(text, -7.5), -7.5) << "'" << text << "'";
        try {
            tov::strToFloat(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const tov::EConvertError& e) {
            EXPECT_EQ(e.message(), "'" + text + "' is not a valid floating point value");
        }
    }
    EXPECT_EQ(tov::strToFloatDef("2.5", 0.0), 2.5);
}

// With the comma locale, only the comma is read as the decimal mark. A point is refused, whether
// it stands alone or is used as a group mark in "1.000,5".
TEST_F(FormatTest, StrToFloatDecimalCommaLocale)
{
    useDecimalComma();
    EXPECT_DOUBLE_EQ(tov::strToFloat("14,4"), 14.4);
    EXPECT_DOUBLE_EQ(tov::strToFloat("-0,5E1"), -5.0);
    double out = 0;
    EXPECT_FALSE(tov::tryStrToFloat("14.4", out));
    EXPECT_FALSE(tov::tryStrToFloat("1.000,5", out));  // no grouping on input
    try {
        tov::strToFloat("1.5");
        ADD_FAILURE() << "no error";
    } catch (const tov::EConvertError& e) {
        EXPECT_EQ(e.message(), "'1.5' is not a valid floating point value");
    }
}

TEST_F(FormatTest, NumberTextRoundTripsThroughGeneralForm)
{
    // The first pass uses the point. The second switches to the comma, and the fixture puts the
    // point back afterwards. Fifteen digits are enough to bring each value back within
    // EXPECT_DOUBLE_EQ's tolerance.
    for (bool comma : {false, true}) {
        if (comma) useDecimalComma();
        for (double v : {0.1, 14.4, 1234.5678, -0.000123, 1.5e-9, 2.5e20, 150.000020000005})
            EXPECT_DOUBLE_EQ(tov::strToFloat(tov::floatToStr(v)), v) << v;
    }
}

// Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Other fractions round to
// the nearest, so -7.6 gives -8 and 2.5000001 gives 3. NaN, infinity and 1e19, which lies beyond
// the long long range, throw tov::Exception rather than returning a value.
TEST_F(FormatTest, RoundHalfEven)
{
    const std::vector<std::pair<double, long long>> cases = {
        {2.5, 2},      {3.5, 4},       {-2.5, -2},  {-3.5, -4},   {0.5, 0},        {1.5, 2},
        {-0.5, 0},     {2.4999, 2},    {2.5000001, 3}, {-0.4, 0}, {1234.5, 1234},  {1235.5, 1236},
        {0.0, 0},      {7.0, 7},       {-7.6, -8},  {4503599627370497.0, 4503599627370497LL},
    };
    for (const auto& [v, expected] : cases) EXPECT_EQ(tov::roundHalfEven(v), expected) << v;
    EXPECT_THROW(tov::roundHalfEven(std::numeric_limits<double>::quiet_NaN()), tov::Exception);
    EXPECT_THROW(tov::roundHalfEven(1e19), tov::Exception);
    EXPECT_THROW(tov::roundHalfEven(-std::numeric_limits<double>::infinity()), tov::Exception);
}

// Leap years follow the Gregorian rule: 2000 is one, 1900 is not. Year 0, month 0 or 13, and day 0
// are refused, and 9999-12-31 is the last day accepted. today() must itself pass the check.
TEST_F(FormatTest, IsValidDate)
{
    EXPECT_TRUE(tov::isValidDate(2020, 2, 29));
    EXPECT_TRUE(tov::isValidDate(2000, 2, 29));
    EXPECT_FALSE(tov::isValidDate(1900, 2, 29));
    EXPECT_FALSE(tov::isValidDate(2021, 2, 29));
    EXPECT_FALSE(tov::isValidDate(2021, 4, 31));
    EXPECT_TRUE(tov::isValidDate(2021, 12, 31));
    EXPECT_TRUE(tov::isValidDate(9999, 12, 31));
    EXPECT_FALSE(tov::isValidDate(0, 1, 1));
    EXPECT_FALSE(tov::isValidDate(2020, 0, 1));
    EXPECT_FALSE(tov::isValidDate(2020, 13, 1));
    EXPECT_FALSE(tov::isValidDate(2020, 1, 0));
    const Date now = tov::today();
    EXPECT_TRUE(tov::isValidDate(now.year, now.month, now.day));
    EXPECT_GE(now.year, 2024);
}

// In these pictures, "mmmm" gives the full month name, "mmm" the short name, and "mm" two digits.
// The separators written here match the default locale's.
TEST_F(FormatTest, FormatDateProgramFormats)
{
    const Date d{2020, 1, 31};
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"mmmm d, yyyy", "January 31, 2020"}, {"d mmmm yyyy", "31 January 2020"},
        {"mmm dd yyyy", "Jan 31 2020"},       {"dd mmm yyyy", "31 Jan 2020"},
        {"mmm-dd-yyyy", "Jan-31-2020"},       {"dd-mmm-yyyy", "31-Jan-2020"},
        {"mm/dd/yyyy", "01/31/2020"},         {"dd/mm/yyyy", "31/01/2020"},
        {"mm.dd.yyyy", "01.31.2020"},         {"dd.mm.yyyy", "31.01.2020"},
    };
    for (const auto& [picture, expected] : cases) EXPECT_EQ(tov::formatDate(picture, d), expected) << picture;
}

// "d" and "m" have no padding, "dd" and "mm" pad to two digits, "ddd" and "dddd" give weekday
// names, and the letters may be upper case. Quoted text is copied literally. An empty picture
// falls back to the short date format. "yyyy" pads to four digits, and a default Date prints as 30
// Dec 1899.
TEST_F(FormatTest, FormatDateLettersAndLiterals)
{
    const Date d{2020, 3, 5};  // a Thursday
    EXPECT_EQ(tov::formatDate("d/m/yy", d), "5/3/20");
    EXPECT_EQ(tov::formatDate("dddd, ddd d mmmm", d), "Thursday, Thu 5 March");
    EXPECT_EQ(tov::formatDate("DD/MM/YYYY", d), "05/03/2020");
    EXPECT_EQ(tov::formatDate("'Day' d", d), "Day 5");
    EXPECT_EQ(tov::formatDate("\"mm\" mm", d), "mm 03");
    EXPECT_EQ(tov::formatDate("", d), "05/03/2020");  // short date format
    EXPECT_EQ(tov::formatDate("yyyy", Date{987, 6, 1}), "0987");
    EXPECT_EQ(tov::formatDate("ddd dd mmm yyyy", Date{}), "Sat 30 Dec 1899");
    EXPECT_EQ(tov::formatDate("dddd", Date{2000, 2, 29}), "Tuesday");

    // A "/" in the picture is replaced by the locale's date separator, and dateToStr writes the
    // short date format, which is day first by default.
    tov::formatSettings().dateSeparator = '-';
    EXPECT_EQ(tov::formatDate("mm/dd/yyyy", Date{2020, 1, 31}), "01-31-2020");
    EXPECT_EQ(tov::dateToStr(Date{2020, 1, 31}), "31-01-2020");
}

TEST_F(FormatTest, StrToDateReadsShortDateFormat)
{
    EXPECT_EQ(tov::strToDate("31/01/2020"), (Date{2020, 1, 31}));
    EXPECT_EQ(tov::strToDate(" 1/2/2020 "), (Date{2020, 2, 1}));
    EXPECT_EQ(tov::strToDate("29/02/2024"), (Date{2024, 2, 29}));
    // A two-digit year is placed near today's date, so "20" reads as 2020.
    EXPECT_EQ(tov::strToDate("1/1/20"), (Date{2020, 1, 1}));  // two-digit year near today

    // Refused texts include impossible days, the wrong field order, a missing or empty field,
    // trailing characters and a five-digit year.
    const std::vector<std::string> bad = {"",           "31/02/2020", "29/02/2021", "32/01/2020", "00/01/2020",
                                          "31/13/2020", "2020-01-31", "31/01",      "31/01/2020x", "abc",
                                          "31//2020",   "31/01/20201"};
    for (const auto& text : bad) {
        // out starts at 1/1/1 so the test can show that a failed parse leaves it unchanged.
        Date out{1, 1, 1};
        EXPECT_FALSE(tov::tryStrToDate(text, out)) << text;
        EXPECT_EQ(out, (Date{1, 1, 1})) << text;
        try {
            tov::strToDate(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const tov::EConvertError& e) {
            EXPECT_EQ(e.message(), "'" + text + "' is not a valid date");
        }
    }
}

TEST_F(FormatTest, DateRoundTripUnderSeveralLocales)
{
    struct Locale {
        const char* format;
        char separator;
    };
    // In the "dd.mm.yyyy" row, dateToStr writes points because the format spells them out.
    // strToDate must read that text back even though the locale separator is "/". The "m/d/yy" row
    // relies on the two-digit year landing on the same century, for example 30 read as 2030.
    const std::vector<Locale> locales = {
        {"dd/mm/yyyy", '/'}, {"mm/dd/yyyy", '/'}, {"yyyy-mm-dd", '-'}, {"d.m.yyyy", '.'},
        {"dd.mm.yyyy", '/'},  // separator spelled in the format, not the locale's
        {"m/d/yy", '/'},
    };
    const std::vector<Date> dates = {{2020, 1, 31}, {1999, 12, 1}, {2024, 2, 29}, {2030, 7, 4}};
    for (const auto& l : locales) {
        tov::formatSettings().shortDateFormat = l.format;
        tov::formatSettings().dateSeparator = l.separator;
        for (const auto& d : dates) {
            const std::string text = tov::dateToStr(d);
            EXPECT_EQ(tov::strToDate(text), d) << l.format << ": " << text;
        }
    }
    tov::formatSettings().shortDateFormat = "mm/dd/yyyy";
    tov::formatSettings().dateSeparator = '/';
    EXPECT_EQ(tov::dateToStr(Date{2020, 1, 31}), "01/31/2020");
    EXPECT_EQ(tov::strToDate("01/31/2020"), (Date{2020, 1, 31}));
    // With month first, "31/01/2020" reads 31 as a month and fails.
    Date out;
    EXPECT_FALSE(tov::tryStrToDate("31/01/2020", out));
}

}  // namespace
