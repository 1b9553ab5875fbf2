#pragma once
// Handlers of the load calculation.
#include <string>

#include "calc/driver.h"

namespace tov {

class TForm1;

class CalcHandlers {
public:
    explicit CalcHandlers(TForm1& f);
    void bind();
    // Window creation: the work tables get their columns and headers.
    void createTableColumns();
    void headLoadedList();

    // The placement the calculation runs (see driver.h): the placement
    // engine (engine_hooks.h); tests may put a stand-in in its place.
    CalcHooks hooks;
    // Threads the last calculation's search was given (the user-interface
    // thread included), decided from the search's size.
    int lastSearchThreads = 0;

    // CALCULATE: start, stop request, or nothing while a rebuild runs.
    void Button1Click();
    // The window is about to close: a running search stops as the stop
    // press stops it (at its next trial; a rebuild under way ends as
    // usual), and none starts until the window's close has been decided.
    void stopForClose();
    bool closing = false;
    // The driver: one whole calculation.
    void CalculateClick();
    // Rebuilds load candidate r (1-based row of StringBestlist).
    void TopLoad(int r);
    void StringToploaddSelectCell(int col, int row, bool& canSelect);

    // Post-processing of the placed blocks and free spaces.
    void moveandsortClick();   // centring on a pallet
    void Merge12Click();       // merging adjacent blocks
    void FinalLoadClick();     // dormant: final load of the rear half
    void MergeSpaceClick();    // dormant: joining free spaces
    void SlideOutputClick();   // dormant: depth slicing

private:
    // Progress protocol: bar, caption "<stage> [ p % ]", side panel.
    void progress(const std::string& stage, double p, bool sidePanel);
    // A candidate row whose parameters are all in range.
    bool candidateInRange(int r, TrialSpec& spec);
    void endOfRun();
    // The stop request of a running search.
    void stopRun();
    TForm1& f;
};

}  // namespace tov
