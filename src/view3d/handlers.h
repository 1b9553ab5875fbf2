#pragma once
// Handlers of the 3D load view and the result lists, and of the previews of
// the cargo and container record editors.
namespace tov {

class TForm1;

class View3dHandlers {
public:
    explicit View3dHandlers(TForm1& f) : f(f) {}
    void bind();

    // Cargo record editor: fields for the type, then the piece volume.
    void DrawcargoClick();
    // Container record editor: maximum load height within the height, then
    // the volume capacity.
    void DrawContainerClick();

private:
    TForm1& f;
};

}  // namespace tov
