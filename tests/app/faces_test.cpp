// The start menu and the group window show their captions and texts in the
// faces and sizes they were laid out with.
#include "app/catalcd.h"
#include "app/vimro.h"
#include "platform/fonts.h"
#include "shell_fixture.h"

#include <functional>

namespace {

class FacesTest : public ShellTest {};

TEST_F(FacesTest, CaptionsAndTextsTakeTheirFaces) {
    // The group window's load closes the menu: the menu's fonts are taken first.
    ASSERT_TRUE(Forms::show("vimro"));
    auto *v = Forms::find<vimro>("vimro");
    const QFont menuCaption = v->Label3->font(), text1 = v->Text1->font(), text2 = v->Text2->font();
    auto *c = static_cast<catalcd *>(Forms::load("catalcd"));
    ASSERT_NE(c, nullptr);
    struct Case {
        const char *what;
        QFont font;
        const char *face;
        double points;
        bool bold, italic;
    };
    const Case cases[] = {
        {"menu caption", menuCaption, "Arial", 8.25, true, false},
        {"Read First text", text1, "Arial", 8.25, true, false},
        {"Global Network text", text2, "MS Sans Serif", 8.25, true, false},
        {"group caption strip", c->Label5->font(), "Arial", 8.25, true, false},
        {"instruction line", c->Label3->font(), "Arial", 12, true, true},
        {"menu entry caption", c->Label17->font(), "MS Sans Serif", 8.25, true, false},
        {"help box", c->helptext->font(), "MS Sans Serif", 8.25, true, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const QFont &f = k.font;
        if (!screenFamily(k.face).isEmpty())
            EXPECT_EQ(f.family(), screenFamily(k.face));
        EXPECT_DOUBLE_EQ(f.pointSizeF(), k.points);
        EXPECT_EQ(f.bold(), k.bold);
        EXPECT_EQ(f.italic(), k.italic);
    }
}

} // namespace
