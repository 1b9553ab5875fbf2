#pragma once
// Pieces the report runs share: where the pages of one run go, and the
// controls held back while pages are painted.
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "reports/handlers.h"

namespace tov {

// Where the pages of one run go: files written, or a print document open.
struct ReportsHandlers::Output {
    bool print = false;
    bool started = false;  // a print document has begun
    int written = 0;       // pages saved or printed
};

namespace reports {

// Disables controls for the length of a run. The destructor enables the
// first list again (as the program always has, whatever their state was)
// and gives the second list its earlier state back, so that this part of
// the frame end runs also when painting fails.
class HoldBack {
public:
    HoldBack(std::vector<Control*> enableAfter, const std::vector<Control*>& restoreAfter)
        : always_(std::move(enableAfter)) {
        for (Control* c : always_) c->setEnabled(false);
        for (Control* c : restoreAfter) {
            earlier_.emplace_back(c, c->isEnabled());
            c->setEnabled(false);
        }
    }
    ~HoldBack() {
        for (Control* c : always_) c->setEnabled(true);
        for (auto& [c, enabled] : earlier_) c->setEnabled(enabled);
    }
    HoldBack(const HoldBack&) = delete;
    HoldBack& operator=(const HoldBack&) = delete;

private:
    std::vector<Control*> always_;
    std::vector<std::pair<Control*, bool>> earlier_;
};

}  // namespace reports
}  // namespace tov
