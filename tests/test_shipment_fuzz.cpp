// The shipment-file reader under damaged input: a seeded mutator turns a
// valid shipment file into many broken ones, and each is opened through the
// list and then used: a load that opens is shown ("Output", checked block by
// block), stepped through and printed in every report. None may crash, hang,
// leave a half-opened window, stop with a conversion error or tell more than
// one message at the open. TOVRENA_FUZZ_INPUTS sets the number of inputs (a
// longer run under the sanitizers); the seed is fixed, so every run sees the
// same.
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

#include "calc/engine/tables.h"
#include "plan_checker.h"
#include "platform/printer.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;

namespace {

std::string seedFile() {
    std::ostringstream s;
    s << "\xEF\xBB\xBF[data]\nfiledate=14/12/2026\nunitsystem=Metric [ cm. / kg. / cbm. ]\nship1=S\nship2=two\n"
         "shipcurrency=USD\nshipdate=01/02/2026\ncargopalleth=14.4\ncontainerid=20' STD\ncontainerispallet=0\n"
         "conL=590\nconW=234\nconH=238\nMaxLoadH=238\nconmaxwgt=28000\nconpalleth=15\nnooverhang=1\n"
         "stringbestlistrowcount=2\nstringbestlist-1=81.25|25.14|0|1|0|0|1|2|0|1|2|0||\n"
         "stringgrid12rowcount=3\nstringgrid12-0=|||||||||||||||||||||||||||||||||||||||\n";
    // Two blocks of line 1 (60 x 40 x 30 cm), one piece each, side by side.
    for (int r = 1; r < 3; ++r) {
        s << "stringgrid12-" << r << "=0|1|" << (r - 1) * 6000 << "|0|0|1|1|1|6000|4000|3000|1|SKU|Box|60|40|30|12|";
        for (int c = 18; c < 38; ++c) s << (c == 25 ? "0" : "") << "|";
        s << "\n";
    }
    s << "stringtoploadrowcount=1\nstringtopload-0=81.25 % = 25.14 cbm. *|\ncargolistrowcount=2\n"
         "cargolist-0=1|5|2|3|SKU|Box|60|40|30|12|0.0720|1|0|99|1|1|1|0|4294901760|2.5|30|11|0|0|0|CN|HS|PCS|1|\n"
         "cargolist-1=2|4|0|4|SKU2|Pallet|120|80|100|300|0.9600|10|15|2|0|0|1|1|-16776961|10|80|290|1|0|0|DE|HS2|CTN|2|\n"
         "stringcargoinputlistrowcount=2\nstringcargoinputlist-0=1|SKU|Box|2.5|5|2|3|0.36|60.00|12.50|10 %|5 %|\n"
         "stringcargoinputlist-1=2|SKU2|Pallet|10|4|0|4|3.84|1,200.00|400.00|90 %|95 %|\n"
         "stringgridcicargolistrowcount=2\nstringgridcicargolist-1=Box|HS|CN|2|PCS|2.50|5.00|\n"
         "stringgridpkcargolistrowcount=2\nstringgridpkcargolist-1=1|Box\xC2\xA6r2 PCS \xC2\xA6!|2|22|24|0.14|\n"
         "nooverh=0\nsth=1\nmnw=23400\nmnl=59000\nmnh=23800\nmainconh=23800\nmaxst=99\nw=4000\nMaxContainerWgt=27900.5\n"
         "LoadOK=1\ntb1=45\ntb6=28\ntb8=70\nULTM=1\nWLM=0\nFILOO=0\nPIT=1\ncust1=Client\nRefData22=01/02/2026\n"
         "RefDataSP1data=01/02/2026\nRepClCargo01=Desc\nSpinIV01=40\nFCvalue=12.5\nRepPKCargo02=Goods\nSpinPK02=50\n"
         "Shippingmark00=Marks\nToTProductText=2 PCS\n\n";
    return s.str();
}

const char* const kOddValues[] = {
    "",           "-1",          "2147483647", "-2147483648", "99999999999999999999", "0x7FFFFFFF", "$FF",
    "1e308",      "-1e308",      "nan",        "inf",         "1,5",                  "1.5.5",      "|",
    "||||||||||", "\xC2\xA6",    "\xC2",       "\xC2\xA6!",   "\xC2\xA6\xC2\xA6|",    " \t ",       "0",
    "14,4|x|",    "\xEF\xBB\xBF", "[data]",    "=",           "a=b=c",      "9223372036854775807",
    "42949673",   "-50",         "1e-300",     "0.001",
};

// Numbers a placed block may hold that the open takes as they are.
const char* const kPlausible[] = {"0", "1", "2", "3", "1500", "3000", "4000", "6000", "12000"};

std::string mutate(const std::string& base, std::mt19937& rng) {
    std::vector<std::string> lines;
    {
        std::istringstream in(base);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const int steps = 1 + static_cast<int>(pick(6));
    for (int s = 0; s < steps && !lines.empty(); ++s) {
        std::string& line = lines[pick(lines.size())];
        switch (pick(10)) {
        case 0:  // a new value for a key
            line = line.substr(0, line.find('=') + 1) + kOddValues[pick(std::size(kOddValues))];
            break;
        case 1:  // a line goes
            lines.erase(lines.begin() + static_cast<long>(pick(lines.size())));
            break;
        case 2:  // a line twice
            lines.insert(lines.begin() + static_cast<long>(pick(lines.size())), line);
            break;
        case 3:  // a random byte
            if (!line.empty()) line[pick(line.size())] = static_cast<char>(pick(256));
            break;
        case 4:  // a row count far off
            line = "cargolistrowcount=" + std::to_string(static_cast<long long>(rng()) - (1LL << 31));
            break;
        case 5:  // a very long row
            line = "stringgrid12-" + std::to_string(pick(4)) + "=" + std::string(pick(5000), '|') + "x";
            break;
        case 6:  // cut short
            line = line.substr(0, pick(line.size() + 1));
            break;
        case 8: {  // one cell of a row text
            const size_t eq = line.find('=');
            if (eq == std::string::npos || line.find('|') == std::string::npos) break;
            std::vector<std::string> cells;
            std::string rest = line.substr(eq + 1);
            for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest = rest.substr(bar + 1))
                cells.push_back(rest.substr(0, bar));
            cells[pick(cells.size())] = kOddValues[pick(std::size(kOddValues))];
            line = line.substr(0, eq + 1);
            for (const std::string& c : cells) line += c + "|";
            break;
        }
        case 9: {  // a number of a placed block (pieces, place, counts, sizes) becomes another plausible one
            std::vector<size_t> blockRows;
            for (size_t k = 0; k < lines.size(); ++k)
                if (lines[k].rfind("stringgrid12-", 0) == 0 && lines[k].rfind("stringgrid12-0=", 0) != 0)
                    blockRows.push_back(k);
            if (blockRows.empty()) break;
            std::string& row = lines[blockRows[pick(blockRows.size())]];
            const size_t eq = row.find('=');
            if (eq == std::string::npos) break;
            std::vector<std::string> cells;
            std::string rest = row.substr(eq + 1);
            for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest = rest.substr(bar + 1))
                cells.push_back(rest.substr(0, bar));
            if (cells.size() < 11) break;
            cells[1 + pick(10)] = kPlausible[pick(std::size(kPlausible))];
            row = row.substr(0, eq + 1);
            for (const std::string& c : cells) row += c + "|";
            break;
        }
        default:  // a stray carriage return or NUL
            line.insert(pick(line.size() + 1), 1, pick(2) ? '\r' : '\0');
            break;
        }
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}


// The parts an open may tell, each at the start of a paragraph of its one
// message.
bool knownPart(const std::string& part) {
    for (const char* p : {"Invalid unit system", "Can not open fuzz", "The file is empty, damaged or not a shipment file.",
                          "This file is incomplete: ", "The cargo lines of this file do not match its input table.",
                          "These cargo lines of the file hold values the editor does not accept",
                          "Some numbers of the cargo lines could not be read and are set to 0.",
                          "The computed load of this file can not be shown: ",
                          "This file holds more rows than the program writes:"})
        if (part.rfind(p, 0) == 0) return true;
    return false;
}

bool knownMessage(const std::string& m) {
    for (size_t start = 0;;) {
        const size_t end = m.find("\r\r", start);
        if (!knownPart(m.substr(start, end == std::string::npos ? std::string::npos : end - start))) return false;
        if (end == std::string::npos) return true;
        start = end + 2;
    }
}

}  // namespace

TEST_F(AppFixture, DamagedShipmentFilesNeverBreakTheOpenNorWhatFollows) {
    ensureQtApp();
    int inputs = 150;
    if (const char* env = std::getenv("TOVRENA_FUZZ_INPUTS")) inputs = std::max(1, std::atoi(env));
    TForm1& f = start();
    auto printer = std::make_shared<MemoryPrinter>();
    f.reports.printer = printer;
    f.RadioPrint.setChecked(true);
    const std::string base = seedFile();
    const auto path = root() / "Shipment" / "fuzz.tvs";
    f.ListBoxShipmentDB.add("fuzz");
    std::mt19937 rng(20261214);
    int shown = 0;
    for (int i = 0; i < inputs; ++i) {
        const std::string text = i == 0 ? base : mutate(base, rng);
        writeText(path, text);
        f.CurFilename.clear();
        f.ListBoxShipmentDB.itemClick(0);
        dialogs.clear();
        f.ButtonOpenShipment.click();
        ASSERT_LE(dialogs.messages().size(), 1u) << "input " << i << "\n" << text;
        for (const std::string& m : dialogs.messages())
            ASSERT_TRUE(knownMessage(m)) << "input " << i << ": " << m << "\n" << text;
        ASSERT_TRUE(f.TabControl3.isEnabled()) << i;
        ASSERT_FALSE(f.ProgressBar1.isVisible()) << i;
        if (f.CurFilename == "fuzz") {
            ASSERT_EQ(f.CargoList.rowCount(), f.StringCargoInputList.rowCount()) << i;
            ASSERT_EQ(f.Totitems, f.CargoList.rowCount()) << i;
            ASSERT_EQ(f.TabControl3.activeTab(), &f.TabShipment) << i;
        }
        if (i == 0) {
            ASSERT_TRUE(f.ButtonOutput.isVisible()) << "the seed opens with its load";
        }
        if (!f.ButtonOutput.isVisible()) continue;

        // The load that opened: shown, checked, stepped through and printed.
        ++shown;
        dialogs.clear();
        f.ButtonOutput.click();
        engine::TrialResult r;
        r.blocks = engine::readBlocks(f.StringGrid12, f.output);
        r.blockCount = f.output;
        r.lines = engine::readCargoLines(f.CargoList, f.Totitems);
        for (const auto& l : r.lines) r.weightLoaded += static_cast<double>(l.load) * l.gw;
        // The seed's load is a drawing, not a calculation: its layers are
        // not checked (nor the payload); everything else is: blocks inside
        // the space, standing, none overlapping another, pieces of a turn
        // their line allows, the pieces they hold those the lines book.
        for (const std::string& fault : checkPlan(r, {f.mnl, f.mnw, f.mnh, 1e12}, false, !f.NOOVERH).faults) {
            const bool drawingOnly = fault.find("more layers than the stack limit") != std::string::npos;
            ASSERT_TRUE(drawingOnly) << "input " << i << ": " << fault << "\n" << text;
        }
        for (int s = 0; s <= f.TrackBarLoadPlan.max(); ++s) f.TrackBarLoadPlan.setValue(s);
        if (!f.PanelReportSelector.isVisible()) f.ButtonReport.click();
        for (SpeedButton* b : {&f.SpeedButton7, &f.SpeedButton21, &f.SpeedButton2}) b->click();
        ASSERT_TRUE(dialogs.messages().empty()) << "input " << i << ": " << dialogs.messages()[0] << "\n" << text;
    }
    EXPECT_GT(shown, 0);
    RecordProperty("loadsShown", shown);
}
