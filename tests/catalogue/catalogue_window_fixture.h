#pragma once
// A sprinkler catalogue window loaded and shown in a fresh shell, on the
// sample data set or on a data folder of the test's own.

#include <QDir>
#include <string>

#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "common/datafiles.h"
#include "platform/forms.h"

template <class W> class CatalogueWindowTest : public ShellTest {
protected:
    // The window `name`, loaded in the given units and shown.
    W *openWindow(const char *name, const Variant &units) {
        shared().UnitSystem = units;
        auto *w = dynamic_cast<W *>(Forms::load(name));
        EXPECT_NE(w, nullptr);
        Forms::show(w);
        return w;
    }
    // An empty data folder of the test's own, in place of the sample data.
    void ownData() {
        savedData = dataDir();
        setDataDir(path("data"));
        QDir().mkpath(QString::fromStdString(path("data")));
    }
    void TearDown() override {
        ShellTest::TearDown();
        if (!savedData.empty())
            setDataDir(savedData);
    }
    std::string savedData;
};
