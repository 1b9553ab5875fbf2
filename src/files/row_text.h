#pragma once
// Row text: one table row as stored in a shipment file. Every cell is
// followed by "|" (the last one too), and the blanks and control characters
// at the front of the whole text are dropped.
//
// A plain cell is stored unchanged. A cell that holds "|", a carriage
// return or a line feed would not come back as written, so those characters
// are carried as a two-byte pair that starts with the broken bar "¦":
// "¦!" for "|", "¦r" for a carriage return, "¦n" for a line feed, and "¦¦"
// for a broken bar the user typed. Rows without these characters keep the
// plain form exactly.
#include <string>
#include <vector>

namespace tov {

class StringGrid;

std::string encodeRowText(const std::vector<std::string>& cells);
// `trimFront` false keeps blanks and control characters at the front of
// the text (the last-load backup writes rows that way; readers drop them).
std::string encodeRowText(const StringGrid& grid, int row, bool trimFront = true);

// The cells of a row text: cell c is the text between the c-th and the
// (c+1)-th "|"; text after the last "|" is no cell.
std::vector<std::string> decodeRowText(const std::string& text);

}  // namespace tov
