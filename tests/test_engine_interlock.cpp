// Interlock choice: which pinwheel, if any, a line and a space allow.
#include <gtest/gtest.h>

#include "engine_fixtures.h"
#include "patterns/interlock.h"

using namespace tov;
using namespace tov::engine;
using namespace tov::test;

// Runs patterns::checkInterlock on one-line Works built from a table of cases and checks the
// pattern name it sets and the hasInterlock flag. Each case sets the piece and space sizes, the
// quantity, the line type, STH, WLM with a payload, and the status of space 1. interlocktype
// starts as "stale", so an expected "" shows that a refusal clears it. With 400 x 300 pieces, a
// 1500 x 1300 space fits pattern 3 (1500 = 3 x 400 + 300, 1300 = 3 x 300 + 400). 16 pieces take
// it; 15 pieces fall back to interlock2, as does a payload of 160 at weight 10. With ITL 0 the
// name is still set but hasInterlock stays false.
TEST(EngineInterlock, Choice) {
    struct Case {
        const char* what;
        int l, w, h;
        int L, W, H;
        long long qty;
        int type;
        bool sth;
        bool wlm;
        double payload;
        const char* status;
        const char* want;
    };
    // l 400, w 300: pattern k needs k*l + w along and k*w + l across.
    const Case cases[] = {
        {"exact footprint of 1", 400, 300, 100, 700, 700, 100, 4, 0, true, false, 0, "", "interlock1"},
        {"room for 3, 15 left", 400, 300, 100, 1500, 1300, 100, 15, 0, true, false, 0, "", "interlock2"},
        {"room for 3, 16 left", 400, 300, 100, 1500, 1300, 100, 16, 0, true, false, 0, "", "interlock3"},
        {"payload exactly 16 pieces", 400, 300, 100, 1500, 1300, 100, 16, 0, true, true, 160, "", "interlock2"},
        {"square footprint", 400, 400, 100, 2000, 2000, 100, 50, 0, true, false, 0, "", ""},
        {"ratio exactly 0.5", 400, 200, 100, 2000, 2000, 100, 50, 0, true, false, 0, "", ""},
        {"ratio above 0.5", 400, 201, 100, 2000, 2000, 100, 50, 0, true, false, 0, "", "interlock3"},
        {"palletised", 400, 300, 100, 700, 700, 100, 4, 1, true, false, 0, "", "interlock1"},
        {"cylinder", 400, 300, 100, 700, 700, 100, 4, 2, true, false, 0, "", ""},
        {"may not stand on its height", 400, 300, 100, 700, 700, 100, 4, 0, false, false, 0, "", ""},
        {"space in use", 400, 300, 100, 700, 700, 100, 4, 0, true, false, 0, "3", ""},
        {"too high", 400, 300, 101, 700, 700, 100, 4, 0, true, false, 0, "", ""},
        {"zero length", 0, 300, 100, 700, 700, 100, 4, 0, true, false, 0, "", ""},
    };
    for (const Case& c : cases) {
        LineSpec s;
        s.type = c.type;
        s.gw = 10;
        Work w = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, c.L, c.W, c.H));
        w.spaces[1].status = c.status;
        w.CheckIn2 = 1;
        w.mainl = c.l, w.mainw = c.w, w.mainh = c.h;
        w.mainqty = c.qty;
        w.STH = c.sth;
        w.WLM = c.wlm;
        w.CurrentCargoWgt = 10;
        if (c.wlm) w.MaxContainerWgt = c.payload;
        w.ITL = 1;
        w.interlocktype = "stale";
        patterns::checkInterlock(w);
        EXPECT_EQ(w.interlocktype, c.want) << c.what;
        EXPECT_EQ(w.hasInterlock, std::string(c.want) != "") << c.what;
    }
    // Outside the interlock phase the choice is made, the trial not marked.
    Work w = workWith({makeLine(1, LineSpec{})}, spaceAt(0, 0, 0, 700, 700, 100));
    w.CheckIn2 = 1;
    w.mainl = 400, w.mainw = 300, w.mainh = 100, w.mainqty = 4, w.STH = true;
    w.ITL = 0;
    patterns::checkInterlock(w);
    EXPECT_EQ(w.interlocktype, "interlock1");
    EXPECT_FALSE(w.hasInterlock);
}
