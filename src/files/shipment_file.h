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
// decimal separator is still read, row counts are bounded by kMaxTableRows
// and cells beyond a table's last column are dropped.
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
// Most rows a table takes from a file (the longest table, the placed
// blocks, holds a few hundred rows in practice).
inline constexpr int kMaxTableRows = 20000;

enum class Flavor { Save, Backup };

// One of the seven stored tables, in file order.
struct Table {
    const char* prefix;
    StringGrid& grid;
    int firstRestoredRow;  // 1 for tables whose row 0 is a caption row the file does not restore
    int bandStart;         // progress band of the open and the backup
    int bandWidth;
};
std::vector<Table> tables(TForm1& f);

// Keys `filedate` to `nooverhang`, in the flavour's order.
void writeHeaderKeys(IniFile& ini, TForm1& f, Flavor flavor);
// The row count and every row of one table.
void writeTableRows(IniFile& ini, const Table& t, Flavor flavor, int row);
// Keys `nooverh` to `ToTProductText` (`PIT` only in a save).
void writeStateKeys(IniFile& ini, TForm1& f, Flavor flavor);

// The path of a job name's file in the shipment folder: nothing when the name
// would lead outside that folder (absolute, "..", control characters) or when
// a folder on the way, or the file itself, is a symbolic link.
std::optional<std::string> pathOf(const TForm1& f, const std::string& jobName);

// The message for a refused job name.
std::string invalidNameMessage(const std::string& jobName);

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
