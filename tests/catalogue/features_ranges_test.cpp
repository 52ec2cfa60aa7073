// Every shipped features text agrees with the table shown beside it: the
// ranges it states ("Pressure: 2.0 - 4.0 bar", "Discharge: ... m3/h",
// "Wetted diameter: ... m", "Working pressure: up to 3 bar") are the lowest
// and highest values of that table's column, to the text's last digit, and
// every unit it names for a column ("Discharge: ... m3/h", "discharge in
// l/h", "Discharges listed in litres per hour") is the unit of that column's
// head, in both unit systems.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

#include "app/shared_state.h"
#include "catalogue/dripline_families.h"
#include "catalogue/dripline_models.h"
#include "catalogue/dripline_tables.h"
#include "catalogue/features_text.h"
#include "catalogue/lawn_models.h"
#include "catalogue/lawn_table.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/micro_models.h"
#include "catalogue/mini_families.h"
#include "catalogue/model_tables.h"
#include "catalogue/sprinkler_models.h"
#include "common/record_text.h"
#include "common/vbtext.h"

namespace {

// A range the text states: the table column it speaks of, and its ends as
// written ("up to" states the upper end alone).
struct Stated {
    std::string line;
    int column; // 1 pressure, 2 discharge, 3 wetted diameter
    std::string low, high;
};

// The lines of a features text, without their line ends.
std::vector<std::string> textLines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<Stated> statedRanges(const std::string &text) {
    static const std::regex range(
        R"(^(Pressure|Discharge|Wetted diameter): *([0-9.]+) *- *([0-9.]+)\b.*)");
    static const std::regex upTo(R"(^Working pressure: up to ([0-9.]+)\b.*)");
    std::vector<Stated> out;
    for (const std::string &line : textLines(text)) {
        std::smatch m;
        if (std::regex_match(line, m, range)) {
            const int column = m[1] == "Pressure" ? 1 : m[1] == "Discharge" ? 2 : 3;
            out.push_back({line, column, m[2], m[3]});
        } else if (std::regex_match(line, m, upTo)) {
            out.push_back({line, 1, "", m[1]});
        }
    }
    return out;
}

// A unit as written in a text or a table head, in one spelling: "m3/h" for
// "cubic metres per hour", "m" for "m.", "psi" for "(psi)". The families'
// discharge head reads "c/h" over a column of litres per hour.
std::string canonicalUnit(std::string unit) {
    unit = Trim(unit);
    std::transform(unit.begin(), unit.end(), unit.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    while (!unit.empty() && (unit.back() == '.' || unit.back() == ')' || unit.back() == ','))
        unit.pop_back();
    if (!unit.empty() && unit.front() == '(')
        unit.erase(0, 1);
    static const std::pair<const char *, const char *> aliases[] = {
        {"litres per hour", "l/h"},
        {"liters per hour", "l/h"},
        {"gallons per hour", "gph"},
        {"gallons per minute", "gpm"},
        {"cubic metres per hour", "m3/h"},
        {"c/h", "l/h"},
        {"g/h", "gph"},
        {"bars", "bar"}};
    for (const auto &[spelling, unitName] : aliases)
        if (unit == spelling)
            return unitName;
    return unit;
}

// A unit the text names for a column: in a range line after its numbers, or
// in a sentence ("discharge in l/h", "Flows of 0.45 and 0.79 gph").
struct NamedUnit {
    std::string line;
    int column; // 1 pressure, 2 discharge, 3 wetted diameter
    std::string unit;
};

std::vector<NamedUnit> namedUnits(const std::string &text) {
    static const std::regex range(
        R"(^(Pressure|Discharge|Wetted diameter): *[0-9.]+ *- *[0-9.]+ +([^ 0-9][^ ]*).*)");
    static const std::regex upTo(R"(^Working pressure: up to [0-9.]+ +([^ 0-9][^ ]*).*)");
    static const std::regex inUnit(
        R"(\b(pressures?|discharges?|flows?|diameters?)( listed| are)? in ((litres|liters|gallons|cubic metres) per (hour|minute)|[a-z0-9/.()]+))",
        std::regex::icase);
    static const std::regex flowsOf(R"(\bflows? of [0-9. and]+ ([a-z0-9/]+))", std::regex::icase);
    auto column = [](std::string word) {
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return word.find("pressure") != std::string::npos   ? 1
               : word.find("diameter") != std::string::npos ? 3
                                                            : 2;
    };
    std::vector<NamedUnit> out;
    for (const std::string &line : textLines(text)) {
        std::smatch m;
        if (std::regex_match(line, m, range))
            out.push_back({line, column(m[1]), canonicalUnit(m[2])});
        else if (std::regex_match(line, m, upTo))
            out.push_back({line, 1, canonicalUnit(m[1])});
        for (auto it = std::sregex_iterator(line.begin(), line.end(), inUnit);
             it != std::sregex_iterator(); ++it)
            out.push_back({line, column((*it)[1]), canonicalUnit((*it)[3])});
        for (auto it = std::sregex_iterator(line.begin(), line.end(), flowsOf);
             it != std::sregex_iterator(); ++it)
            out.push_back({line, 2, canonicalUnit((*it)[1])});
    }
    return out;
}

// The units of columns 1 to 3 as a table's head row gives them: what
// follows the head's last blank ("   Q          m3/h"); "" for no column.
using Units = std::array<std::string, 4>;

Units unitsOf(const TableCells &t) {
    Units u;
    if (t.rows() == 0)
        return u;
    for (int c = 1; c <= 3; ++c) {
        const std::string head = Trim(t.at(0, c));
        const std::size_t blank = head.find_last_of(' ');
        if (!head.empty())
            u[std::size_t(c)] =
                canonicalUnit(blank == std::string::npos ? head : head.substr(blank));
    }
    return u;
}

// Counts the units the text names; each must be its column's.
int expectUnits(const std::string &what, const std::string &text, const Units &units) {
    const std::vector<NamedUnit> named = namedUnits(text);
    for (const NamedUnit &n : named) {
        const std::string &unit = units[std::size_t(n.column)];
        if (!unit.empty())
            EXPECT_EQ(n.unit, unit) << what << ": \"" << n.line << "\"";
    }
    return int(named.size());
}

// Half a unit of the text's last digit: "4.0" agrees with 3.95 to 4.05.
double halfLastDigit(const std::string &t) {
    const std::size_t point = t.find('.');
    const int decimals = point == std::string::npos ? 0 : int(t.size() - point - 1);
    return 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

using Column = std::vector<double>;

bool isNumber(const std::string &cell) {
    return !Trim(cell).empty() && isBlankOrNumber(cell) && Val(cell) > 0;
}

void expectAgrees(const std::string &what, const std::string &text,
                  const std::array<Column, 4> &columns) {
    for (const Stated &s : statedRanges(text)) {
        const Column &c = columns[std::size_t(s.column)];
        ASSERT_FALSE(c.empty()) << what << ": \"" << s.line << "\" but the column is empty";
        const double lo = *std::min_element(c.begin(), c.end());
        const double hi = *std::max_element(c.begin(), c.end());
        if (!s.low.empty())
            EXPECT_NEAR(Val(s.low), lo, halfLastDigit(s.low)) << what << ": \"" << s.line << "\"";
        EXPECT_NEAR(Val(s.high), hi, halfLastDigit(s.high)) << what << ": \"" << s.line << "\"";
    }
}

// The numbers of columns 1 to 3 of the data rows; blank cells and texts such
// as a pressure range ("3.0-5.0") are not values.
std::array<Column, 4> columnsOf(std::initializer_list<const TableCells *> tables) {
    std::array<Column, 4> cols;
    for (const TableCells *t : tables)
        for (int r = 1; r < t->rows(); ++r)
            for (int c = 1; c <= 3; ++c)
                if (isNumber(t->at(r, c)))
                    cols[std::size_t(c)].push_back(Val(t->at(r, c)));
    return cols;
}

class FeaturesRanges : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override { resetSharedState(); }
    double units() const { return GetParam(); }
    bool us() const { return units() > 0; }
};

TEST_P(FeaturesRanges, ModelAndFamilyTables) {
    int stated = 0, named = 0;
    for (const SprinklerModel &m : sprinklerModels()) {
        resetSharedState();
        shared().UnitSystem = units();
        shared().ModelCode = m.code;
        const ModelTablesLoad l = loadModelTables(shared());
        stated += int(statedRanges(l.featuresText).size());
        expectAgrees(l.featuresFileName, l.featuresText, columnsOf({&l.grid1, &l.grid2}));
        named += expectUnits(l.featuresFileName, l.featuresText, unitsOf(l.grid1));
    }
    for (const LawnModel &m : lawnModels()) {
        resetSharedState();
        shared().UnitSystem = units();
        LawnTexts w;
        w.LawnModelCode = m.code;
        const LawnTableLoad l = loadLawnTable(shared(), w);
        stated += int(statedRanges(l.featuresText).size());
        expectAgrees(l.featuresFileName, l.featuresText, columnsOf({&l.table}));
        named += expectUnits(l.featuresFileName, l.featuresText, unitsOf(l.table));
    }
    for (const MiniFamily &f : miniFamilies()) {
        resetSharedState();
        shared().UnitSystem = units();
        shared().ModelCode = f.code;
        const FamilyTableLoad l = loadFamilyTable(shared());
        stated += int(statedRanges(l.featuresText).size());
        expectAgrees(l.featuresFileName, l.featuresText, columnsOf({&l.table}));
        named += expectUnits(l.featuresFileName, l.featuresText, unitsOf(l.table));
    }
    EXPECT_GT(stated, 60); // the texts were found and read
    EXPECT_GT(named, 60);
}

// The micro-sprinkler series: the ".tab" tables, and the 3970 series file
// with the texts of its sub-models.
TEST_P(FeaturesRanges, MicroSprinklerTables) {
    int named = 0;
    for (const MicroSeries &m : microSeries()) {
        resetSharedState();
        shared().UnitSystem = units();
        shared().ModelCode = m.code;
        shared().SeriesFileName = m.code;
        TableCells table;
        if (m.fromSeriesFile)
            table = loadSeriesFile(shared()).table;
        else
            table = loadSeriesTable(shared()).table;
        std::vector<std::string> texts = {m.code};
        if (m.sub == MicroSeries::SubModels)
            for (const SubModel &s : subModels())
                texts.push_back(s.code);
        for (const std::string &code : texts) {
            const std::string name = featuresFileName(code, units());
            const std::string text = loadFeaturesText(name);
            expectAgrees(name, text, columnsOf({&table}));
            named += expectUnits(name, text, unitsOf(table));
        }
    }
    EXPECT_GT(named, 30);
}

// A regular dripline's discharge table: pressures on the left, discharges
// on the right.
std::array<Column, 4> driplineColumns(const DriplineChoice &c) {
    const RegularTables t =
        regularTables(c.emitterK, c.emitterX,
                      {c.innerDiameter, c.insertionC, c.insertionM, c.lengthE}, c.model, c.us);
    std::array<Column, 4> cols;
    for (const DriplineRowCells &row : t.discharge) {
        if (isNumber(row.left))
            cols[1].push_back(Val(row.left));
        if (isNumber(row.right))
            cols[2].push_back(Val(row.right));
    }
    return cols;
}

TEST_P(FeaturesRanges, RegularDriplineTables) {
    std::vector<DriplineChoice> choices;
    for (const DriplineModel &m : driplineModels())
        if (!m.compensated())
            choices.push_back(choiceOf(m, us()));
    const struct {
        ThinFamily family;
        const char *wallClass;
    } thin[] = {{ThinFamily::Bix, "10"}, {ThinFamily::Bix, "13"}, {ThinFamily::Bix, "25"},
                {ThinFamily::Bix, "35"}, {ThinFamily::Nuv, "25"}, {ThinFamily::Nuv, "35"},
                {ThinFamily::Zub, "25"}, {ThinFamily::Zub, "35"}};
    for (const auto &t : thin)
        for (bool high : {false, true})
            choices.push_back(thinWalledChoice(t.family, t.wallClass, high, us()));
    for (const auto &[picture, key] : {std::pair{"Image34", "Drav/10"},
                                       {"Image35", "Drav/25"},
                                       {"Image35", "Fub/16 mm"},
                                       {"Image36", "Fub/20 mm"},
                                       {"Image36", "Drev/35"},
                                       {"Image36", "Huv/35"}})
        if (const auto c = talmiroChoice(picture, key, us()))
            choices.push_back(*c);
    // The units of the window's discharge table head ("Pressure    bar",
    // "Discharge   (gph)"); a dripline table has no wetted diameter.
    const Units units = us() ? Units{"", "psi", "gph", ""} : Units{"", "bar", "l/h", ""};
    int stated = 0, named = 0;
    for (const DriplineChoice &c : choices) {
        const std::string name = c.featuresCode + (us() ? ".usa" : ".txt");
        const std::string text = loadFeaturesText(name);
        stated += int(statedRanges(text).size());
        expectAgrees(name + " (" + c.model + ")", text, driplineColumns(c));
        named += expectUnits(name + " (" + c.model + ")", text, units);
    }
    EXPECT_GT(stated, 20);
    EXPECT_GT(named, 20);
}

INSTANTIATE_TEST_SUITE_P(Units, FeaturesRanges, ::testing::Values(0.0, 1.0));

} // namespace
