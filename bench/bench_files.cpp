// Speed of the file layer on shipment-sized files: a shipment file holds one
// key per table row, a few thousand keys in all.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/row_text.h"
#include "platform/inifile.h"

namespace {

// One fixed file name in the temporary folder serves both benchmarks. Each removes it before use
// and again at the end.
std::string tempFile() {
    return (std::filesystem::temp_directory_path() / "tovrena-bench.ini").string();
}

// Builds 38 cells. Cell 5 holds a '|', spaces and a carriage return; every other cell is a number
// (c * 1234). This makes the encoding handle more than digits.
std::vector<std::string> sampleRow() {
    std::vector<std::string> cells;
    for (int c = 0; c < 38; ++c) cells.push_back(c == 5 ? "Carton | 40 x 30\rfragile" : std::to_string(c * 1234));
    return cells;
}

void BM_IniWriteRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string row = tov::encodeRowText(sampleRow());
    const std::string path = tempFile();
    for (auto _ : state) {
        // The file left by the previous pass is deleted first, so every pass writes into a missing
        // file.
        std::filesystem::remove(path);
        tov::IniFile ini(path);
        ini.writeInteger("data", "stringgrid12rowcount", rows);
        for (int r = 0; r < rows; ++r) ini.writeString("data", "stringgrid12-" + std::to_string(r), row);
        // updateFile runs inside the loop, so writing to disk is part of the timed pass.
        ini.updateFile();
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_IniWriteRows)->Arg(1000)->Arg(5000);

void BM_IniReadRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const std::string path = tempFile();
    {
        std::filesystem::remove(path);
        tov::IniFile ini(path);
        const std::string row = tov::encodeRowText(sampleRow());
        for (int r = 0; r < rows; ++r) ini.writeString("data", "stringgrid12-" + std::to_string(r), row);
        ini.updateFile();
    }
    for (auto _ : state) {
        // The IniFile is built inside the loop, so opening and reading the file is timed together
        // with every lookup and decode. The summed cell count goes to DoNotOptimize.
        tov::IniFile ini(path);
        size_t cells = 0;
        for (int r = 0; r < rows; ++r)
            cells += tov::decodeRowText(ini.readString("data", "stringgrid12-" + std::to_string(r), "")).size();
        benchmark::DoNotOptimize(cells);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_IniReadRows)->Arg(1000)->Arg(5000);

}  // namespace
