#pragma once
// Handlers of the carton designer: the calculation and its views, the
// design records, the design images and the hand-over to the cargo editor.
#include <string>

#include "carton/design.h"
#include "platform/controls.h"

namespace tov {

class TForm1;

class CartonHandlers {
public:
    explicit CartonHandlers(TForm1& f) : f(f) {}
    void bind();

    // Calculation and views (handlers.cpp)
    void DrawCTNClick();
    void RadioButton1Change();
    void Edit52Change();
    void ColorButton2Click();
    void ColorListBox2ItemClick();
    void SpeedButton15Click();
    void SpeedButton14Click();
    void Button33Click();
    void SpeedButton19Click();
    void Viewport3D2Pointer(const PointerEvent& e);

    // Design records (records_ct.cpp)
    void Button34Click();
    void ListBoxCTNDBItemClick();
    void listCTNClick();
    void Button37Click();
    void DelAllCTNClick();
    void NewClick();

    // Design image and hand-over (output.cpp)
    void Button42Click();
    void Button35Click();

    // The design as the input fields hold it.
    carton::DesignInput designInput() const;
    // The carton summary from the fields as they are now.
    std::string summaryText() const;
    // Where the design images go.
    std::string designImageFolder() const;

private:
    void placeCamera();
    void showLayout();
    void paintLayout();
    void showPattern();
    bool writeRecord(const std::string& path);
    TForm1& f;
};

}  // namespace tov
