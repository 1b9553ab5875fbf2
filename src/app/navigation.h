#pragma once
// Handlers of the main tab pages: what entering a page prepares, the way
// back from the 3D result to the input, and the window's handlers that no
// control of this layout reaches.
namespace tov {

class TForm1;

class Navigation {
public:
    explicit Navigation(TForm1& f) : f(f) {}
    void bind();

    void TabShipmentClick();
    void TabContainerDatabaseClick();
    void TabCargoDatabaseClick();
    void TabCartonDesignerClick();
    void TabCustomerDatabaseClick();
    void TabShipmentlistClick();
    void TabSettingClick();
    void ButtonInputClick();

    // Reset commands bound to nothing in this layout.
    void DelShipClick();
    void DelConClick();
    void DelCarClick();
    void DelCTNClick();

private:
    void stopPlayback();
    TForm1& f;
};

}  // namespace tov
