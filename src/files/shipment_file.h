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
#include <optional>
#include <string>
#include <vector>

#include "platform/format.h"

namespace tov {

class IniFile;
class StringGrid;
class TForm1;

namespace shipfile {

inline constexpr const char* kSection = "data";
inline constexpr const char* kExtension = ".tvs";
inline constexpr const char* kBackupName = "000-last-load";

// Most rows a table takes from a file: what this program itself writes.
//
// A load is computed from at most 20 cargo lines (CALCULATE refuses more).
// - Document item tables: the caption row and one item per loaded line: 21.
// - Load candidates: a candidate is a trial, and a calculation of two or more
//   lines runs at most 7 sort orders x 2 fit rules x 6 turns x 2 overhang
//   variants x 4 width and 3 length reductions = 2016 trials, plus 4 of the
//   interlock phase: 2020, and the caption row: 2021. (A single line with
//   "Ultimate" may run more trials, but each of its candidates must load more
//   volume or as much in fewer blocks than the one before; a longer list is
//   cut and told.)
// - Best-load list: one row per listed candidate: 2020.
// - Placed blocks: the caption row and the blocks. Every block holds at least
//   one piece, so a load never holds more blocks than loaded pieces (the open
//   checks that too), but the pieces give no useful bound. The fit fills each
//   free space with as many pieces of one line as fit and the merge joins
//   neighbours, so blocks stay few: 36 calculations of 20 random lines in a
//   40' container (quantities 30 to 12000, stack limits 1, 2 and 99, sizes
//   up to 120 cm) gave at most 147 blocks. 5000 leaves a wide margin.
// - Cargo lines: a shipment may collect more than 20 lines from the cargo
//   records (only CALCULATE refuses them), and cutting them at 20 would lose
//   lines of a file this program saved; 1000 lines keep every shipment a user
//   composes and keep the open and the totals short.
inline constexpr int kMaxCalcLines = 20;
inline constexpr int kMaxCargoLines = 1000;
inline constexpr int kMaxItemRows = 1 + kMaxCalcLines;
inline constexpr int kMaxCandidateRows = 1 + 2020;
inline constexpr int kMaxListedRows = 2020;
inline constexpr int kMaxBlockRows = 1 + 5000;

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

// The first key that every writer writes and this file lacks (row keys below
// each table's count included), in write order; empty when the file is whole.
std::string firstMissingKey(const IniFile& ini);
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
