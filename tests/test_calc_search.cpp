// The search space of a calculation: trial counts for the option
// combinations and the order in which the trials run.
#include <gtest/gtest.h>

#include "calc/driver.h"

using namespace tov;

TEST(CalcSearchSpace, TrialCountsForTheOptionCombinations) {
    struct Case {
        const char* what;
        int items;
        bool ultimate, overhang, filo;
        int mnl, mnw, minMinSize;
        // This is a long long because the "tiny pieces" case needs 24 * 23501 * 1203001 + 4, about
        // 6.8e11, which does not fit 32 bits.
        long long maxpos;
    };
    const Case cases[] = {
        // one line: the reductions follow the space, 23500 / 5000 = 4, 120300 / 5000 = 24
        {"1 line Ultimate", 1, true, false, false, 120300, 23500, 5000, 2 * 6 * 5 * 25 + 2},
        {"1 line Ultimate overhang", 1, true, true, false, 120300, 23500, 5000, 2 * 6 * 2 * 5 * 25 + 4},
        {"1 line plain", 1, false, false, false, 120300, 23500, 5000, 2 * 6 + 2},
        {"1 line smallest size 0", 1, true, true, false, 120300, 23500, 0, 2 * 6 * 2 + 4},
        {"3 lines Ultimate overhang", 3, true, true, false, 120300, 23500, 1000, 2016 + 4},
        {"3 lines Ultimate", 3, true, false, false, 120300, 23500, 1000, 1008 + 2},
        {"5 lines plain", 5, false, false, false, 120300, 23500, 1000, 7 * 2 * 6 + 2},
        {"6 lines plain: no interlock phase", 6, false, false, false, 120300, 23500, 1000, 6 * 2 * 6},
        {"8 lines plain", 8, false, false, false, 120300, 23500, 1000, 72},
        {"20 lines Ultimate overhang", 20, true, true, false, 120300, 23500, 1000, 6 * 2 * 6 * 2 * 4 * 3},
        {"FILO", 3, true, true, true, 120300, 23500, 1000, 4},
        {"FILO one line", 1, true, true, true, 120300, 23500, 1000, 4},
        // 1-hundredth pieces in a 12030 x 235 space: far beyond 32 bits
        {"tiny pieces", 1, true, true, false, 1203000, 23500, 1, 24LL * 23501 * 1203001 + 4},
    };
    // The search space is built only from the seven values in the case, so each row is independent
    // of the others.
    for (const Case& c : cases) {
        const SearchSpace s = searchSpace(c.items, c.ultimate, c.overhang, c.filo, c.mnl, c.mnw, c.minMinSize);
        EXPECT_EQ(s.maxpos(), c.maxpos) << c.what;
    }
}

TEST(CalcSearchSpace, TrialsFollowTheNestedLoops) {
    // 3 lines, Ultimate and overhang: way innermost, then overhang from 1
    // down to 0, LengthMinus, WidthMinus, fit rule, sort order.
    const SearchSpace s = searchSpace(3, true, true, false, 120300, 23500, 1000);
    // This builds the expected TrialSpec with every other field left at its default, filoMode
    // included, and compares the whole struct with TrialSpec's ==. Any field set that is not
    // listed here makes the check fail.
    auto is = [](TrialSpec t, int way, int c1, int c2, int c3, int c4, int sort, int itl = 0) {
        TrialSpec e;
        e.way = way, e.check1 = c1, e.check2 = c2, e.check3 = c3, e.check4 = c4, e.sortOrder = sort, e.itl = itl;
        return t == e;
    };
    // The strides of the nested loops are as follows. way runs 0..5 (6 trials), check4 goes 1 then
    // 0 (12), check3 takes 3 values (36), check2 takes 4 values (144), check1 goes 1 to 2 (288),
    // and sortOrder runs 1..7.
    EXPECT_TRUE(is(s.trial(0), 0, 1, 0, 0, 1, 1));
    EXPECT_TRUE(is(s.trial(5), 5, 1, 0, 0, 1, 1));
    EXPECT_TRUE(is(s.trial(6), 0, 1, 0, 0, 0, 1));
    EXPECT_TRUE(is(s.trial(12), 0, 1, 0, 1, 1, 1));
    EXPECT_TRUE(is(s.trial(36), 0, 1, 1, 0, 1, 1));
    EXPECT_TRUE(is(s.trial(144), 0, 2, 0, 0, 1, 1));
    EXPECT_TRUE(is(s.trial(288), 0, 1, 0, 0, 1, 2));
    // This is the last nested trial: 6 * 2 * 3 * 4 * 2 * 7 = 2016 trials, numbered 0..2015.
    EXPECT_TRUE(is(s.trial(2015), 5, 2, 3, 2, 0, 7));
    // The interlock phase: overhang 0 then 1, each with patterns, then without.
    EXPECT_TRUE(is(s.trial(2016), 0, 2, 0, 0, 0, 0, 1));
    EXPECT_TRUE(is(s.trial(2017), 0, 2, 0, 0, 0, 0, 0));
    EXPECT_TRUE(is(s.trial(2018), 0, 2, 0, 0, 1, 0, 1));
    EXPECT_TRUE(is(s.trial(2019), 0, 2, 0, 0, 1, 0, 0));
    // The interlock phase starts right after the 2016 nested trials, so 2015 is the last trial
    // that is not an interlock trial.
    EXPECT_TRUE(s.isInterlockTrial(2016));
    EXPECT_FALSE(s.isInterlockTrial(2015));

    // With FILO the search collapses to the 4 trials counted in the first test's "FILO" case.
    const SearchSpace filo = searchSpace(3, true, true, true, 120300, 23500, 1000);
    for (int i = 0; i < 4; ++i) {
        TrialSpec t = filo.trial(i);
        EXPECT_EQ(t.filoMode, i);
        // filoMode is cleared so the shared fields can be checked with is(). All four FILO trials
        // have way 0, check1 1, check4 0 and sort order 1.
        t.filoMode = 0;
        EXPECT_TRUE(is(t, 0, 1, 0, 0, 0, 1)) << i;
    }
}
