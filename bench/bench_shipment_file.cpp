// Speed of saving and opening a calculated shipment through the window: the
// placed-block table (hundreds of rows of 38 cells) is the longest part.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/form.h"
#include "platform/application.h"

namespace {

// Confirms every question with yes and answers every input box with "bench". Saving and opening
// therefore never wait for a user.
class QuietDialogs : public tov::Dialogs {
public:
    void showMessage(const std::string&) override {}
    bool confirm(const std::string&) override { return true; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::string("bench");
    }
};

// A window over a fresh documents folder whose shipment has `blocks` placed
// blocks and 20 cargo lines.
struct Fixture {
    explicit Fixture(int blocks) {
        std::random_device rd;
        // A random number in the folder name gives each Fixture a folder of its own.
        folder = std::filesystem::temp_directory_path() / ("tovrena-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(folder);
        application.setDialogs(&dialogs);
        application.sleepHook = [](int) {};
        form = std::make_unique<tov::TForm1>(folder.string());
        form->show();
        tov::TForm1& f = *form;
        // Twenty cargo lines of plain numbers (row + column + 1): 29 columns in CargoList and 12
        // in StringCargoInputList.
        f.CargoList.setRowCount(20);
        f.StringCargoInputList.setRowCount(20);
        for (int r = 0; r < 20; ++r) {
            for (int c = 0; c < 29; ++c) f.CargoList.setCells(c, r, std::to_string(r + c + 1));
            for (int c = 0; c < 12; ++c) f.StringCargoInputList.setCells(c, r, std::to_string(r + c + 1));
        }
        f.Totitems = 20;
        // Row 0 is left alone and rows 1..blocks are filled. Each cell holds row * 1000 + column;
        // for example, row 2, column 5 reads "2005".
        f.StringGrid12.setRowCount(blocks + 1);
        for (int r = 1; r <= blocks; ++r)
            for (int c = 0; c < 38; ++c) f.StringGrid12.setCells(c, r, std::to_string(r * 1000 + c));
        f.Edit35.setText("bench");
    }
    ~Fixture() {
        // The form is destroyed before its documents folder is removed.
        form.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    tov::Application application;
    QuietDialogs dialogs;
    std::unique_ptr<tov::TForm1> form;
};

void BM_SaveShipment(benchmark::State& state) {
    Fixture fx(static_cast<int>(state.range(0)));
    tov::TForm1& f = *fx.form;
    for (auto _ : state) {
        // Both fields are set before every press, so each pass starts from the same values
        // whatever the previous save left.
        f.CurFilename = "bench";
        f.Confirmtosave = false;
        f.ButtonSaveShipment.click();
    }
    // One item per placed block saved.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveShipment)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_OpenShipment(benchmark::State& state) {
    Fixture fx(static_cast<int>(state.range(0)));
    tov::TForm1& f = *fx.form;
    f.CurFilename = "bench";
    f.Confirmtosave = false;
    // The shipment is saved once, outside the timing. The list then holds only "bench", so item 0
    // is that file.
    f.ButtonSaveShipment.click();
    f.ListBoxShipmentDB.clear();
    f.ListBoxShipmentDB.add("bench");
    for (auto _ : state) {
        // Cleared before every open, so each pass runs with the same flag value.
        f.ShipChange = false;
        f.ListBoxShipmentDB.itemClick(0);
        f.ButtonOpenShipment.click();
    }
    // One item per placed block opened.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenShipment)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
