// Entering the main pages: record lists load once per run, the 3D result's
// timers stop on leaving it, and "Input" brings the input view back.
#include <filesystem>

#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {
// Counts regular files anywhere below dir; folders themselves add nothing, and a missing dir makes
// the iterator throw rather than return 0.
int filesIn(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir)) n += e.is_regular_file();
    return n;
}
}  // namespace

// The settings file with IsCM=1 makes this a start after an earlier run, so only the page visit
// writes the ten sample cargo records.
TEST_F(AppFixture, FirstVisitOfCargoPageWritesTheSamplesOnce) {
    writeText(settingsPath(), "[data]\nIsCM=1\n");
    TForm1& f = start();
    EXPECT_EQ(f.Edit24.text(), "");
    f.TabCargoDatabase.click();
    EXPECT_EQ(f.TabControl3.activeTab(), &f.TabCargoDatabase);
    EXPECT_EQ(f.Edit24.text(), "10");
    EXPECT_EQ(filesIn(root() / "Cargo"), 10);
    EXPECT_EQ(f.ListBoxCargoDB.item(0), "Sample-001");

    // Later visits list nothing again and write no samples.
    fs::remove(root() / "Cargo" / "Sample-001.cg");
    // Removing one sample and entering again shows whether the page relists or rewrites: the count
    // stays "10" while the folder now holds 9 files.
    f.TabShipment.click();
    f.TabCargoDatabase.click();
    EXPECT_EQ(f.Edit24.text(), "10");
    EXPECT_EQ(filesIn(root() / "Cargo"), 9);
}

TEST_F(AppFixture, ContainerPageUsesTheStartUpListing) {
    writeText(settingsPath(), "[data]\nIsCM=1\n");
    TForm1& f = start();
    // The standard table of 15 container records is written and counted at start-up, before the
    // file below is added.
    ASSERT_EQ(f.Edit23.text(), "15");
    writeText(root() / "Container" / "Late box.co", "[data]\n");
    f.TabContainerDatabase.click();
    // Entering the page keeps the start-up listing, so the late file is not counted (15, not 16).
    EXPECT_EQ(f.ListBoxContainerDB.count(), 15);

    // After delete-all the count is empty, so the next entry lists afresh.
    f.DelAllCon.click();
    f.TabContainerDatabase.click();
    EXPECT_EQ(f.Edit23.text(), "15");  // the standard table again
}

TEST_F(AppFixture, LeavingTheResultStopsPlaybackAndInputRestoresTheInputView) {
    writeText(settingsPath(), "[data]\nIsCM=1\n");
    TForm1& f = start();
    // Playback is simulated by enabling both timers and showing the pause style, so leaving the
    // page has something to stop.
    f.Timer1.setEnabled(true);
    f.Timer2.setEnabled(true);
    f.ButtonPlay.setStyleLookup("pausetoolbutton");
    f.TabCartonDesigner.click();
    EXPECT_FALSE(f.Timer1.isEnabled());
    EXPECT_FALSE(f.Timer2.isEnabled());
    EXPECT_EQ(f.ButtonPlay.styleLookup(), "playtoolbutton");
    EXPECT_EQ(f.Edit53.text(), "0");
    f.TabShipment.click();
    EXPECT_FALSE(f.Timer1.isEnabled());

    // The result view in front, options disabled as during a calculation.
    f.PanelInput.setVisible(false);
    f.PanelCargolist.setVisible(false);
    f.PanelLoadPlan.setVisible(true);
    f.SideResult.setVisible(true);
    for (CheckBox* c : {&f.AllowOverHang, &f.Ultimate, &f.Wgtlmt, &f.FILO, &f.PreferInterlock})
        c->setEnabled(false);
    f.Timer1.setEnabled(true);
    f.ButtonInput.click();
    EXPECT_FALSE(f.Timer1.isEnabled());
    EXPECT_TRUE(f.PanelInput.isVisible());
    EXPECT_TRUE(f.PanelCargolist.isVisible());
    EXPECT_FALSE(f.PanelLoadPlan.isVisible());
    EXPECT_FALSE(f.SideResult.isVisible());
    for (CheckBox* c : {&f.AllowOverHang, &f.Ultimate, &f.Wgtlmt, &f.FILO, &f.PreferInterlock})
        EXPECT_TRUE(c->isEnabled()) << c->name();
}

TEST_F(AppFixture, ResetCommandsAskTwice) {
    writeText(settingsPath(), "[data]\nIsCM=1\n");
    TForm1& f = start();
    writeText(root() / "Container" / "Mine.co", "[data]\n");
    writeText(root() / "Cargo" / "Widget.cg", "[data]\n");

    // The answers are used in order: yes to the first question, no to the second, so nothing is
    // deleted.
    dialogs.answers = {true, false};
    f.navigation.DelConClick();
    EXPECT_TRUE(fs::exists(root() / "Container" / "Mine.co"));
    EXPECT_EQ(dialogs.questions(), (std::vector<std::string>{"\rConfirm to delete all container ?",
                                                            "\rConfirm [again] to delete all container ?"}));

    dialogs.clear();
    // Each reset command takes two yes answers, so four cover both commands.
    dialogs.answers = {true, true, true, true};
    f.navigation.DelConClick();
    f.navigation.DelCarClick();
    EXPECT_FALSE(fs::exists(root() / "Container" / "Mine.co"));
    EXPECT_FALSE(fs::exists(root() / "Cargo" / "Widget.cg"));
    // Deleting all containers brings back the 15 standard records, so the folder is not left
    // empty.
    EXPECT_EQ(filesIn(root() / "Container"), 15);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{
                                      "Finish delete all container.\r\rAll default container will retrieve",
                                      "Finish delete all cargo."}));
}
