#pragma once
// The hidden work buttons of the placement engine and of the orders
// (Step1, Step2, CheckInterlock, Interlock1..3, Doubleinterlock, the sort
// buttons, SortFILO, XYZsort, Button14). Nothing a user reaches clicks them; each click reads
// the form's work tables and calculation variables into a typed work state,
// runs the same engine function a trial runs, and writes the tables and
// variables back.
#include <string>

namespace tov {

class TForm1;

void bindEngineButtons(TForm1& f);

// The volume-first fit for free-space row `row` of StringGrid3 with the
// form's work tables, as its fit-result text ("-12" when nothing fits).
std::string checkBestText(TForm1& f, int row);

}  // namespace tov
