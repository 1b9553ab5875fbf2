// Record editors and lists: behaviour found in review.
#include <filesystem>

#include "platform/inifile.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {
const std::string kMetric = "Metric [ cm. / kg. / cbm. ]";

class RecordsReviewTest : public AppFixture {
protected:
    TForm1& startMetric() {
        writeText(settingsPath(), "[data]\nIsCM=1\n");
        return start();
    }
};
}  // namespace

// A click on the record already selected reads it again, so the editor can
// be brought back after "New" or after the user typed over its fields.
TEST_F(RecordsReviewTest, ClickingTheSelectedRecordReadsItAgain) {
    TForm1& f = startMetric();
    writeText(root() / "Cargo" / "Crate.cg", "[data]\nunitsystem=" + kMetric + "\nsku=Crate\ncargoL=120\n");
    writeText(root() / "Customer" / "Acme.cs", "[data]\ndata1=Acme Corp\n");
    f.ListCargo.click();
    f.ListCustomer.click();

    const int cargo = indexOf(f.ListBoxCargoDB, "Crate");
    f.ListBoxCargoDB.itemClick(cargo);
    ASSERT_EQ(f.Edit4.text(), "Crate");
    dialogs.answers = {true};
    f.Button43.click();
    ASSERT_EQ(f.Edit4.text(), "");
    ASSERT_EQ(f.ListBoxCargoDB.itemIndex(), cargo);
    f.ListBoxCargoDB.itemClick(cargo);
    EXPECT_EQ(f.Edit4.text(), "Crate");
    EXPECT_DOUBLE_EQ(f.CargoL.value(), 120);

    const int box = indexOf(f.ListBoxContainerDB, "20' Dry");
    f.ListBoxContainerDB.itemClick(box);
    f.ConL.setValue(10);
    f.UseThisContainer.setEnabled(false);
    f.ListBoxContainerDB.itemClick(box);
    EXPECT_DOUBLE_EQ(f.ConL.value(), 586);
    EXPECT_TRUE(f.UseThisContainer.isEnabled());

    const int customer = indexOf(f.ListBoxCustomerDB, "Acme");
    f.ListBoxCustomerDB.itemClick(customer);
    f.CustoDn(1).setText("typed over");
    f.ListBoxCustomerDB.itemClick(customer);
    EXPECT_EQ(f.CustoDn(1).text(), "Acme Corp");
}
