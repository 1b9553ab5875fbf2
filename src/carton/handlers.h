#pragma once
// Handlers of the carton designer.
namespace tov {

class TForm1;

class CartonHandlers {
public:
    explicit CartonHandlers(TForm1& f) : f(f) {}
    void bind();
    void DrawCTNClick();
    void listCTNClick();
    void DelAllCTNClick();
private:
    TForm1& f;
};

}  // namespace tov
