#pragma once
// Handlers of the load calculation.
namespace tov {

class TForm1;

class CalcHandlers {
public:
    explicit CalcHandlers(TForm1& f) : f(f) {}
    void bind();
    // Window creation: the work tables get their columns and headers.
    void createTableColumns();
    void headLoadedList();
private:
    TForm1& f;
};

}  // namespace tov
