#pragma once
// Handlers of the reports and trade documents.
namespace tov {

class TForm1;

class ReportsHandlers {
public:
    explicit ReportsHandlers(TForm1& f) : f(f) {}
    void bind();

    // Column layout of the document item tables.
    void RepCIcargo01Change();
    void SpinIV01Change();
    void RepPKcargo01Change();
    void SpinPK01Change();
    void SaveDefLayoutClick();

    // The new and the blank shipment: document fields to the user's
    // defaults, column layout from the settings file, charges to zero.
    void resetDocumentFields();
    void resetColumnLayout();

private:
    TForm1& f;
};

}  // namespace tov
