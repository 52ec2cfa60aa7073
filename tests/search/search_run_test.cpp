// The search over test files: record fields, the precision window, the
// excluded types, the refusals, the ranking and the tunnel offer row.
#include "search/search_run.h"

#include <functional>

#include <gtest/gtest.h>

#include "common/vbtext.h"

namespace {

using radial::RadialTestRecord;

// The fields are texts, as the record stores them; the defaults (0.5 m between cans) let a case
// give just its type, discharge and catches.
struct SampleTest {
    std::string type;
    std::string discharge;
    std::vector<double> catches;
    std::string pressure = "2.5";
    std::string canX10 = "5";
};

// The archive flag moves the type to the long name field and leaves the short one unset, so a
// source marked as archive needs it for its types to be found.
RadialTestRecord recordOf(const SampleTest &t, bool archive = false) {
    RadialTestRecord r;
    r.set(archive ? radial::TestLongTypeName : radial::TestTypeName, t.type);
    r.set(radial::TestNozzle, "4.0x2.5");
    r.set(radial::TestPressure, t.pressure);
    r.set(radial::TestCanSpacingX10, t.canX10);
    r.set(radial::TestDischarge, t.discharge);
    // Catches count from 0 here, so index 0 is can 1 of the profile.
    for (std::size_t k = 0; k < t.catches.size(); ++k)
        r.setCatch(static_cast<int>(k), NumText(t.catches[k]));
    return r;
}

// An even sprinkler: ten cans of the same catch.
std::vector<double> even(double c = 100) {
    // The parentheses matter: in braces, 10 and c would be a list of two catches.
    return std::vector<double>(10, c);
}

// Records keep the order of the tests, so the second test becomes record 2 in the offers.
search::TestSource fileOf(const std::string &name, const std::vector<SampleTest> &tests,
                          bool archive = false) {
    search::TestSource s;
    s.name = name;
    for (const SampleTest &t : tests)
        s.contents.records.push_back(recordOf(t, archive));
    return s;
}

// A precision of 20 sets the window of rates kept around the requirement, and a limit of 0 asks
// for no minimum coefficient.
search::Requirements openField(const char *precip, const char *spacing, const char *lines) {
    search::Requirements r;
    r.spacing = spacing;
    r.lines = lines;
    r.precip = precip;
    r.precision = "20";
    r.share = "100";
    r.limit = "0";
    return r;
}

// In these cases a pressure field of 9 or more counts tenths (25 gives 2.5, 9 gives .9), while 8
// and 3 stand as they are and gain a decimal; an empty field reads as 0.
TEST(SearchRun, PressureAndCoefficientTexts) {
    const std::pair<const char *, const char *> pressures[] = {
        {"25", "2.5"}, {"20", "2"},    {"9", ".9"}, {"8", "8.0"},
        {"3", "3.0"},  {"2.5", "2.5"}, {"", ".0"}};
    for (auto [field, text] : pressures)
        EXPECT_EQ(search::offerPressureText(field), text) << field;
    // 100 drops its decimal, where 90 and 85 keep theirs.
    EXPECT_EQ(search::coefficientText(85) + "  /  " + search::coefficientText(75.3),
              "85.0  /  75.3");
    EXPECT_EQ(search::coefficientText(100) + "  /  " + search::coefficientText(90), "100  /  90.0");
}

// The window is not symmetric: it runs from 10 / 1.2 to 10 / 0.8. The discharges give 8.3, 8.4,
// 12.5 and 12.6 mm/h, one on each side of both ends.
TEST(SearchRun, PrecisionWindowAroundTheRequiredRate) {
    // 10 x 10 m: P = 10 x Q mm/h. Required 10 mm/h at 20 %: 8.333 to 12.5.
    const auto res = search::runSearch(openField("10", "10", "10"),
                                       {fileOf("zradus", {{"a83", "0.83", even()},
                                                          {"a84", "0.84", even()},
                                                          {"a125", "1.25", even()},
                                                          {"a126", "1.26", even()}})});
    std::vector<std::string> kept;
    for (const auto &row : res.offers)
        kept.push_back(row[0]);
    // 12.5 lies exactly on the upper end and is kept; 8.4 comes first because it is 1.6 from the
    // requirement and 12.5 is 2.5 away.
    EXPECT_EQ(kept, (std::vector<std::string>{"a84", "a125"}));
    EXPECT_EQ(res.offers[0][3], "8.4");
    EXPECT_EQ(res.offers[0][5], "84");
    // The record number is the place in the file, not among the offers: a83 was dropped but still
    // counts as record 1.
    EXPECT_EQ(res.offers[0][6], " 2");
    EXPECT_EQ(res.offers[0][7], "0.84");
    EXPECT_EQ(res.offers[0][8], "zradus");
}

// A leading zov excludes a type in either case, but azov stays; k12 is excluded where K12 is not.
// The last four have no type, no catch or no discharge. Both types kept have the same rate, so
// they stay in file order.
TEST(SearchRun, ExcludedTypesAndRecordsThatCannotBeRated) {
    const std::vector<SampleTest> tests = {
        {"zov10", "1", even()}, {"Zov", "1", even()},   {"k12", "1", even()},
        {"K12", "1", even()},   {"azov", "1", even()},  {"", "1", even()},
        {"dry", "1", {}},       {"noflow", "", even()}, {"zero", "0", even()},
    };
    const auto res = search::runSearch(openField("10", "10", "10"), {fileOf("zradus", tests)});
    std::vector<std::string> kept;
    for (const auto &row : res.offers)
        kept.push_back(row[0]);
    EXPECT_EQ(kept, (std::vector<std::string>{"K12", "azov"}));
}

// Both tests give 10 mm/h, so the ranking ties and the order of the sources decides.
TEST(SearchRun, ArchiveTypesAreCutToTenAndListedAfterTheList) {
    const auto res =
        search::runSearch(openField("10", "10", "10"),
                          {fileOf("zradus", {{"short", "1", even()}}),
                           fileOf("piszov", {{"Twenty characters ab", "1", even()}}, true)});
    ASSERT_EQ(res.offers.size(), 2u);
    EXPECT_EQ(res.offers[0][0], "short");
    EXPECT_EQ(res.offers[1][0], "Twenty cha");
    EXPECT_EQ(res.offers[1][8], "piszov");
}

// Around 10 the distances are 2, 2, 1990 and 2: the three equal ones must keep their order, and
// even 2000 is moved last rather than dropped.
TEST(SearchRun, RankingKeepsEveryOfferNearestFirstEarlierFirstAmongEqual) {
    std::vector<search::OfferRow> rows(4);
    const char *rates[] = {"12", "8", "2000", "12"};
    for (int i = 0; i < 4; ++i) {
        rows[i][3] = rates[i];
        rows[i][6] = Str(i + 1);
    }
    // With false the order comes from the rates in column 3; the share column is left empty here.
    search::rankOffers(rows, 10, false);
    std::vector<std::string> order;
    for (const auto &r : rows)
        order.push_back(r[6]);
    EXPECT_EQ(order, (std::vector<std::string>{" 1", " 2", " 4", " 3"}));
}

// The share is the shown rate over the requirement, and the open-field list
// follows the shares shown: two rates equally far from 0.08 in/h show 101.3
// and 98.8 %, and the nearer share comes first whatever came first.
TEST(SearchRun, SharesFollowTheShownRateAndRankTheOpenField) {
    // 0.203 / 0.2 and 5.27 / 5, in percent to one decimal.
    EXPECT_EQ(search::shareOfRequirement(0.203, 0.2), 101.5);
    EXPECT_EQ(search::shareOfRequirement(5.27, 5), 105.4);
    // The first flag asks for in/h: 5.1562 / 25.4 = 0.203. The metric rate below is cut to two
    // decimals, as rounding would give 5.28.
    EXPECT_EQ(search::shownRate(5.08 * 1.015, true), 0.203);
    EXPECT_EQ(search::shownRate(5.2799, false), 5.27);

    std::vector<search::OfferRow> rows(3);
    const char *rates[] = {"0.081", "0.079", "0.080"};
    for (int i = 0; i < 3; ++i) {
        rows[i][3] = rates[i];
        // The shares must be filled in before the ranking, which reads them when its last argument
        // is true.
        rows[i][5] = PlainText(search::shareOfRequirement(Val(rates[i]), 0.08));
        rows[i][6] = Str(i + 1);
    }
    EXPECT_EQ(rows[0][5], "101.3");
    EXPECT_EQ(rows[1][5], "98.8");
    // By rate, records 1 and 2 are both 0.001 away; by the shares shown they are 1.3 and 1.2 away,
    // which puts 2 ahead of 1.
    search::rankOffers(rows, 0.08, true);
    std::vector<std::string> order;
    for (const auto &r : rows)
        order.push_back(r[6]);
    EXPECT_EQ(order, (std::vector<std::string>{" 3", " 2", " 1"}));
}

// Each case spoils one box of a request that is otherwise accepted. A precision of 100 would put
// the upper end of the rate window at a division by zero.
TEST(SearchRun, RefusesBoxesItCannotSearchWith) {
    struct Case {
        const char *name;
        std::function<void(search::Requirements &)> change;
        const char *box;
    } cases[] = {
        {"spacing 0", [](auto &r) { r.spacing = "0"; }, "Distance Between Sprinklers"},
        {"lines empty", [](auto &r) { r.lines = ""; }, "Distance Between Lines"},
        {"precipitation -1", [](auto &r) { r.precip = "-1"; }, "Precipitation"},
        {"precision 100", [](auto &r) { r.precision = "100"; }, "Precision"},
        {"precision -5", [](auto &r) { r.precision = "-5"; }, "Precision"},
        {"width 0",
         [](auto &r) {
             r.tunnel = true;
             // In a tunnel this box holds the number of laterals; 2 is valid, so the width is the
             // one thing left to refuse.
             r.lines = "2";
             r.width = "0";
         },
         "Tunnel width"},
        {"five laterals",
         [](auto &r) {
             r.tunnel = true;
             // Laterals have positions for counts of 1 to 4, so 5 and 0 are the nearest counts on
             // either side that must be refused.
             r.lines = "5";
             r.width = "8";
         },
         "Number of Laterals"},
        {"no laterals",
         [](auto &r) {
             r.tunnel = true;
             r.lines = "0";
             r.width = "8";
         },
         "Number of Laterals"},
    };
    for (const Case &c : cases) {
        search::Requirements r = openField("10", "10", "10");
        // Checked before the change, so that the refusal below can come from nothing but the
        // change.
        EXPECT_EQ(search::refusal(r), "");
        c.change(r);
        const std::string why = search::refusal(r);
        EXPECT_NE(why.find(c.box), std::string::npos) << c.name << ": " << why;
    }
}

// The second source is readable but holds no tests, so the single message must be the first one's
// error, passed on word for word.
TEST(SearchRun, UnreadableFileGivesItsMessageAndNoOffers) {
    search::TestSource missing;
    missing.name = "zradus";
    missing.contents.error = "The test file zradus cannot be read.";
    const auto res =
        search::runSearch(openField("10", "10", "10"), {missing, fileOf("piszov", {}, true)});
    EXPECT_TRUE(res.offers.empty());
    ASSERT_EQ(res.messages.size(), 1u);
    EXPECT_EQ(res.messages[0], missing.contents.error);
}

TEST(SearchRun, TunnelOfferCarriesItsShareWallAndStep) {
    // Catches 100 at cans 1-10, 0.5 m apart; three laterals in 10 m, 3 m apart
    // along them; 0.8 m3/h: P = 80 mm/h; 70 % in the pattern, CU at least 80.
    search::Requirements r;
    r.tunnel = true;
    r.width = "10";
    r.spacing = "3";
    r.lines = "3";
    r.share = "100";
    r.precip = "80";
    // In a tunnel the precision is the least share of the water that must stay in the pattern, so
    // 30 % may be lost here.
    r.precision = "70";
    r.limit = "80";
    const auto res = search::runSearch(r, {fileOf("zradus", {{"t", "0.8", even()}})});
    ASSERT_EQ(res.offers.size(), 1u);
    const auto &row = res.offers[0];
    // 1000 x 0.8 m3/h x 3 laterals / (10 x 3 m2) = 80 mm/h.
    EXPECT_EQ(row[3], "80");
    EXPECT_EQ(row[5], "80.3");
    // Of a catch total of 1000, 30 % may be lost, 150 past each wall; the two outermost cans of
    // 100 pass that, and 2 x 0.5 m is 1 m.
    EXPECT_EQ(row[9], " 1");
    EXPECT_EQ(row[10], " .5");
    EXPECT_DOUBLE_EQ(res.lastRadialStep, 0.5);
    // The same tunnel typed in feet: the geometry in metres, the wall
    // distance and the step still in metres, the rate in in/h.
    search::Requirements us = r;
    // 32.8084 ft is 10 m and 9.84252 ft is 3 m, so the unit-free column 4 must come out unchanged.
    us.us = true;
    us.width = "32.8084";
    us.spacing = "9.84252";
    us.precip = "3.15";
    const auto usRes = search::runSearch(us, {fileOf("zradus", {{"t", "0.8", even()}})});
    ASSERT_EQ(usRes.offers.size(), 1u);
    // The pressure of 2.5 bar is 36.26 psi, shown whole.
    EXPECT_EQ(usRes.offers[0][2], "36");
    EXPECT_EQ(usRes.offers[0][3], "3.150"); // 3.1496 in/h to 0.001
    EXPECT_EQ(usRes.offers[0][4], row[4]);
    EXPECT_EQ(usRes.offers[0][9], " 1");
    EXPECT_EQ(usRes.offers[0][10], " .5");
    r.precision = "81"; // more water in the pattern than it holds
    EXPECT_TRUE(search::runSearch(r, {fileOf("zradus", {{"t", "0.8", even()}})}).offers.empty());
}

} // namespace
