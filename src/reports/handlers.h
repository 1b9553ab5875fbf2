#pragma once
// Handlers of the reports and trade documents.
namespace tov {

class TForm1;

class ReportsHandlers {
public:
    explicit ReportsHandlers(TForm1& f) : f(f) {}
    void bind();
private:
    TForm1& f;
};

}  // namespace tov
