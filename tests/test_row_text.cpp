// Row texts of the shipment file: the plain form, and cells that hold a
// separator or a line break coming back as written.
#include <gtest/gtest.h>

#include "files/row_text.h"

using namespace tov;

TEST(RowText, PlainRowsKeepThePlainForm) {
    struct Case {
        std::vector<std::string> cells;
        std::string text;
    };
    // Each of the thirteen cells is written followed by a separator, so "1", "", "3" and ten empty
    // cells give "1|", "|", "3|" and ten more bars.
    const std::vector<std::string> thirteen = {"1", "", "3", "", "", "", "", "", "", "", "", "", ""};
    // In the third case the first cell's leading spaces are dropped while the other cells keep
    // theirs.
    for (const Case& c : std::vector<Case>{
             {{""}, "|"},
             {thirteen, "1||3|" + std::string(10, '|')},  // thirteen separators in all
             {{"   85.30", " a b ", "x "}, "85.30| a b |x |"},
             {{"", "", "7"}, "||7|"},
         }) {
        EXPECT_EQ(encodeRowText(c.cells), c.text);
    }
}

TEST(RowText, SeparatorsAndLineBreaksComeBackAsWritten) {
    const std::vector<std::vector<std::string>> rows = {
        {"a|b", "c"},
        {"Widget\r(kg.)", "line\nfeed", "|"},
        {"typed \xC2\xA6 bar", "\xC2\xA6!", "end\xC2\xA6"},
        {"", "", ""},
        {"1", "Cargo | with bar", "", "2.50"},
    };
    for (const auto& cells : rows) {
        const std::string text = encodeRowText(cells);
        // The encoded text holds no carriage return or line feed even when a cell does, yet
        // decoding gives the cells back unchanged.
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(decodeRowText(text), cells) << text;
    }
}

TEST(RowText, DecodingCountsSeparators) {
    EXPECT_EQ(decodeRowText("1||3|"), (std::vector<std::string>{"1", "", "3"}));
    // Decoding keeps only text closed by a separator: no separator gives no cells, and text after
    // the last one is dropped.
    EXPECT_EQ(decodeRowText("no separator"), std::vector<std::string>{});
    EXPECT_EQ(decodeRowText("a|tail"), std::vector<std::string>{"a"});
}
