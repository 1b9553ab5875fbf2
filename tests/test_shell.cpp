#include "support.h"

#include "platform/inifile.h"

using namespace tov;
using namespace tov::test;

TEST_F(AppFixture, SmokeStartsOnFirstRunPanel) {
    TForm1& f = start();
    EXPECT_TRUE(f.PanelDefSetting.isVisible());
    EXPECT_FALSE(f.TabControl3.isVisible());
    EXPECT_EQ(f.Form1.text(), "Tovrena for Mac 1.00");
}
