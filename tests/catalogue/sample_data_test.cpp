// The sample data set of the micro-sprinkler catalogue: the generated
// performance files hold what their readable sources say, and the tables
// reach every row the series' clicks address.
#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "catalogue/features_text.h"
#include "catalogue/lawn_models.h"
#include "catalogue/micro_laws.h"
#include "catalogue/mini_families.h"
#include "catalogue/model_tables.h"
#include "catalogue/performance_file.h"
#include "catalogue/table_items.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/radial_files.h"
#include "lateral/emitter_law.h"

namespace {

struct SourceField {
    int first, last; // character positions of the field
};
struct Source {
    std::vector<SourceField> layout;
    std::vector<std::vector<std::string>> rows;
};

// The readable source, read here on its own: "layout:" gives first character,
// alignment and width; every other non-comment line is a record.
Source readSource(const std::string &name) {
    Source src;
    QFile f(
        QString::fromStdString(std::string(VZ_SOURCE_DIR) + "/data/performance/" + name + ".txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    std::istringstream in(f.readAll().toStdString());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("layout:", 0) == 0) {
            std::istringstream specs(line.substr(7));
            std::string spec;
            while (specs >> spec) {
                const std::size_t a = spec.find_first_of("LR");
                const int first = std::stoi(spec.substr(0, a));
                src.layout.push_back({first, first + std::stoi(spec.substr(a + 1)) - 1});
            }
            continue;
        }
        std::vector<std::string> row;
        std::string item;
        std::istringstream cells(line);
        while (std::getline(cells, item, '|'))
            row.push_back(Trim(item));
        if (!line.empty() && line.back() == '|')
            row.emplace_back();
        src.rows.push_back(row);
    }
    return src;
}

TEST(SampleData, PerformanceFilesReadBackAsTheirSources) {
    for (const char *name :
         {"3970", "3971",  "3972",   "178",   "178_PC", "178_AF",  "894",    "894_PC",
          "842",  "895",   "895_PC", "357",   "357_PC", "439",     "439_PC", "Dromal",
          "6822", "681_U", "681",    "6824",  "6835",   "Lindaro", "751",    "753",
          "757",  "467",   "938",    "938_P", "745",    "659"}) {
        SCOPED_TRACE(name);
        const Source src = readSource(name);
        const auto file = PerformanceFile::open(name);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->count(), int(src.rows.size()));
        for (int k = 1; k <= file->count(); ++k) {
            const auto &row = src.rows[std::size_t(k - 1)];
            ASSERT_EQ(row.size(), src.layout.size()) << k;
            for (std::size_t i = 0; i < row.size(); ++i)
                EXPECT_EQ(file->trimmedField(k, src.layout[i].first, src.layout[i].last), row[i])
                    << "record " << k << " field " << i;
        }
    }
}

TEST(SampleData, SeriesFilesMeetTheirReaders) {
    const auto f3970 = PerformanceFile::open("3970");
    const auto f3971 = PerformanceFile::open("3971");
    const auto f3972 = PerformanceFile::open("3972");
    ASSERT_TRUE(f3970 && f3971 && f3972);
    EXPECT_EQ(f3970->count(), 33);
    EXPECT_EQ(f3971->count(), 33);
    EXPECT_EQ(f3972->count(), 5);
    int underscored = 0;
    for (int k = 1; k <= 33; ++k) {
        SCOPED_TRACE(k);
        const std::string nozzle = f3970->trimmedField(k, 5, 15);
        if (k % 3 == 1) {
            EXPECT_TRUE(microSprinklerLaw(Val(nozzle))) << nozzle; // the analysis knows it
        } else {
            EXPECT_EQ(nozzle, "");
        }
        const std::string pressure = f3970->trimmedField(k, 15, 19);
        ASSERT_GE(pressure.size(), 3u);
        EXPECT_EQ(pressure[pressure.size() - 2], '.');
        underscored += f3970->trimmedField(k, 20, 24).rfind('_', 0) == 0;
        // The characters two neighbouring reads share are blank.
        EXPECT_EQ(f3970->field(k, 15, 15), " ");
        EXPECT_EQ(f3970->field(k, 30, 31), "  ");
        EXPECT_EQ(f3971->field(k, 20, 21) + f3971->field(k, 25, 26) + f3971->field(k, 30, 31),
                  "      ");
    }
    EXPECT_EQ(underscored, 1);
    int noMedium = 0, noExtra = 0;
    for (int k = 1; k <= 33; ++k) {
        noMedium += Val(f3971->trimmedField(k, 20, 24)) == 1;
        noExtra += f3971->trimmedField(k, 25, 29) == "1";
    }
    EXPECT_GT(noMedium, 0);
    EXPECT_GT(noExtra, 0);
}

TEST(SampleData, TablesReachEveryCodedRow) {
    struct Case {
        const char *name;
        std::size_t minRows;
        const char *lawSeries; // the series whose laws its nozzles must have
    };
    const Case cases[] = {
        {"4735", 71, "4735"},
        {"upswi", 70, "Garnoli"},
        {"onsiswi", 48, "Garnoli"},
        {"smallswi", 45, "Garnoli"},
        {"bigswi", 38, "Garnoli"},
        {"antiant", 33, "Garnoli"},
        {"Orvel Nusk", 25, "Orvel Nusk"},
        {"4731", 14, nullptr},
        {"4732", 14, nullptr},
        {"6410", 12, nullptr},
        {"Quendal", 8, "Quendal"},
        {"Garnoli", 1, "Garnoli"},
        {"Kelmaris", 1, "Kelmaris"},
        {"Ruderi", 1, nullptr},
        {"static90", 1, "Garnoli"},
        {"static180", 1, "Garnoli"},
        {"12jets", 1, "Garnoli"},
        {"closesper", 1, "Garnoli"},
        {"flatspr", 1, "Garnoli"},
        {"stripspr", 1, "Garnoli"},
    };
    bool regulated = false, quoted = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = readDataFile(std::string(c.name) + ".tab");
        ASSERT_TRUE(bytes);
        const PerformanceTableFile t = parsePerformanceTable(*bytes);
        EXPECT_GE(t.rows.size(), c.minRows);
        if (std::string(c.name) == "Quendal")
            EXPECT_EQ(t.rows.size(), 8u);
        std::set<double> nozzles;
        for (const TableRowItems &r : t.rows) {
            regulated |= r.item[0] == "Regulated";
            if (c.lawSeries && Val(r.item[0]) > 0) {
                EXPECT_TRUE(microSeriesLaw(c.lawSeries, r.item[0])) << r.item[0];
                nozzles.insert(Val(r.item[0]));
            }
        }
        if (std::string(c.name) == "4735")
            EXPECT_EQ(nozzles.size(), 7u);
        const std::size_t afterHeader = bytes->find("\r\n", bytes->find("\r\n") + 2);
        quoted |= bytes->find('"', afterHeader) != std::string::npos;
    }
    EXPECT_TRUE(regulated);
    EXPECT_TRUE(quoted);
}

// The sprinkler model files reach the rows their clicks and row rules
// address, and their discharges follow the orifice law of the nozzle (or of
// the pair's equivalent diameter), worked here from the sizes.
TEST(SampleData, SprinklerFilesFollowTheOrificeLaw) {
    struct Need {
        const char *name;
        int rows;
    } needs[] = {{"178", 9},  {"178_PC", 4},  {"178_AF", 9}, {"894", 10},    {"894_PC", 9},
                 {"842", 12}, {"895", 13},    {"895_PC", 9}, {"357", 7},     {"357_PC", 7},
                 {"439", 19}, {"439_PC", 19}, {"Dromal", 9}, {"6822", 26},   {"681_U", 16},
                 {"681", 7},  {"6824", 7},    {"6835", 41},  {"Lindaro", 28}};
    for (const Need &n : needs) {
        SCOPED_TRACE(n.name);
        const auto file = PerformanceFile::open(n.name);
        ASSERT_TRUE(file);
        EXPECT_GE(file->count(), n.rows);
        double d1 = 0, d2 = 0;
        for (int k = 1; k <= file->count(); ++k) {
            const std::string nozzle = file->trimmedField(k, 5, 14);
            if (!nozzle.empty() && nozzle[0] >= '1' && nozzle[0] <= '9') {
                d1 = std::stod(nozzle);
                const std::size_t star = nozzle.find('*');
                d2 = star != std::string::npos && star + 1 < nozzle.size()
                         ? std::stod(nozzle.substr(star + 1))
                         : 0;
            } else if (nozzle == "x2.4") {
                d1 = 2.4;
                d2 = 0;
            }
            const std::string p = file->trimmedField(k, 15, 19);
            if (p.empty())
                continue; // a label row
            const double head = 10 * std::stod(p);
            double q = std::stod(file->trimmedField(k, 20, 24));
            if (q > 80)
                q /= 1000;
            EXPECT_NEAR(q, 0.01165 * d1 * d1 * std::sqrt(head), 0.003 * q) << "record " << k;
            const std::string q2 = file->trimmedField(k, 30, 34);
            if (!q2.empty() && d2 > 0)
                EXPECT_NEAR(std::stod(q2), 0.01165 * (d1 * d1 + d2 * d2) * std::sqrt(head),
                            0.003 * std::stod(q2))
                    << "record " << k;
        }
    }
}

// Lindaro's table holds the two variants its rows hand on: the Lindaro Ris in
// rows 1 to 13, the heading "St'" in row 14, the Lindaro St' in rows 15 to 27
// with main nozzles of its own, the second nozzle alone in row 28. Every row
// of a variant has the maker's test that the distribution test looks up for
// it (type, nozzle and pressure), of the row's discharge.
TEST(SampleData, LindaroRowsAreTwoVariantsWithTheirOwnTests) {
    const auto file = PerformanceFile::open("Lindaro");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->count(), 28);
    EXPECT_EQ(file->trimmedField(14, 5, 14), "St'");
    EXPECT_EQ(file->trimmedField(28, 5, 14), "x2.4");
    const radial::TestFileContents tests = radial::readMakerTestFile("zradus");
    ASSERT_TRUE(tests.ok()) << tests.error;
    std::set<std::string> nozzles[2]; // of the Ris, of the St'
    std::string nozzle;
    for (int k = 1; k <= 27; ++k) {
        if (k == 14)
            continue;
        SCOPED_TRACE(k);
        const bool st = k > 14;
        if (const std::string n = Trim(joinedNozzleField(file->field(k, 5, 14))); !n.empty())
            nozzle = n;
        nozzles[st].insert(nozzle);
        const std::string pressure = file->trimmedField(k, 15, 19);
        const double discharge = Val(file->trimmedField(k, 30, 34));
        int found = 0;
        for (int n = 1; n <= tests.count(); ++n) {
            const radial::RadialTestRecord r = tests.record(n);
            if (r.typeName(radial::TypeField::Short) == (st ? "7946- St'" : "7946- Ris") &&
                Trim(r.get(radial::TestNozzle)) == nozzle &&
                Trim(r.get(radial::TestPressure)) == pressure) {
                ++found;
                EXPECT_NEAR(r.value(radial::TestDischarge), discharge, 0.0005) << "record " << n;
            }
        }
        EXPECT_EQ(found, 1) << nozzle << " at " << pressure;
    }
    for (const std::string &n : nozzles[1])
        EXPECT_EQ(nozzles[0].count(n), 0u) << n << " is a nozzle of both variants";
}

// Every file a lawn model names is in the data folder, by its exact name,
// and reaches the model's preset row; discharges follow the orifice law of
// the sizes, or of the diameters that model 659's nozzle numbers stand for.
TEST(SampleData, LawnFilesReachTheirPresetRowsAndFollowTheOrificeLaw) {
    for (const LawnModel &m : lawnModels()) {
        SCOPED_TRACE(m.code);
        const std::string field = m.code;
        for (double units : {0.0, 2.0}) {
            const QString name = QString::fromStdString(featuresFileName(field, units));
            EXPECT_TRUE(QDir(QString::fromStdString(dataDir())).entryList().contains(name))
                << name.toStdString();
        }
        const std::string base = modelBaseName(field);
        EXPECT_TRUE(QDir(QString::fromStdString(dataDir()))
                        .entryList()
                        .contains(QString::fromStdString(base)));
        const auto file = PerformanceFile::open(base);
        ASSERT_TRUE(file);
        EXPECT_GE(file->count(), m.presetRow);
        EXPECT_LE(file->count(), 51);
        double area = 0; // sum of d² of the nozzle in hand
        for (int k = 1; k <= file->count(); ++k) {
            const std::string nozzle = file->trimmedField(k, 5, 14);
            if (!nozzle.empty() && nozzle[0] >= '1' && nozzle[0] <= '9') {
                area = 0;
                if (const auto d = model659Diameter(std::stod(nozzle)); d && base == "659")
                    area = *d * *d;
                else
                    for (std::size_t at = 0; at != std::string::npos;) {
                        const double d = std::stod(nozzle.substr(at));
                        area += d * d;
                        at = nozzle.find('*', at);
                        at = at == std::string::npos ? at : at + 1;
                    }
            }
            const double p = std::stod(file->trimmedField(k, 15, 19));
            EXPECT_GE(p, 2.0);
            EXPECT_LE(p, 4.5);
            double q = std::stod(file->trimmedField(k, 20, 24));
            if (q > 80)
                q /= 1000;
            EXPECT_NEAR(q, 0.01165 * area * std::sqrt(10 * p), 0.003 * q) << "record " << k;
            const double d = std::stod(file->trimmedField(k, 25, 29));
            EXPECT_GE(d, 10);
            EXPECT_LE(d, 30);
        }
    }
}

// The families' tables: at most the 29 groups the grid holds, enough groups
// for every test record their clicks write, 1.5 to 4 bar, and discharges
// that follow each nozzle's law q = K (10 P)^x.
TEST(SampleData, FamilyTablesFollowTheirNozzleLaws) {
    const struct {
        const char *family;
        int groups;
    } needs[] = {{"Belkor", 24}, {"SBelkor", 25}, {"Pindu_10", 12}};
    for (const auto &n : needs) {
        SCOPED_TRACE(n.family);
        const auto table = openPerformanceTable(n.family);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->header.size(), 9u);
        EXPECT_GE(int(table->rows.size()), n.groups);
        EXPECT_LE(int(table->rows.size()), 29);
        for (const TableRowItems &row : table->rows) {
            const auto law = nozzleLawTable(n.family, row.item[0]);
            ASSERT_TRUE(law) << row.item[0];
            const double p = std::stod(row.item[1]);
            EXPECT_GE(p, 1.5);
            EXPECT_LE(p, 4.0);
            EXPECT_NEAR(std::stod(row.item[2]), law->k * std::pow(10 * p, law->x), 0.06);
        }
    }
}

} // namespace
