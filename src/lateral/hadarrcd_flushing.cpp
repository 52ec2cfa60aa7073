// The flushing panels of the lateral window: placed and reset here, worked by
// the flushing analysis; the distributer head after a manifold pipe pick.
#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_layout.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/manifold_head.h"
#include "platform/forms.h"

void hadarrcd::buildFlushingPanels() {
    Picture1 = new PictureBox(this);
    Picture1->setTwipsGeometry(100, 100, 6975, 5895);
    Picture1->setBackColor(kManifoldGreen);
    Picture1->setBorder(false);
    Text6 = box(Picture1, "63 mm", 720, 0, 855, 285);
    Text7 = box(Picture1, "63 mm", 2400, 0, 855, 285);
    Text1 = box(Picture1, "2", 1680, 600, 375, 285);
    Text2 = box(Picture1, "30", 1080, 1200, 375, 285);
    Label27 = newLabel(Picture1, "Label27", 0, 480, 495, 735);
    Label28 = newLabel(Picture1, "Label28", 0, 1320, 495, 735);
    for (Label *l : {Label27, Label28})
        l->setFontSize(6.75);
    Command1 = new CommandButton(Picture1, QStringLiteral("r/c"));
    Command1->setTwipsGeometry(480, 960, 255, 615);
    Command1->hide();
    // Shown with the panel; its toggle is the flushing analysis'.
    Command2 = placeTwips<CommandButton>(Picture1, 2520, 960, 255, 615, QStringLiteral("u/d"));
    Picture2 = placeTwips<PictureBox>(Picture1, 2760, 960, 135, 255);
    Picture3 = placeTwips<PictureBox>(Picture1, 2760, 1440, 135, 255);
    Picture4 = placeTwips<PictureBox>(Picture1, 720, 960, 135, 375);
    Picture5 = placeTwips<PictureBox>(Picture1, 720, 1440, 135, 255);
    Picture3->hide();
    Picture4->hide();
    Picture5->hide();
    Option23 =
        new OptionButton(Picture1, QStringLiteral("-----------------------------              1"));
    Option23->setTwipsGeometry(360, 2160, 2175, 315);
    Option24 = new OptionButton(Picture1, QStringLiteral("-----------------------------     "
                                                         "---------------------------              "
                                                         "1                                2 "));
    Option24->setTwipsGeometry(360, 2520, 4095, 375);
    Option25 = new OptionButton(
        Picture1, QStringLiteral("----------------------------------------------"
                                 "---------------                                 1+2"));
    Option25->setTwipsGeometry(360, 2880, 4215, 375);
    Option23->setValue(true);
    SSCommand8 = button(Picture1, "Calculate", 720, 2280, 1455, 735);
    SSCommand8->hide();
    Shape1 = placeTwips<Shape>(Picture1, 1920, 0, 1215, 495);
    Shape2 = placeTwips<Shape>(Picture1, 2640, 480, 1935, 1575);
    Shape3 = placeTwips<Shape>(Picture1, 4200, 360, 255, 495);
    Picture1->hide();

    SSPanel1 = new SSPanel(this);
    SSPanel1->setTwipsGeometry(6960, 900, 2700, 4500);
    auto velocityRow = [this](TextBox *&v, Label *&unit, double y) {
        v = box(SSPanel1, "", 100, y, 600, 285);
        unit = newLabel(SSPanel1, "cm/s", 760, y + 30, 600, 255);
    };
    velocityRow(Text3, Label12, 200);
    velocityRow(Text4, Label19, 1600);
    velocityRow(Text5, Label20, 3000);
    auto resultLines = [this](Label *&head, Label *&flush, Label *&lateral, double y) {
        head = newLabel(SSPanel1, "", 100, y, 2500, 255);
        flush = newLabel(SSPanel1, "", 100, y + 300, 2500, 255);
        lateral = newLabel(SSPanel1, "", 100, y + 600, 2500, 255);
    };
    resultLines(Label21, Label16, Label24, 550);
    resultLines(Label22, Label17, Label25, 1950);
    resultLines(Label23, Label18, Label26, 3350);
    SSPanel1->hide();
    SSCommand7 = button(this, "Return", 1760, 6200, 1700, 480);
    SSCommand7->hide();
}

// The load's flushing defaults: the drawing hidden, no manifold pick pending,
// the manifold pipes of the unit system.
void hadarrcd::loadFlushingDefaults() {
    SharedState &s = shared();
    Shape1->hide();
    Shape2->hide();
    Shape3->hide();
    s.ManifoldPipePending = 0;
    if (!(s.UnitSystem.num() > 0)) {
        put(Text6, "63 mm");
        put(Text7, "63 mm");
        s.DistributerInnerDiameter = 57.8;
        s.DrainageInnerDiameter = 57.8;
    } else {
        put(Text6, "2 1/2 In");
        put(Text7, "2 1/2 In");
        s.DistributerInnerDiameter = 64.45;
        s.DrainageInnerDiameter = 64.45;
    }
}

void hadarrcd::manifoldPick() {
    SharedState &s = shared();
    if (text(Text6).empty()) {
        put(Text6, Trim(s.SelectedPipeOD.str()));
        s.DistributerInnerDiameter = Val(Trim(s.SelectedPipeID.str()));
    }
    if (text(Text7).empty()) {
        put(Text7, Trim(s.SelectedPipeOD.str()));
        s.DrainageInnerDiameter = Val(Trim(s.SelectedPipeID.str()));
    }
    if (s.UnitSystem.num() > 0) {
        SSCommand8->show();
        Option23->hide();
        Option24->hide();
        Option25->hide();
    }
    ManifoldWalkInputs in;
    in.inletPressure = Val(text(txtp));
    in.lateralDischarge = Val(s.ResultLateralDischarge.str());
    in.distance = Val(text(Text1));
    in.walkEnd = Val(text(Text2));
    in.innerDiameter = s.DistributerInnerDiameter.num();
    in.unitSystem = s.UnitSystem;
    s.DistributerHead = manifoldStartHead(in);
    if (const auto walk = manifoldWalk(in)) {
        s.DistributerHead = walk->head;
        put(Label27, walk->Label27);
        put(Label28, walk->Label28);
    }
}

// A manifold box empties itself and asks the pipe data base for its pipe;
// the next activation puts the pick into the empty box.
void hadarrcd::Text6_Click() {
    put(Text6, "");
    shared().ManifoldPipePending = 1;
    Forms::show("tavlaot");
}
void hadarrcd::text7_Click() {
    put(Text7, "");
    shared().ManifoldPipePending = 1;
    Forms::show("tavlaot");
}
