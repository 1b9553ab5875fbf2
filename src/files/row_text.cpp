/*
 * Turns a row of cells into one escaped text and back. appendCell escapes each cell and closes it
 * with "|", finish strips the front, decodeRowText splits on raw "|" and decodeCell undoes the
 * escapes. The split finds only cell ends because appendCell never lets a literal "|" through.
 */
#include "files/row_text.h"

#include "platform/controls.h"

namespace tov {

namespace {
const std::string kBar = "\xC2\xA6";  // "¦" in UTF-8

void appendCell(std::string& out, const std::string& cell) {
    for (size_t i = 0; i < cell.size(); ++i) {
        const char ch = cell[i];
        if (ch == '|') {
            out += kBar + "!";
        } else if (ch == '\r') {
            out += kBar + "r";
        } else if (ch == '\n') {
            out += kBar + "n";
        } else if (cell.compare(i, kBar.size(), kBar) == 0) {
            out += kBar + kBar;
            // Skips the remaining bytes of the bar; the loop's ++i steps past its last byte.
            i += kBar.size() - 1;
        } else {
            out += ch;
        }
    }
    out += '|';
}

// Drops every byte up to 32 from the front only: " \tab|" becomes "ab|".
std::string finish(std::string text) {
    size_t start = 0;
    while (start < text.size() && static_cast<unsigned char>(text[start]) <= 32) ++start;
    return text.substr(start);
}

std::string decodeCell(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // The escape needs at least one byte after the bar, so a bar at the very end is copied
        // byte by byte.
        if (s.compare(i, kBar.size(), kBar) == 0 && i + kBar.size() < s.size()) {
            const size_t next = i + kBar.size();
            if (s[next] == '!') {
                out += '|';
                i = next;
                continue;
            }
            if (s[next] == 'r') {
                out += '\r';
                i = next;
                continue;
            }
            if (s[next] == 'n') {
                out += '\n';
                i = next;
                continue;
            }
            // An unknown pair, such as the bar followed by "x", falls through, and the bar's first
            // byte is copied as plain text.
            if (s.compare(next, kBar.size(), kBar) == 0) {
                out += kBar;
                i = next + kBar.size() - 1;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}
}  // namespace

std::string encodeRowText(const std::vector<std::string>& cells) {
    std::string out;
    for (const std::string& c : cells) appendCell(out, c);
    return finish(std::move(out));
}

std::string encodeRowText(const StringGrid& grid, int row, bool trimFront) {
    std::string out;
    for (int c = 0; c < grid.colCount(); ++c) appendCell(out, grid.cells(c, row));
    return trimFront ? finish(std::move(out)) : out;
}

std::vector<std::string> decodeRowText(const std::string& text) {
    std::vector<std::string> cells;
    size_t start = 0;
    // A text without "|" yields no cells.
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        cells.push_back(decodeCell(text.substr(start, bar - start)));
        start = bar + 1;
    }
    return cells;
}

}  // namespace tov
