// Every caption of the main windows fits its label in the fonts the windows
// use: nothing is cut at the label's edge.
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "app/catalcd.h"
#include "app/shell_fixture.h"
#include "catalogue/Form4cd.h"
#include "catalogue/form2cd.h"
#include "common/datafiles.h"
#include "lateral/hadarrcd.h"
#include "platform/controls.h"
#include "platform/forms.h"

namespace {

// The captions of the window's shown labels that do not fit their labels.
QStringList clippedCaptions(QWidget *window) {
    QStringList clipped;
    for (Label *l : window->findChildren<Label *>()) {
        QString caption = l->caption();
        if (const qsizetype nul = caption.indexOf(QChar(0)); nul >= 0)
            caption.truncate(nul);
        if (caption.trimmed().isEmpty() || !l->visibleFlag())
            continue;
        const QFontMetrics fm(l->font());
        const QRect r = l->rect();
        const bool wrap = r.height() >= 2 * fm.lineSpacing();
        const QRect need = fm.boundingRect(
            r, (wrap ? Qt::TextWordWrap : 0) | Qt::AlignTop | Qt::AlignLeft, caption);
        if (need.width() > r.width() || need.height() > r.height() + 1)
            clipped << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                           .arg(l->objectName(), caption)
                           .arg(need.width())
                           .arg(need.height())
                           .arg(r.width())
                           .arg(r.height());
    }
    return clipped;
}

class CaptionsFit : public ShellTest {};

TEST_F(CaptionsFit, InTheMainWindows) {
    for (const char *name : {"vimro", "catalcd", "hadarrcd", "pizraducd", "tavlaot", "Pattern",
                             "Form3cd", "Form4cd", "Form5cd", "form2cd", "haydrcd", "camam",
                             "printtab"}) {
        SCOPED_TRACE(name);
        Form *w = Forms::load(name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(clippedCaptions(w).isEmpty()) << clippedCaptions(w).join("\n").toStdString();
        Forms::unloadAll();
    }
}

// The agricultural catalogue's group panels and a model's features view.
TEST_F(CaptionsFit, InTheAgriculturalGroupPanels) {
    auto *w = dynamic_cast<form2cd *>(Forms::load("form2cd"));
    ASSERT_NE(w, nullptr);
    Forms::show(w);
    SSCommand *buttons[] = {w->SSCommand1, w->SSCommand2, w->SSCommand3, w->SSCommand4};
    for (SSCommand *b : buttons) {
        b->click();
        EXPECT_TRUE(clippedCaptions(w).isEmpty()) << clippedCaptions(w).join("\n").toStdString();
    }
    w->image(23)->click(); // 6835, the longest title
    EXPECT_TRUE(clippedCaptions(w).isEmpty()) << clippedCaptions(w).join("\n").toStdString();
}

// The lateral window with its flushing panels open over a dripline.
TEST_F(CaptionsFit, InTheFlushingPanels) {
    for (double unit : {0.0, 1.0}) {
        SCOPED_TRACE(unit);
        SharedState &s = shared();
        s.UnitSystem = unit;
        s.DistributionFileName = "zradus";
        s.ReturnTag = "cat";
        s.SelectedModel = "16/2";
        s.SpacingText = "30";
        s.SelectedPressureText = "1";
        s.LateralLengthText = "120";
        s.CategoryOrLayout = 0;
        s.EmitterK = 0.632;
        s.EmitterX = 0.5;
        s.LateralInnerDiameter = 13.9;
        Forms::show("hadarrcd");
        auto *w = Forms::find<hadarrcd>("hadarrcd");
        ASSERT_NE(w, nullptr);
        w->Command3D1->click();
        w->SSCommand6->click();
        ASSERT_TRUE(w->SSPanel1->visibleFlag());
        EXPECT_TRUE(clippedCaptions(w).isEmpty()) << clippedCaptions(w).join("\n").toStdString();
        // The block runs' captions and result labels, every layout.
        if (unit > 0) {
            w->SSCommand8->click();
            EXPECT_TRUE(clippedCaptions(w).isEmpty())
                << clippedCaptions(w).join("\n").toStdString();
        } else {
            for (OptionButton *o : {w->Option23, w->Option24, w->Option25}) {
                o->click();
                EXPECT_TRUE(clippedCaptions(w).isEmpty())
                    << clippedCaptions(w).join("\n").toStdString();
            }
        }
        Forms::unloadAll();
    }
}

// The requirements panel in both units and both layouts.
TEST_F(CaptionsFit, InTheRequirementsPanel) {
    for (double unit : {0.0, 1.0}) {
        shared().UnitSystem = unit;
        auto *w = dynamic_cast<catalcd *>(Forms::load("catalcd"));
        ASSERT_NE(w, nullptr);
        Forms::show(w);
        w->Label15->click();
        EXPECT_TRUE(clippedCaptions(w).isEmpty()) << clippedCaptions(w).join("\n").toStdString();
        w->Label19->click();
        EXPECT_TRUE(clippedCaptions(w).isEmpty()) << clippedCaptions(w).join("\n").toStdString();
        Forms::unloadAll();
    }
}

// The lawn board and a model's features view.
TEST_F(CaptionsFit, InTheLawnBoardAndAModel) {
    auto *w = dynamic_cast<Form4cd *>(Forms::load("Form4cd"));
    ASSERT_NE(w, nullptr);
    Forms::show(w);
    EXPECT_TRUE(clippedCaptions(w).isEmpty()) << clippedCaptions(w).join("\n").toStdString();
    w->Image7_Click(); // the longest title
    EXPECT_TRUE(clippedCaptions(w).isEmpty()) << clippedCaptions(w).join("\n").toStdString();
}

} // namespace
