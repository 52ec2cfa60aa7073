// The print panel of the distribution test window: the choice of the pattern
// pages, colours or figures, and "O.K" that runs the printed report.
#include "app/shared_state.h"
#include "distribution/pizraducd.h"
#include "distribution/pizraducd_layout.h"
#include "distribution/pizraducd_text.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

#include <QApplication>

using namespace distribution_window;
using namespace radial;

void pizraducd::buildPrintPanel() {
    // Print panel.
    SSPanel1 = new SSPanel(this);
    SSPanel1->setTwipsGeometry(4920, 2160, 2055, 1815);
    SSCommand2 = button(SSPanel1, "Print Dist. Pattren", 120, 120, 1815, 375);
    SSCommand5 = button(SSPanel1, "Color", 120, 480, 855, 375);
    SSCommand6 = button(SSPanel1, "Number", 1080, 480, 855, 375);
    Print3d = button(SSPanel1, "O.K", 120, 1200, 735, 495);
    SSCommand3 = button(SSPanel1, "Cancel", 960, 1320, 855, 375);
    SSCommand5->setForeColor(0x00008000);
}

void pizraducd::wirePrintPanel() {
    connect(SSCommand1, &Control::Click, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &Control::Click, this, [this] { SSCommand2_Click(); });
    connect(SSCommand3, &Control::Click, this, [this] { SSCommand3_Click(); });
    connect(SSCommand5, &Control::Click, this, [this] { SSCommand5_Click(); });
    connect(SSCommand6, &Control::Click, this, [this] { SSCommand6_Click(); });
    connect(Print3d, &Control::Click, this, [this] { print3d_Click(); });
}

// ------------------------------------------------------------- print panel

// Every test the window takes (handed over, from a list or an archive, or
// entered) is shown as its radius curve; before that, as after "Self testing"
// before the catches are entered, there is no test to print.
bool pizraducd::nothingToPrint() {
    if (testOnShow_)
        return false;
    msgBox("Nothing to print: choose a test from a list, or enter one, first.",
           QStringLiteral("Print or Send to File"));
    return true;
}

void pizraducd::SSCommand1_Click() {
    if (nothingToPrint())
        return;
    SSCommand5->hide();
    SSCommand6->hide();
    SSPanel1->show();
    SSPanel1->raise();
    // The keyboard goes on in the panel, at its first choice.
    SSCommand2->setFocus(Qt::OtherFocusReason);
}

// The panel closes: a keyboard that was in it goes back to the button that
// opened it, not on to whatever follows the panel.
void pizraducd::closePrintPanel() {
    const bool keyboardInPanel = SSPanel1->isAncestorOf(QApplication::focusWidget());
    SSPanel1->hide();
    if (keyboardInPanel && SSCommand1->isVisible())
        SSCommand1->setFocus(Qt::OtherFocusReason);
}

void pizraducd::SSCommand2_Click() {
    SharedState &st = shared();
    SSCommand5->hide();
    SSCommand6->hide();
    if (st.PrintPatternFlag.num() == 1) {
        SSCommand2->setCaption("Print Dist. Pattren");
        st.PrintPatternFlag = 0;
    } else {
        SSCommand2->setCaption("Cancel Dist. Pattr.");
        st.PrintPatternFlag = 1;
        SSCommand5->show();
        SSCommand6->show();
        SSCommand5_Click();
    }
}

void pizraducd::SSCommand5_Click() {
    shared().PatternDisplayMode = 0;
    SSCommand5->setForeColor(0x00004000);
    SSCommand6->setForeColor(0x00000000);
}

void pizraducd::SSCommand6_Click() {
    shared().PatternDisplayMode = 1;
    SSCommand6->setForeColor(0x00004000);
    SSCommand5->setForeColor(0x00000000);
}

void pizraducd::SSCommand3_Click() {
    shared().PrintPatternFlag = 0;
    shared().PrintCurveFlag = 0;
    closePrintPanel();
    // The toggle reads as the flag now stands.
    SSCommand2->setCaption("Print Dist. Pattren");
}

void pizraducd::print3d_Click() {
    if (nothingToPrint())
        return;
    // A refused box leaves the print panel open with the choices made.
    if (!acceptReportInputs())
        return;
    closePrintPanel();
    // Printing happens only here, inside the report; a simulation run alone
    // never starts a print job.
    if (hooks().printReport) {
        reportRunning_ = true;
        hooks().printReport(*this);
        reportRunning_ = false;
    } else
        msgBox(Forms::notAvailableText(), kTitle);
    SSCommand2->setCaption("Print Dist. Pattren");
    shared().PrintPatternFlag = 0;
    shared().PrintCurveFlag = 0;
}
