// The product-group window: its load, its entries with their unit
// refinements and return tags, its help and its installer entry.
#include "app/catalcd.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "platform/twips.h"
#include "shell_fixture.h"
#include "user_click.h"

#include <cstring>
#include <functional>

namespace {

// Opens the product-group window, clicks its controls and checks what that leaves behind. Each
// test gets the window from open(), then compares the values in shared(), the forms that Forms
// reports as loaded, the message boxes or, for installation, the files in a temporary folder.
// Values that the window's load reads must be set before open(), while values that a click reads
// can be set after it. Tests that open the window again call Forms::unloadAll() first, so that the
// load runs anew, and loops that use shared() write its inputs in every pass so that no earlier
// result carries over.
class CatalcdTest : public ShellTest {
protected:
    // A failed show is only recorded, since EXPECT_TRUE does not stop the test, and the lookup
    // still runs. Callers take a new pointer from here after unloading the forms instead of
    // keeping the old one.
    catalcd *open() {
        EXPECT_TRUE(Forms::show("catalcd"));
        return Forms::find<catalcd>("catalcd");
    }
};

TEST_F(CatalcdTest, EntriesRefineTheUnitAndLeaveTheirReturnTag) {
    struct Case {
        const char *entry;
        std::function<Control *(catalcd *)> control;
        const char *target;
        double usUnit; // what a US value of 1 becomes
        const char *tag;
    };
    // Entries that come as both a label and a picture appear twice, because each control must lead
    // to the same target, unit and tag. For example, "Micro" turns a US unit of 1 into 1.5, while
    // a metric 0 stays 0.
    const Case cases[] = {
        {"Driplines", [](catalcd *w) { return w->Picture1; }, "Form5cd", 1, "fo5"},
        {"Micro", [](catalcd *w) { return w->Picture3; }, "Form3cd", 1.5, "fo3"},
        {"Lawn", [](catalcd *w) { return w->Picture2; }, "Form4cd", 2, "fo4"},
        {"Agricultural", [](catalcd *w) { return w->Picture4; }, "form2cd", 2, "fo2"},
        {"Self test", [](catalcd *w) { return w->Label16; }, "pizraducd", 2, "cat"},
        {"Self test picture", [](catalcd *w) { return w->Picture8; }, "pizraducd", 2, "cat"},
        {"Main / Submain", [](catalcd *w) { return w->Label18; }, "haydrcd", 1, "cat"},
        {"Main / Submain picture", [](catalcd *w) { return w->Picture10; }, "haydrcd", 1, "cat"},
        {"Hydraulic", [](catalcd *w) { return w->Picture9; }, "hadarrcd", 1, "cat"},
    };
    // The targets are stood in for before the first click, because a click opens its target at
    // once.
    for (const Case &c : cases)
        standIn(c.target);
    for (const Case &c : cases) {
        for (double unit : {1.0, 0.0}) {
            SCOPED_TRACE(std::string(c.entry) + (unit > 0 ? " US" : " metric"));
            shared().UnitSystem = unit;
            // Emptied in every pass, so that a tag left by the previous entry cannot satisfy the
            // check below.
            shared().ReturnTag = "";
            // The window is opened inside the loop because the click closes it, as the checks
            // below confirm.
            c.control(open())->click();
            EXPECT_EQ(shared().UnitSystem.num(), unit > 0 ? c.usUnit : 0.0);
            // The tag is compared untrimmed, blanks included: "fo5" must come back followed by
            // seven blanks, ten characters in all. A tag in the table must not exceed ten
            // characters, or the unsigned subtraction would wrap round.
            EXPECT_EQ(shared().ReturnTag.str(),
                      std::string(c.tag) + std::string(10 - strlen(c.tag), ' '));
            EXPECT_TRUE(Forms::isLoaded(c.target));
            EXPECT_FALSE(Forms::isLoaded("catalcd"));
            EXPECT_EQ(Forms::active()->formName(), c.target);
            // Two entries in a row can share a target, such as "pizraducd"; without unloading it
            // here, the second would find it loaded even if its own click did nothing.
            Forms::unloadAll();
        }
    }
}

TEST_F(CatalcdTest, CaptionStripsOfTheGroupPicturesOpenNothing) {
    standIn("Form5cd");
    catalcd *w = open();
    // A press and release of the mouse on each strip, which lies on its picture.
    for (Label *strip : {w->Label1, w->Label2, w->Label4, w->Label5}) {
        SCOPED_TRACE(strip->caption().toStdString());
        userClick(strip, {4, 4});
        EXPECT_TRUE(lastMessages().isEmpty());
        EXPECT_TRUE(Forms::isLoaded("catalcd"));
        EXPECT_FALSE(Forms::isLoaded("Form5cd"));
        // Stricter than comparing with an empty text: nothing may have been assigned to the tag at
        // all, which is why this test never sets it.
        EXPECT_TRUE(shared().ReturnTag.isUntouched());
    }
    // The counter-check: the same kind of mouse click at the same offset does work on the picture,
    // so the silence of the strips is not due to clicks that never arrive.
    userClick(w->Picture1, {4, 4}); // the picture itself opens its group
    EXPECT_TRUE(Forms::isLoaded("Form5cd"));
    EXPECT_FALSE(Forms::isLoaded("catalcd"));
}

TEST_F(CatalcdTest, HydraulicAnalysisHandsOverAnEmptyProduct) {
    standIn("hadarrcd");
    struct Case {
        Variant unit;
        const char *length;
    };
    // An unset unit counts as metric just as 0 does, and both give a length of 200; the US unit 2
    // gives 600.
    for (const Case &c :
         {Case{Variant(), "200"}, Case{Variant(0), "200"}, Case{Variant(2), "600"}}) {
        shared().UnitSystem = c.unit;
        // Model, nozzle and pressure start out filled, so that finding them blank after the click
        // proves that it cleared them.
        shared().SelectedModel = "16/2";
        shared().SelectedNozzle = "2.3";
        shared().SelectedPressureText = "3";
        open()->Label17->click();
        EXPECT_EQ(Trim(shared().LateralLengthText.str()), c.length);
        EXPECT_EQ(shared().ProductCode.num(), 33);
        EXPECT_EQ(Trim(shared().ReturnTag.str()), "cat");
        EXPECT_EQ(Trim(shared().SelectedModel.str()), "");
        EXPECT_EQ(Trim(shared().SelectedNozzle.str()), "");
        EXPECT_EQ(Trim(shared().SelectedPressureText.str()), "");
        EXPECT_TRUE(Forms::isLoaded("hadarrcd"));
        Forms::unloadAll();
    }
}

TEST_F(CatalcdTest, RequirementsEntryOpensThePanelInTheWindow) {
    catalcd *w = open();
    w->Picture7->click();
    EXPECT_TRUE(lastMessages().isEmpty());
    EXPECT_TRUE(w->SSPanel3->visibleFlag());
    EXPECT_EQ(w->SSPanel3->topTwips(), 250);
    // Unlike the product entries, this one keeps the window loaded, since its panel is part of it.
    EXPECT_TRUE(Forms::isLoaded("catalcd"));
}

TEST_F(CatalcdTest, LoadResetsTheSearchHelpAndCatalogues) {
    struct Case {
        Variant precision, laterals;
        const char *text8;
        double stored;
    };
    // The result is 70 only when no precision is stored and the laterals value is 2. A stored
    // precision, even 40 together with laterals 2, gives 20.
    const Case cases[] = {
        {Variant(), Variant(), "20", 20},   // first opening
        {Variant(35), Variant(), "20", 20}, // a precision typed earlier goes back to 20
        {Variant(), Variant(2), "70", 70},  // tunnel layout recorded without a precision
        {Variant(40), Variant(2), "20", 20},
    };
    standIn("Form3cd");
    for (const Case &c : cases) {
        // Written before open() because the load reads both cells, and it also stores its result
        // in row 15. The unset Variant therefore has to be put back for the third case, which
        // would otherwise find the 20 stored by the second.
        shared().RequirementsTable(15, 1) = c.precision;
        shared().RequirementsTable(20, 1) = c.laterals;
        // Help level and discharge start at non-zero values, so that the zeros checked below can
        // only come from the load.
        shared().HelpLevel = 1;
        shared().OfferDischarge = 3.5;
        // Both forms are opened first so that the load has something to close.
        Forms::show("Form3cd");
        Forms::show("vimro");
        catalcd *w = open();
        EXPECT_EQ(w->Text8->text(), c.text8);
        EXPECT_EQ(shared().RequirementsTable(15, 1).num(), c.stored);
        EXPECT_EQ(w->Text4->text(), "85");
        EXPECT_EQ(w->Label22->foreColor(), vbColor(0xC00000));
        EXPECT_EQ(w->Label23->foreColor(), vbColor(0x8000));
        EXPECT_EQ(shared().HelpLevel.num(), 0);
        EXPECT_EQ(shared().OfferDischarge.num(), 0);
        EXPECT_EQ(Trim(shared().DistributionFileName.str()), "zradus");
        EXPECT_FALSE(Forms::isLoaded("Form3cd"));
        EXPECT_FALSE(Forms::isLoaded("vimro"));
        EXPECT_FALSE(w->Picture11->visibleFlag()); // movies stay hidden
        EXPECT_FALSE(w->SSPanel1->visibleFlag());
        EXPECT_FALSE(w->SSPanel3->visibleFlag());
        EXPECT_EQ(w->SSPanel2->leftTwips(), 2900);
        EXPECT_EQ(w->Picture3->leftTwips(), 3600);
        EXPECT_EQ(w->Picture3->topTwips(), 3020);
        Forms::unloadAll();
    }
}

TEST_F(CatalcdTest, HelpRoundTrip) {
    catalcd *w = open();
    // Set after the window is open: the help text is chosen when Label9 is clicked, not during the
    // load, so 2 gives the "usa" file and the later 0 gives the "txt" file in the same window.
    shared().UnitSystem = 2;
    w->Label9->click();
    EXPECT_EQ(w->helptext->textBytes(), *readDataFile("prodrang.usa"));
    EXPECT_TRUE(w->SSPanel1->visibleFlag());
    EXPECT_TRUE(w->Label10->visibleFlag());
    EXPECT_FALSE(w->Label9->visibleFlag());
    // The help takes the place of the group pictures, and Label9 and Label10 swap visibility with
    // it.
    for (Control *p : {w->Picture1, w->Picture2, w->Picture3, w->Picture4})
        EXPECT_FALSE(p->visibleFlag());
    w->Label10->click();
    EXPECT_FALSE(w->SSPanel1->visibleFlag());
    EXPECT_TRUE(w->Label9->visibleFlag());
    for (Control *p : {w->Picture1, w->Picture2, w->Picture3, w->Picture4})
        EXPECT_TRUE(p->visibleFlag());

    shared().UnitSystem = 0;
    w->Label9->click();
    EXPECT_EQ(w->helptext->textBytes(), *readDataFile("prodrang.txt"));
}

// Installed means the program and its data folder in the installation root;
// then the shortcut to that program is made at every opening.
TEST_F(CatalcdTest, InstalledProgramMakesTheShortcutAtEveryOpening) {
    const QString link = QString::fromStdString(path("desktop/VimroZov.desktop"));
    catalcd *w = open();
    EXPECT_TRUE(w->Picture5->visibleFlag()); // not installed: the installer entry shows
    EXPECT_FALSE(QFile::exists(link));
    Forms::unloadAll();

    touch("prefix/bin/vimrocat");
    // The call replaces the whole permission set, so read access is listed along with the execute
    // bit.
    QFile::setPermissions(QString::fromStdString(path("prefix/bin/vimrocat")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    w = open();
    EXPECT_TRUE(w->Picture5->visibleFlag()); // a program without its data is no installation
    Forms::unloadAll();

    // An empty data folder is enough to complete the installation.
    QDir(tmp.path()).mkpath("prefix/share/vimrocat/data");
    w = open();
    EXPECT_FALSE(w->Picture5->visibleFlag());
    // Stops the test if the link is missing, because its contents are dereferenced next.
    ASSERT_TRUE(QFile::exists(link));
    EXPECT_NE(readWholeFile(path("desktop/VimroZov.desktop"))
                  ->find("Exec=\"" + path("prefix/bin/vimrocat") + "\"\n"),
              std::string::npos);
    // With the link deleted, only a fresh one made by the next opening can pass the check.
    QFile::remove(link);
    Forms::unloadAll();
    open();
    EXPECT_TRUE(QFile::exists(link));
    EXPECT_TRUE(lastMessages().isEmpty());
}

// An account without a desktop folder has no desktop to link to: installing
// and every later opening of the hub say nothing of a shortcut. A shortcut
// that cannot be written where there is a desktop still gives the box.
TEST_F(CatalcdTest, NoDesktopFolderMeansNoShortcutAndNoBox) {
    touch("build/vimrocat", "the program");
    touch("build/data/Readfrst.txt", "READ FIRST");
    touch("build/data/vimrocat.svg", "<svg/>");
    installer().paths.programFile = path("build/vimrocat");
    installer().paths.dataDir = path("build/data");
    ASSERT_TRUE(QDir(QString::fromStdString(path("desktop"))).removeRecursively());

    open()->Label13->click();
    // Exactly one box, the installer's own; a shortcut box would make it two. The assertion also
    // guards the indexing that follows.
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages()[0].title, "Load program to PC");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path("prefix/bin/vimrocat"))));
    for (int opening = 0; opening < 2; ++opening) {
        Forms::unloadAll();
        clearMessages();
        EXPECT_FALSE(open()->Picture5->visibleFlag()); // installed
        // The text after << is evaluated only when the check fails, so the empty list is not
        // indexed on success.
        EXPECT_TRUE(lastMessages().isEmpty()) << lastMessages()[0].text.toStdString();
    }
    // Neither installing nor reopening may create the desktop folder.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("desktop"))));

    // The desktop is there but its link cannot be written: a folder stands
    // where the link goes.
    touch("desktop/VimroZov.desktop/keep");
    Forms::unloadAll();
    clearMessages();
    open();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages()[0].title, "Create Shortcut");
    EXPECT_TRUE(lastMessages()[0].text.contains("VimroZov.desktop"));
}

TEST_F(CatalcdTest, LoadProgramToPcInstallsTheProgramAndMakesTheShortcut) {
    touch("build/vimrocat", "the program");
    touch("build/data/Readfrst.txt", "READ FIRST");
    touch("build/data/vimrocat.svg", "<svg/>");
    installer().paths.programFile = path("build/vimrocat");
    installer().paths.dataDir = path("build/data");
    catalcd *w = open();
    w->Label13->click();
    EXPECT_TRUE(started.empty()); // no setup program is started
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages()[0].title, "Load program to PC");
    EXPECT_TRUE(
        lastMessages()[0].text.contains(QString::fromStdString(path("prefix/bin/vimrocat"))));
    EXPECT_EQ(readWholeFile(path("prefix/bin/vimrocat")), "the program");
    EXPECT_EQ(readWholeFile(path("prefix/share/vimrocat/data/Readfrst.txt")), "READ FIRST");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path("desktop/VimroZov.desktop"))));
    EXPECT_TRUE(Forms::isLoaded("catalcd"));

    // The next opening finds the program installed.
    Forms::unloadAll();
    // The installer entry's visibility is decided during the load, so it takes a new opening to
    // see it gone.
    EXPECT_FALSE(open()->Picture5->visibleFlag());
}

} // namespace
