#pragma once
// Handlers of the application shell: window creation, show, activation and
// closing, the settings loader, the unit system and the settings page.
namespace tov {

class TForm1;

class Shell {
public:
    explicit Shell(TForm1& f) : f(f) {}
    void bind();

    // window events
    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

    // settings file
    void BLoadDefClick();
    void loadDataKeys(bool withWindowAndToolBar);
    void recomputeLoadVolume();

    // unit system
    void IsCMClick();
    void SaveDefClick();
    void ChangeUnitSystemClick();

    // settings page
    void Button56Click();
    void Button49Click();
    void Button50Click();
    void ComboDateFormatChange();

private:
    void createFolders();
    void showSavedFor(class Label& text);
    TForm1& f;
};

}  // namespace tov
