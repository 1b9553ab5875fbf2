#pragma once
// Handlers of the 3D load view and the result lists.
namespace tov {

class TForm1;

class View3dHandlers {
public:
    explicit View3dHandlers(TForm1& f) : f(f) {}
    void bind();
private:
    TForm1& f;
};

}  // namespace tov
