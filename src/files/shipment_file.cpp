/*
 * Writes and checks the "data" section of a shipment file, and reads its values with defaults.
 * tables binds the seven grids to their key prefixes. writeHeaderKeys, writeTableRows and
 * writeStateKeys copy form values into an IniFile, in an order that depends on the flavour.
 * kWritten mirrors the save's order, and writtenKeys expands it into key names. firstMissingKey
 * holds a file against those names, using the row numbers gathered by rowKeysOf. Reader wraps an
 * IniFile so that each typed read falls back to its default when the key is absent or its trimmed
 * text does not convert.
 */
#include "files/shipment_file.h"

#include <sys/stat.h>

#include <cctype>
#include <map>
#include <set>

#include "app/form.h"
#include "files/row_text.h"
#include "platform/files.h"
#include "platform/inifile.h"

namespace tov::shipfile {

namespace {
// Pads to two digits: 7 gives "07" and 12 stays "12". The SpinIV, RepClCargo, RepPKCargo, SpinPK
// and Shippingmark keys depend on this, and kWritten lists those families with digits 2.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

double sliderValue(const TrackBar& t) { return t.value(); }
}  // namespace

// The progress bands follow on from each other (0+25, 25+25, 50+10 and so on up to 90+10) and
// together cover 0 to 100.
std::vector<Table> tables(TForm1& f) {
    return {
        {"stringbestlist", f.StringBestlist, 1, 0, 25, kEveryRow, "load candidates"},
        {"stringgrid12", f.StringGrid12, 0, 25, 25, kEveryRow, "placed blocks"},
        {"stringtopload", f.StringToploadd, 0, 50, 10, kEveryRow, "best load list"},
        {"cargolist", f.CargoList, 0, 60, 10, kMaxCargoLines, "cargo lines"},
        {"stringcargoinputlist", f.StringCargoInputList, 0, 70, 10, kMaxCargoLines, "input table"},
        {"stringgridcicargolist", f.StringGridCIcargoList, 1, 80, 10, kMaxItemRows, "invoice items"},
        {"stringgridpkcargolist", f.StringGridPKcargoList, 1, 90, 10, kMaxItemRows, "packing list items"},
    };
}

void writeHeaderKeys(IniFile& ini, TForm1& f, Flavor flavor) {
    const char* s = kSection;
    ini.writeDate(s, "filedate", today());
    ini.writeString(s, "unitsystem", f.Text34.text());
    // The backup writes shipdate here, and the save writes it further down. kWritten follows the
    // save's position.
    if (flavor == Flavor::Backup) ini.writeDate(s, "shipdate", f.DateEdit1.date());
    ini.writeString(s, "ship1", f.Edit35.text());
    ini.writeString(s, "ship2", f.Edit36.text());
    ini.writeString(s, "ship3", f.Edit37.text());
    ini.writeString(s, "shipcurrency", f.ShipmentCurrency.text());
    if (flavor == Flavor::Save) ini.writeDate(s, "shipdate", f.DateEdit1.date());
    ini.writeString(s, "currency", f.Edit6.text());
    ini.writeFloat(s, "cargopalleth", f.CargoPalletH.value());
    ini.writeString(s, "containerid", f.Edit26.text());
    ini.writeString(s, "containerdes", f.Edit18.text());
    ini.writeBool(s, "containerispallet", f.Speedbutton11.isChecked());
    ini.writeFloat(s, "conL", f.NumberBox7.value());
    ini.writeFloat(s, "conW", f.NumberBox8.value());
    ini.writeFloat(s, "conH", f.NumberBox9.value());
    ini.writeFloat(s, "MaxLoadH", f.NumberBox12.value());
    ini.writeFloat(s, "conmaxwgt", f.NumberBox5.value());
    ini.writeFloat(s, "conpalleth", f.NumberBox4.value());
    // "1" means overhang is allowed, whatever the key's name says.
    ini.writeBool(s, "nooverhang", f.AllowOverHang.isChecked());
}

// Writes one row under "<prefix>-<row>", e.g. "cargolist-12". Only a save trims the front of the
// row text.
void writeTableRows(IniFile& ini, const Table& t, Flavor flavor, int row) {
    ini.writeString(kSection, std::string(t.prefix) + "-" + std::to_string(row),
                    encodeRowText(t.grid, row, /*trimFront=*/flavor == Flavor::Save));
}

void writeStateKeys(IniFile& ini, TForm1& f, Flavor flavor) {
    const char* s = kSection;
    // Any key added or moved here must also change in kWritten, or firstMissingKey will ask for
    // keys in the wrong order or miss them.
    ini.writeBool(s, "nooverh", f.NOOVERH);
    ini.writeBool(s, "cargopallet", f.CargoPallet);
    ini.writeBool(s, "conpallet", f.ConPallet);
    ini.writeBool(s, "sth", f.STH);
    ini.writeBool(s, "stl", f.STL);
    ini.writeBool(s, "stw", f.STW);
    ini.writeInteger(s, "mnw", f.mnw);
    ini.writeInteger(s, "mnl", f.mnl);
    ini.writeInteger(s, "mnh", f.mnh);
    ini.writeInteger(s, "mainconh", f.mainconH);
    ini.writeInteger(s, "maxst", f.Maxst);
    ini.writeInteger(s, "w", f.mainw);
    ini.writeInteger(s, "l", f.mainl);
    ini.writeInteger(s, "h", f.mainh);
    ini.writeInteger(s, "cw", static_cast<int>(f.cw));
    ini.writeInteger(s, "cph", f.CPH);
    ini.writeInteger(s, "conph", f.CONPH);
    ini.writeInteger(s, "wm", static_cast<int>(f.wm));
    ini.writeInteger(s, "lm", static_cast<int>(f.lm));
    ini.writeInteger(s, "hm", static_cast<int>(f.hm));
    ini.writeFloat(s, "MaxContainerWgt", f.MaxContainerWgt);
    ini.writeFloat(s, "cww", f.cww);
    ini.writeFloat(s, "cvol", f.Cvol);
    ini.writeBool(s, "LoadOK", f.LoadOK);
    ini.writeFloat(s, "tb1", sliderValue(f.TrackBarRotate));
    ini.writeFloat(s, "tb6", sliderValue(f.TrackBarZoom));
    ini.writeFloat(s, "tb8", sliderValue(f.TrackbarElevation));
    ini.writeBool(s, "ULTM", f.ULTM);
    ini.writeBool(s, "WLM", f.WLM);
    ini.writeBool(s, "FILOO", f.FILOO);
    if (flavor == Flavor::Save) ini.writeBool(s, "PIT", f.PIT);
    // Unpadded numbers: cust1 to cust14, matching family("cust", 1, 14).
    for (int i = 1; i <= 14; ++i) ini.writeString(s, "cust" + std::to_string(i), f.Custn(i).text());
    for (int i = 1; i <= 14; ++i) ini.writeString(s, "RepShipper" + std::to_string(i), f.RepShippern(i).text());
    for (int i = 1; i <= 21; ++i) ini.writeString(s, "RefData" + std::to_string(i), f.RefDatan(i).text());
    // The date field is stored as the text it shows.
    ini.writeString(s, "RefData22", f.RefData22.text());
    // RefData3data to RefData14data. RefData1data and RefData2data are never written.
    for (int i = 3; i <= 14; ++i) ini.writeString(s, "RefData" + std::to_string(i) + "data", f.RefDataDatan(i).text());
    for (int i = 3; i <= 5; ++i)
        ini.writeString(s, "RefDataSP" + std::to_string(i) + "data", f.RefDataSPDatan(i).text());
    // SP1 and SP2 data are stored as dates, while SP3 to SP5 are stored as text. kWritten lists 3
    // to 5 before 1 to 2 to match this order.
    ini.writeDate(s, "RefDataSP1data", f.RefDataSP1data.date());
    ini.writeDate(s, "RefDataSP2data", f.RefDataSP2data.date());
    for (int i = 1; i <= 5; ++i) ini.writeString(s, "RefDataSP" + std::to_string(i), f.RefDataSPn(i).text());
    for (int k = 1; k <= 7; ++k) ini.writeString(s, "RepClCargo" + two(k), f.RepCIcargon(k).text());
    for (int k = 1; k <= 7; ++k) ini.writeFloat(s, "SpinIV" + two(k), f.SpinIVn(k).value());
    ini.writeFloat(s, "FCvalue", f.FCValue.value());
    ini.writeFloat(s, "ICvalue", f.ICValue.value());
    ini.writeFloat(s, "OCvalue", f.OCValue.value());
    ini.writeString(s, "FCText", f.FCText.text());
    ini.writeString(s, "iFCText", f.ICText.text());
    ini.writeString(s, "OFCText", f.OCText.text());
    for (int k = 1; k <= 6; ++k) ini.writeString(s, "RepPKCargo" + two(k), f.RepPKcargon(k).text());
    for (int k = 1; k <= 6; ++k) ini.writeFloat(s, "SpinPK" + two(k), f.SpinPKn(k).value());
    // Counts from 0, so thirteen keys: Shippingmark00 to Shippingmark12.
    for (int k = 0; k <= 12; ++k) ini.writeString(s, "Shippingmark" + two(k), f.Shippingmarkn(k).text());
    ini.writeString(s, "ToTProductText", f.TotProductText.text());
}

// ------------------------------------------------------------ completeness

namespace {
// A key, or a numbered family of keys: stem, number and suffix, the number
// from first to last with at least `digits` digits.
struct KeyRun {
    // A single key's full name, or the part before the number in a family.
    const char* stem;
    // The default last of -1 lies below first, which marks a single key rather than a family.
    int first = 0, last = -1;
    int digits = 0;
    const char* suffix = "";
    bool saveOnly = false;
    // Set only by table(): the key holds a row count whose rows firstMissingKey checks.
    bool rowCount = false;
};
constexpr KeyRun table(const char* countKey) { return {.stem = countKey, .rowCount = true}; }
// digits 0 means no padding, since a number's text is never shorter than zero characters.
constexpr KeyRun family(const char* stem, int first, int last, int digits = 0, const char* suffix = "") {
    return {.stem = stem, .first = first, .last = last, .digits = digits, .suffix = suffix};
}

// What writeHeaderKeys, the tables and writeStateKeys write, in the save's order.
constexpr KeyRun kWritten[] = {
    {"filedate"}, {"unitsystem"}, {"ship1"}, {"ship2"}, {"ship3"}, {"shipcurrency"}, {"shipdate"}, {"currency"},
    {"cargopalleth"}, {"containerid"}, {"containerdes"}, {"containerispallet"}, {"conL"}, {"conW"}, {"conH"},
    {"MaxLoadH"}, {"conmaxwgt"}, {"conpalleth"}, {"nooverhang"},
    table("stringbestlistrowcount"), table("stringgrid12rowcount"), table("stringtoploadrowcount"),
    table("cargolistrowcount"), table("stringcargoinputlistrowcount"), table("stringgridcicargolistrowcount"),
    table("stringgridpkcargolistrowcount"),
    {"nooverh"}, {"cargopallet"}, {"conpallet"}, {"sth"}, {"stl"}, {"stw"}, {"mnw"}, {"mnl"}, {"mnh"},
    {"mainconh"}, {"maxst"}, {"w"}, {"l"}, {"h"}, {"cw"}, {"cph"}, {"conph"}, {"wm"}, {"lm"}, {"hm"},
    {"MaxContainerWgt"}, {"cww"}, {"cvol"}, {"LoadOK"}, {"tb1"}, {"tb6"}, {"tb8"}, {"ULTM"}, {"WLM"}, {"FILOO"},
    {.stem = "PIT", .saveOnly = true},
    family("cust", 1, 14), family("RepShipper", 1, 14), family("RefData", 1, 22), family("RefData", 3, 14, 0, "data"),
    family("RefDataSP", 3, 5, 0, "data"), family("RefDataSP", 1, 2, 0, "data"), family("RefDataSP", 1, 5),
    family("RepClCargo", 1, 7, 2), family("SpinIV", 1, 7, 2),
    {"FCvalue"}, {"ICvalue"}, {"OCvalue"}, {"FCText"}, {"iFCText"}, {"OFCText"},
    family("RepPKCargo", 1, 6, 2), family("SpinPK", 1, 6, 2), family("Shippingmark", 0, 12, 2), {"ToTProductText"},
};

}  // namespace

// Single keys pass through with their flags. A family gives one key per number; for example,
// family("RepClCargo", 1, 7, 2) gives RepClCargo01 to RepClCargo07, and family("RefData", 3, 14,
// 0, "data") gives RefData3data to RefData14data. Family keys never carry rowCount.
std::vector<WrittenKey> writtenKeys() {
    std::vector<WrittenKey> keys;
    for (const KeyRun& k : kWritten) {
        if (k.last < k.first) {
            keys.push_back({k.stem, k.saveOnly, k.rowCount});
            continue;
        }
        for (int n = k.first; n <= k.last; ++n) {
            std::string number = std::to_string(n);
            // Left-pads with zeros up to digits: 3 with digits 2 gives "03". Longer numbers stay
            // as they are.
            if (static_cast<int>(number.size()) < k.digits)
                number.insert(0, static_cast<size_t>(k.digits) - number.size(), '0');
            keys.push_back({k.stem + number + k.suffix, k.saveOnly, false});
        }
    }
    return keys;
}

bool isShipment(const IniFile& ini, const std::string& path) {
    const std::optional<std::string> bytes = files::readFile(path);
    // A file that cannot be read, or that holds any NUL byte, is refused before ini is consulted.
    if (!bytes || bytes->find('\0') != std::string::npos) return false;
    return ini.valueExists(kSection, "unitsystem");
}

std::string notAShipmentMessage(const std::string& jobName) {
    return "Can not open " + jobName + "\r\rThe file is empty, damaged or not a shipment file.";
}

// Example: "CargoList-012" gives prefix "cargolist" and row 12. A duplicate number collapses into
// one set entry.
RowKeys rowKeysOf(const IniFile& ini) {
    RowKeys rows;
    for (const std::string& key : ini.readSection(kSection)) {
        // Uses the last dash, so a prefix that holds a dash keeps it.
        const size_t dash = key.rfind('-');
        if (dash == std::string::npos) continue;
        const std::string digits = key.substr(dash + 1);
        // Empty, non-digit or longer-than-12 suffixes are skipped. Twelve digits at most keeps
        // std::stoll in range, and no sign is accepted, so no row number is negative.
        if (digits.empty() || digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string prefix = key.substr(0, dash);
        for (char& ch : prefix) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        rows[prefix].insert(std::stoll(digits));
    }
    return rows;
}

std::string firstMissingKey(const IniFile& ini, const RowKeys& rows) {
    const Reader in(ini);
    // Keys the backup leaves out are not asked for: a copy of the backup
    // under another name is a whole file.
    for (const WrittenKey& k : writtenKeys()) {
        // Backup files have no PIT key, so asking for it would flag every copy of the backup.
        if (k.saveOnly) continue;
        if (!in.has(k.name)) return k.name;
        if (!k.rowCount) continue;
        // Strips the 8-letter "rowcount" ending: "cargolistrowcount" gives "cargolist". Count keys
        // are written in lower case, so the prefix matches rowKeysOf's lower-cased keys.
        std::string prefix = k.name.substr(0, k.name.size() - std::string("rowcount").size());
        long long count = 0;
        // A count that does not parse stays 0, so no rows are demanded for that table.
        tryStrToInt64(in.text(k.name, ""), count);
        // Stands in for a table with no row keys: row stays 0, and any positive count reports
        // "<prefix>-0".
        static const std::set<long long> none;
        const auto found = rows.find(prefix);
        const std::set<long long>& held = found == rows.end() ? none : found->second;
        // The first row number below the count that the file does not hold.
        long long row = 0;
        // The set is sorted, so the walk stops at the first gap. With held {0, 1, 3}, row becomes
        // 2: a count of 5 reports "<prefix>-2", while a count of 2 passes.
        for (long long r : held) {
            if (r != row) break;
            ++row;
        }
        if (row < count) return prefix + "-" + std::to_string(row);
    }
    return {};
}

std::string incompleteMessage(const std::string& firstMissing) {
    return "This file is incomplete: entries the program always saves are missing (the first: \"" + firstMissing +
           "\").\rWhat the file holds is opened; the missing values take their defaults.";
}

// ------------------------------------------------------------ paths


std::optional<std::string> pathOf(const TForm1& f, const std::string& jobName) {
    // No link may stand between the shipment folder and the file: a link
    // could lead the save, the open or a deletion out of the data tree. The
    // file itself may be a link; a save replaces it, a read never follows it.
    return files::pathInside(f.ShipmentDbPath, jobName, kExtension, true);
}

std::string invalidNameMessage(const std::string& jobName) {
    return "Invalid job name : " + jobName + "\r\rThe name must stay inside the shipment folder.";
}

// Lower-cases byte by byte, so "000-Last-Load.TVS" and "000-last-load" both match.
bool isBackupName(const std::string& jobName) {
    std::string name;
    for (char c : jobName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string backup = kBackupName, ext = kExtension;
    return name == backup || name == backup + ext;
}

std::string backupNameMessage(const std::string& jobName) {
    return "Invalid job name : " + jobName + "\r\rThis name belongs to the last-load backup, which every CALCULATE "
           "replaces.\rPlease choose another job name.";
}

// ------------------------------------------------------------ reading

namespace {
std::string trimmed(const std::string& v) {
    // Cuts bytes up to 32 from both ends. A value made only of such bytes becomes empty.
    size_t b = 0, e = v.size();
    while (b < e && static_cast<unsigned char>(v[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(v[e - 1]) <= 32) --e;
    return v.substr(b, e - b);
}
}  // namespace

// If the locale's form fails, the text is accepted only when it holds exactly one of the other
// separator and none of the locale's. With a "," locale, "3.5" is read as "3,5", while "1.234.5"
// and "1,234.5" are refused.
bool readLenientFloat(const std::string& text, double& out) {
    if (tryStrToFloat(text, out)) return true;
    const char sep = formatSettings().decimalSeparator;
    const char other = sep == '.' ? ',' : '.';
    const size_t at = text.find(other);
    if (at == std::string::npos || text.find(other, at + 1) != std::string::npos ||
        text.find(sep) != std::string::npos)
        return false;
    std::string swapped = text;
    swapped[at] = sep;
    return tryStrToFloat(swapped, out);
}

bool Reader::has(const std::string& key) const { return ini_.valueExists(kSection, key); }

// A missing key returns def untrimmed; a present value is trimmed.
std::string Reader::text(const std::string& key, const std::string& def) const {
    if (!has(key)) return def;
    return trimmed(ini_.readString(kSection, key, def));
}

double Reader::number(const std::string& key, double def) const {
    double v = 0;
    // text(key, "") is the trimmed value, so surrounding blanks never block the conversion. A
    // failed conversion gives def.
    return has(key) && readLenientFloat(text(key, ""), v) ? v : def;
}

int Reader::integer(const std::string& key, int def) const {
    int v = 0;
    return has(key) && tryStrToInt(text(key, ""), v) ? v : def;
}

bool Reader::boolean(const std::string& key, bool def) const {
    long long v = 0;
    // Any integer other than 0 is true. Text that is not an integer gives def.
    return has(key) && tryStrToInt64(text(key, ""), v) ? v != 0 : def;
}

Date Reader::date(const std::string& key, const Date& def) const {
    Date d;
    return has(key) && tryStrToDate(text(key, ""), d) ? d : def;
}

}  // namespace tov::shipfile
