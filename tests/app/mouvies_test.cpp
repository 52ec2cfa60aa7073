// The movie window: unreachable from the menus while the media switch is
// off, yet complete: six clip buttons, "Back", and a message for a clip that
// cannot be played.
#include "app/catalcd.h"
#include "app/mouvies.h"
#include "app/vimro.h"
#include "shell_fixture.h"

namespace {

class MouviesTest : public ShellTest {};

TEST_F(MouviesTest, MediaEntriesStayHiddenInBothMenus) {
    Forms::show("vimro");
    vimro *v = Forms::find<vimro>("vimro");
    v->Label2->click();
    EXPECT_FALSE(v->Label6->visibleFlag());
    EXPECT_FALSE(v->Image7->visibleFlag());
    v->Label3->click();
    EXPECT_FALSE(Forms::find<catalcd>("catalcd")->Picture11->visibleFlag());
}

TEST_F(MouviesTest, OpensOverItsOpenerPlaysNothingAndGoesBack) {
    Forms::show("vimro");
    vimro *v = Forms::find<vimro>("vimro");
    v->Label2->click();
    v->Label6_Click(); // the hidden "Movies  " entry's operation
    Mouvies *m = Forms::find<Mouvies>("Mouvies");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Forms::active(), m);
    EXPECT_FALSE(v->SSPanel2->visibleFlag());
    const std::pair<CommandButton *, const char *> buttons[] = {
        {m->ima, "Vimro Ima."}, {m->dri, "Drip"}, {m->tuy, "681"},
        {m->mic, "Micro"},      {m->noy, "938"},  {m->Command1, "Zov Spr."}};
    for (const auto &[button, caption] : buttons) {
        EXPECT_EQ(button->caption(), caption);
        EXPECT_TRUE(button->visibleFlag());
    }
    EXPECT_EQ(m->SSCommand1->caption(), "Back");
    EXPECT_TRUE(lastMessages().isEmpty()); // opening plays nothing

    m->dri->click(); // no film installed
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains("C:\\DRIP.AVI"));

    m->SSCommand1->click();
    EXPECT_FALSE(Forms::isLoaded("Mouvies"));
    EXPECT_EQ(Forms::active(), v); // the opener, as it was
    EXPECT_TRUE(v->Picture1->visibleFlag());
}

} // namespace
