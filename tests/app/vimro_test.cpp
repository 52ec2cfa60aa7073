// The start-up menu driven through its controls.
#include "app/catalcd.h"
#include "app/vimro.h"
#include "common/datafiles.h"
#include "shell_fixture.h"

namespace {

class VimroTest : public ShellTest {
protected:
    // Uses EXPECT because gtest's ASSERT macros return without a value and so need a void
    // function. The window is looked up by name afterwards, as show() is only asked whether it
    // succeeded.
    vimro *open() {
        EXPECT_TRUE(Forms::show("vimro"));
        return Forms::find<vimro>("vimro");
    }
};

TEST_F(VimroTest, LoadShowsTheMenuAtItsPlaces) {
    vimro *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "VimroZov  Irrigation Systems Software - Version9.0   ");
    EXPECT_EQ(w->widthTwips(), 9800);
    EXPECT_EQ(w->heightTwips(), 7400);

    struct Place {
        Label *label;
        const char *caption;
        double left, top;
    };
    // Captions are compared with their padding blanks, so a blank added or removed in the window
    // counts as a change.
    const Place places[] = {
        {w->Label1, " US  Units   ", 720, 720},
        {w->Label7, "Metric   Units", 1320, 720},
        {w->Label2, "Read First", 500, 885},
        {w->Label3, " Catalog+Calculations ", 480, 1540},
        {w->Label4, "Company Profile", 480, 2240},
        {w->Label5, "Global Network", 480, 2950},
        {w->Label9, "      PDF Catalogs", 240, 3675},
        {w->Label6, "Movies  ", 480, 4360},
        {w->Label8, "    Exit", 240, 5205},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(p.caption);
        EXPECT_EQ(p.label->caption(), p.caption);
        EXPECT_EQ(p.label->leftTwips(), p.left);
        EXPECT_EQ(p.label->topTwips(), p.top);
    }
    EXPECT_EQ(w->SSPanel2->leftTwips(), 3300);
    EXPECT_EQ(w->SSPanel2->topTwips(), 1350);

    // Only the background with "Read First" and "Exit" shows; media entries stay hidden.
    EXPECT_FALSE(w->Picture1->visibleFlag());
    EXPECT_FALSE(w->SSPanel1->visibleFlag());
    EXPECT_FALSE(w->SSPanel2->visibleFlag());
    EXPECT_TRUE(w->Label2->visibleFlag());
    EXPECT_TRUE(w->Label8->visibleFlag());
    EXPECT_FALSE(w->Label9->visibleFlag());
    EXPECT_FALSE(w->Image1->visibleFlag());
    // "false" has five letters and the field holds six characters, hence the blank at the end.
    EXPECT_EQ(shared().MediaFlag.str(), "false ");
    // First start: the metric ribbon is pressed and the unit stays empty.
    EXPECT_TRUE(w->SSRibbon3->value());
    EXPECT_FALSE(w->SSRibbon2->value());
    EXPECT_TRUE(shared().UnitSystem.isEmpty());
    EXPECT_TRUE(started.empty()); // no medium: nothing started
}

TEST_F(VimroTest, RibbonsSetTheUnitSystem) {
    vimro *w = open();
    w->SSRibbon2->click();
    // The kind is checked as well as the number: a click stores a whole number, whereas other code
    // may store a fraction such as 1.5 in the same variant.
    EXPECT_EQ(shared().UnitSystem.kind(), Variant::Kind::Whole);
    EXPECT_EQ(shared().UnitSystem.num(), 1);
    EXPECT_TRUE(w->SSRibbon2->value());
    // The two ribbons exclude each other: pressing one releases the other.
    EXPECT_FALSE(w->SSRibbon3->value());
    w->SSRibbon3->click();
    EXPECT_EQ(shared().UnitSystem.kind(), Variant::Kind::Whole);
    // Metric chosen by a click is a stored 0, unlike the empty value of a first start, though both
    // read as 0.
    EXPECT_EQ(shared().UnitSystem.num(), 0);
}

TEST_F(VimroTest, ReadFirstShowsTheTextAndTheMenu) {
    vimro *w = open();
    // Starts from a value other than 0, because an untouched ToggleCount also reads as 0 and the
    // last check would then prove nothing.
    shared().ToggleCount = 5;
    w->Image3->click(); // the picture answers like its caption
    EXPECT_EQ(w->Text1->textBytes(), *readDataFile("Readfrst.txt"));
    EXPECT_TRUE(w->SSPanel2->visibleFlag());
    EXPECT_TRUE(w->Picture1->visibleFlag());
    EXPECT_FALSE(w->Label6->visibleFlag());
    EXPECT_FALSE(w->Image7->visibleFlag());
    EXPECT_EQ(shared().ToggleCount.num(), 0);
}

TEST_F(VimroTest, CompanyProfileAndGlobalNetworkToggleEachOther) {
    vimro *w = open();
    w->Label2->click();

    w->Label4->click();
    EXPECT_EQ(w->Text1->textBytes(), *readDataFile("rdfrs2.txt"));
    EXPECT_EQ(w->Label4->caption(), "Back");
    EXPECT_TRUE(w->SSPanel2->visibleFlag());
    w->Label4->click();
    // Closing the text through its own caption leaves the short name; opening the agencies
    // instead, further down, restores the long "Company Profile".
    EXPECT_EQ(w->Label4->caption(), "Comp. Profile");
    EXPECT_FALSE(w->SSPanel2->visibleFlag());

    w->Label4->click(); // open the company text again, then the agencies
    w->Label5->click();
    EXPECT_EQ(w->Text2->textBytes(), *readDataFile("agencies.txt"));
    EXPECT_TRUE(w->SSPanel1->visibleFlag());
    EXPECT_FALSE(w->SSPanel2->visibleFlag());
    EXPECT_EQ(w->Label4->caption(), "Company Profile");
    EXPECT_EQ(w->Label5->caption(), "Back");

    w->Image5->click(); // the picture under the company caption answers like it
    EXPECT_FALSE(w->SSPanel1->visibleFlag());
    EXPECT_EQ(w->Label5->caption(), "Global Network");
    // Two toggles that must cancel out: had the picture not opened the agencies, the click on the
    // caption would open them and the panel would be showing.
    w->Image6->click();
    w->Label5->click();
    EXPECT_FALSE(w->SSPanel1->visibleFlag());
    EXPECT_EQ(w->Label5->caption(), "Global Network");
}

TEST_F(VimroTest, MissingInformationTextSaysSoAndTheMenuGoesOn) {
    // The data folder is not among the things the fixture restores, so the test puts it back
    // itself.
    const std::string saved = dataDir();
    // The fixture's program folder is still empty here, so the text cannot be found.
    setDataDir(path("program"));
    vimro *w = open();
    w->Label2->click();
    setDataDir(saved);
    // The notice appears in the text box itself, in place of the file's content.
    EXPECT_NE(w->Text1->textBytes().find("\"Readfrst.txt\" is not available"), std::string::npos);
    EXPECT_TRUE(w->Picture1->visibleFlag());
}

TEST_F(VimroTest, CatalogOpensTheGroupWindowAndBackReloadsTheMenu) {
    vimro *w = open();
    w->Label2->click();
    w->SSRibbon2->click();
    w->Label3->click();
    EXPECT_TRUE(Forms::isLoaded("catalcd"));
    EXPECT_FALSE(Forms::isLoaded("vimro"));
    EXPECT_EQ(Forms::active()->formName(), "catalcd");

    shared().UnitSystem = 1.5;                          // refined by a product group meanwhile
    Forms::find<catalcd>("catalcd")->Picture6->click(); // "Back to Main"
    EXPECT_FALSE(Forms::isLoaded("catalcd"));
    vimro *again = Forms::find<vimro>("vimro");
    ASSERT_NE(again, nullptr);
    // The catalogue unloaded the window w points to, so only its address is compared; the checks
    // that follow go through the new one.
    EXPECT_NE(again, w);
    EXPECT_FALSE(again->Picture1->visibleFlag()); // the whole load ran again
    // 1.5 is above 0 and so counts as US. A click run along with the marking would have replaced
    // it with 1, which the next line would notice.
    EXPECT_TRUE(again->SSRibbon2->value());
    EXPECT_EQ(shared().UnitSystem.num(), 1.5); // marking the ribbon runs no click
}

TEST_F(VimroTest, ExitEndsTheProgram) {
    vimro *w = open();
    w->Image2->click(); // the picture under "Exit" has no operation
    // The fixture's handler only counts requests to end, so the test process carries on and can
    // check them.
    EXPECT_EQ(ended, 0);
    w->Label8->click();
    EXPECT_EQ(ended, 1);
}

TEST_F(VimroTest, MediumStartsTheInstalledCopyOrRunsTheSetup) {
    // Both files must exist before open(), because the load itself decides what to start. The
    // fixture's start function records the path and runs nothing.
    touch("program/pet");
    touch("program/Vimrocat/Set/setup.exe");
    open();
    ASSERT_EQ(started.size(), 1u); // no installed copy: the medium's setup
    EXPECT_EQ(started[0], path("program/Vimrocat/Set/setup.exe"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path("desktop/VimroZov.desktop"))));
    // The window has to go before the second open(), so that the load and its search for an
    // installed copy run again.
    Forms::unloadAll();

    // An installed copy's starter is found whatever the case of its name;
    // then neither the setup runs nor a shortcut is made.
    QFile::remove(QString::fromStdString(path("desktop/VimroZov.desktop")));
    touch("root/VimroZov/set.exe");
    // Emptied so that the count below belongs to the second load alone.
    started.clear();
    open();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], path("root/VimroZov/set.exe"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("desktop/VimroZov.desktop"))));
    EXPECT_TRUE(lastMessages().isEmpty());
}

} // namespace
