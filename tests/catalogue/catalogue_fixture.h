#pragma once
// A fresh shared state and a data folder of the test's own, filled with the
// few files a case needs.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "catalogue/performance_file.h"
#include "common/datafiles.h"

class CatalogueData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        saved = dataDir();
        setDataDir(dir.path().toStdString());
        resetSharedState();
    }
    void TearDown() override { setDataDir(saved); }

    void write(const std::string &name, const std::string &bytes) {
        QFile f(QDir(dir.path()).filePath(QString::fromStdString(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    void writeRecords(const std::string &name, const std::vector<std::string> &records) {
        ASSERT_EQ(writePerformanceFile(dataPath(name), records), "");
    }
    bool exists(const std::string &name) const {
        return QFile::exists(QString::fromStdString(dataPath(name)));
    }

    // A .tab text: nine header items, then the rows' items.
    static std::string tab(const std::vector<std::vector<std::string>> &rows) {
        std::string t = "h1,h2,h3,h4,h5\r\nh6,h7,h8,h9\r\n";
        for (const auto &r : rows) {
            for (std::size_t i = 0; i < r.size(); ++i)
                t += (i ? "," : "") + r[i];
            t += "\r\n";
        }
        return t;
    }

    QTemporaryDir dir;
    std::string saved;
};
