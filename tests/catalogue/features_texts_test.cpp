// Every dripline's features text is installed in both unit forms, named
// exactly as the model table names it (the data folder is case-sensitive on
// Linux, and a copy made on another system must keep the case).
#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

#include "catalogue/dripline_models.h"

namespace {

TEST(FeaturesTexts, EveryDriplineCodeHasBothTextsInExactCase) {
    const QStringList present =
        QDir(QStringLiteral(VZ_SOURCE_DIR "/data/files")).entryList(QDir::Files);
    const char *codes[] = {"161",    "162",    "164",    "202",    "1616",   "1621",   "1638",
                           "2016",   "2022",   "2038",   "tavik2", "tavik3", "tavik4", "tavik8",
                           "Bix10",  "Bix13",  "Bix25",  "Bix35",  "Nuv25",  "Nuv35",  "Zub162",
                           "Zub163", "Zub202", "Zub203", "drav",   "Fub",    "Huv"};
    for (const char *code : codes)
        for (const char *ext : {".txt", ".usa"}) {
            const QString name = QString::fromLatin1(code) + QString::fromLatin1(ext);
            EXPECT_TRUE(present.contains(name, Qt::CaseSensitive)) << name.toStdString();
        }
    // The models of the table name codes of this list.
    for (const DriplineModel &m : driplineModels())
        EXPECT_TRUE(present.contains(QString::fromLatin1(m.featuresCode) + ".txt"))
            << m.featuresCode;
}

} // namespace
