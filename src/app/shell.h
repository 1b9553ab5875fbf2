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
    // Writes the settings file's pending changes. A failure throws as any
    // failed write does, except during the start-up steps: there it is told
    // once and the start goes on with the settings it has; the failed
    // changes are dropped, so that nothing writes them later.
    void storeSettings(class IniFile& ini);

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
