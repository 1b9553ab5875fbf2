#pragma once
// The commands that change the cargo lines or the loading space, held back
// while a calculation or a rebuild works on them.
#include <utility>
#include <vector>

namespace tov {

class Control;
class TForm1;

// Every command that changes the cargo lines or the loading space: those of
// the page "Shipment" (the container group is held by the calculation and
// the rebuild themselves) and the pages that hold more of them (shipment
// list, records, settings).
std::vector<Control*> lineAndSpaceCommands(TForm1& f);

// Disables lineAndSpaceCommands for its lifetime. At its end each command
// gets back the state it had, so one disabled for a reason of its own
// ("Delete" with no line selected) stays disabled, and holds nest (the
// rebuild at the end of a calculation).
class HeldCommands {
public:
    explicit HeldCommands(TForm1& f);
    ~HeldCommands();
    HeldCommands(const HeldCommands&) = delete;
    HeldCommands& operator=(const HeldCommands&) = delete;

private:
    std::vector<std::pair<Control*, bool>> earlier_;
};

}  // namespace tov
