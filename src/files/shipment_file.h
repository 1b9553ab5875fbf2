#pragma once
// The shipment file as this program writes and reads it: one INI section
// "data" with the shipment fields, the container, seven work tables as row
// texts (row_text.h), the calculation state, the options, the camera and the
// document fields.
//
// Two writers use it: the save under a job name and the last-load backup
// "000-last-load.tvs". They write the same keys from the same controls; the
// backup puts `shipdate` right after `unitsystem`, leaves out `PIT` and
// keeps the leading blanks of its row texts (readers drop them anyway).
//
// Reading is lenient by design, because a file may have been edited by hand,
// written under another locale or cut short: a missing key or a value that
// does not convert gives the field's default, a number written with the other
// decimal separator is still read, each table's row count is bounded by the
// most rows this program writes into it (below) and cells beyond a table's
// last column are dropped.
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calc/work_tables.h"
#include "platform/format.h"

namespace tov {

class IniFile;
class StringGrid;
class TForm1;

namespace shipfile {

inline constexpr const char* kSection = "data";
inline constexpr const char* kExtension = ".tvs";
inline constexpr const char* kBackupName = "000-last-load";

// Most rows a table takes from a file: every row this program itself can
// write into it, so that a shipment it saved opens whole. (A count is never
// more than the rows the file holds either.)
//
// - Cargo lines and the input table: the most lines a shipment holds,
//   worktables::cargo::kMaxCargoLines (1000; only CALCULATE takes at most
//   20, and direct input stops at 20).
// - Document item tables: the caption row and one item per loaded line of a
//   load, which is computed from at most 20 cargo lines: 21.
// - Load candidates, the best-load list and the placed blocks: a calculation
//   sets no number of them, so these take every row the file holds.
//   Candidates: a calculation of two or more lines runs at most 7 sort
//   orders x 2 fit rules x 6 turns x 2 overhang variants x 4 width and 3
//   length reductions = 2016 trials and 4 of the interlock phase, but a
//   single line with "Ultimate" runs one trial per width and length
//   reduction the space and its smallest size allow (millions for small
//   pieces), and each that loads more becomes a candidate; the best-load
//   list has a row per listed candidate. Placed blocks: the fit fills a free
//   space with as many pieces of one line as fit, but the nested cylinder
//   patterns place one block per row of rolls, and a row takes about 0.87 of
//   a diameter of the space: one free space 12000 cm long takes some 6900
//   rows of 2 cm rolls, and the engine places block after block while a free
//   space takes a piece. What bounds them is that every block holds at least
//   one loaded piece, which the open checks against the loaded pieces of the
//   lines (each at most worktables::cargo::kMaxQuantity).
inline constexpr int kMaxCalcLines = worktables::cargo::kMaxCalcLines;
inline constexpr int kMaxCargoLines = worktables::cargo::kMaxCargoLines;
inline constexpr int kMaxItemRows = 1 + kMaxCalcLines;
inline constexpr int kEveryRow = std::numeric_limits<int>::max();

enum class Flavor { Save, Backup };

// One of the seven stored tables, in file order.
struct Table {
    const char* prefix;
    StringGrid& grid;
    int firstRestoredRow;  // 1 for tables whose row 0 is a caption row the file does not restore
    int bandStart;         // progress band of the open and the backup
    int bandWidth;
    int maxRows;           // most rows the open takes (see above)
    const char* title;     // the table as the user knows it
};
std::vector<Table> tables(TForm1& f);

// Keys `filedate` to `nooverhang`, in the flavour's order.
void writeHeaderKeys(IniFile& ini, TForm1& f, Flavor flavor);
// The row count and every row of one table.
void writeTableRows(IniFile& ini, const Table& t, Flavor flavor, int row);
// Keys `nooverh` to `ToTProductText` (`PIT` only in a save).
void writeStateKeys(IniFile& ini, TForm1& f, Flavor flavor);

// Every key the writers always write, in the save's order: the fixed keys,
// and for each table its count key, after which come the row keys
// `<prefix>-0` to `<prefix>-<count - 1>`. The backup writes the same keys
// but `PIT` (and `shipdate` earlier). This list is what an open holds a file
// against to tell that it is incomplete (a copy cut short, a disk fault).
struct WrittenKey {
    std::string name;
    bool saveOnly = false;  // the backup leaves it out
    bool rowCount = false;  // a table's count key: its rows follow
};
std::vector<WrittenKey> writtenKeys();

// A file the open takes as a shipment at all: text without NUL bytes (so not
// UTF-16 or binary) with a section "data" holding `unitsystem`, which every
// writer puts right at the start. Anything else is refused before the shown
// shipment is touched.
bool isShipment(const IniFile& ini, const std::string& path);
std::string notAShipmentMessage(const std::string& jobName);

// Row numbers of each table's row keys that the file holds ("cargolist-12"),
// by prefix in lower case.
using RowKeys = std::map<std::string, std::set<long long>>;
RowKeys rowKeysOf(const IniFile& ini);

// The first key that every writer writes and this file lacks (row keys below
// each table's count included, `rows` being the file's row keys), in write
// order; empty when the file is whole.
std::string firstMissingKey(const IniFile& ini, const RowKeys& rows);
std::string incompleteMessage(const std::string& firstMissing);

// The path of a job name's file in the shipment folder: nothing when the name
// would lead outside that folder (absolute, "..", control characters) or when
// a folder on the way, or the file itself, is a symbolic link.
std::optional<std::string> pathOf(const TForm1& f, const std::string& jobName);

// The message for a refused job name.
std::string invalidNameMessage(const std::string& jobName);

// True when a job name would name the last-load backup's file (the file
// system may not tell letter cases apart; ".tvs" typed or not): every
// CALCULATE replaces that file, so no shipment may be saved under it.
bool isBackupName(const std::string& jobName);
std::string backupNameMessage(const std::string& jobName);

// Values as the open reads them (see the header comment).
class Reader {
public:
    explicit Reader(const IniFile& ini) : ini_(ini) {}
    bool has(const std::string& key) const;
    // The value without blanks and control characters at either end.
    std::string text(const std::string& key, const std::string& def) const;
    double number(const std::string& key, double def) const;
    int integer(const std::string& key, int def) const;
    bool boolean(const std::string& key, bool def) const;
    Date date(const std::string& key, const Date& def) const;

private:
    const IniFile& ini_;
};

// A number text in the locale's form or with the other decimal separator.
bool readLenientFloat(const std::string& text, double& out);

}  // namespace shipfile
}  // namespace tov
