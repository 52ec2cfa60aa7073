// The dripline catalogue's two- and three-click families: Tavik Vek (group,
// then model), the thin-walled Bix, Nuv and Zub (family, wall class, flow
// button) and Talmiro (group, then a model keyed by its caption).

#include "catalogue/Form5cd.h"

#include "app/shared_state.h"
#include "common/vbtext.h"

// Turns clicks on the family, model, wall-class and flow controls into one chosen dripline, writes
// it to the shared state and then runs Timer1_Timer to fill the panels. A group click comes first:
// it shows the controls for the next step and leaves behind what that step reads, namely
// tavikPipe_, a family option button or the Talmiro captions. Tavik Vek and Talmiro then need one
// model click. A thin-walled family needs a wall class, kept in SeriesFileName, and then a flow
// button. These paths end in tavikModel, talmiroModel or flowChoice, which also record the model
// in onShow_.
void Form5cd::wireFamilies() {
    onClick({Image25}, [this] { Image25_Click(); });
    onClick({Image26}, [this] { Image26_Click(); });
    onClick({Image27}, [this] { Image27_Click(); });
    onClick({Image30}, [this] { Image30_Click(); });
    onClick({Image28}, [this] { Image28_Click(); });
    onClick({Image29}, [this] { Image29_Click(); });
    // Label31 stands only under a Tavik Vek model: it chooses that model.
    onClick({Label31}, [this] { Image30_Click(); });

    onClick({Image21, Label26}, [this] { image21_Click(); });
    onClick({Image22, Label27}, [this] { Image22_Click(); });
    onClick({Image23, Label28}, [this] { Image23_Click(); });
    onClick({Image15}, [this] { image15_Click(); });
    onClick({Image38}, [this] { Image38_Click(); });
    onClick({Image16}, [this] { image16_Click(); });
    onClick({Image17}, [this] { image17_Click(); });
    onClick({Label18}, [this] { Label18_Click(); });
    onClick({Label19}, [this] { Label19_Click(); });
    onClick({Label20}, [this] { Label20_Click(); });
    onClick({SSCommand1}, [this] { SSCommand1_Click(); });
    onClick({SSCommand2}, [this] { SSCommand2_Click(); });

    onClick({Image31, Label33}, [this] { Image31_Click(); });
    // The numbers of pictures and captions do not run in step here: Image33 goes with Label34, and
    // Image32 with Label35.
    onClick({Image33, Label34}, [this] { Image33_Click(); });
    onClick({Image32, Label35}, [this] { Image32_Click(); });
    onClick({Image34}, [this] { Image34_Click(); });
    onClick({Image35}, [this] { Image35_Click(); });
    onClick({Image36}, [this] { Image36_Click(); });
}

// The toolbar of the model level, as every model choice leaves it.
void Form5cd::showChosenModelLevel() {
    // The way back changes with the level: "Back to Group Selection" gives way to Picture5, which
    // returns to the product group, and the hydraulic analysis becomes reachable now that a model
    // is chosen.
    Picture6->hide();
    Picture5->show();
    Picture3->show();
    s->hide();
}

// --- Tavik Vek ---------------------------------------------------------------

void Form5cd::tavikGroup(Image *picture, const char *pipePicture) {
    SharedState &st = shared();
    groupClick(picture, {Image27, Label18, Image30, Label31, Image28, Label19, Image29, Label20});
    if (picture == Image25)
        Option4->setValue(true);
    Option5->setValue(true);
    Label18->setCaption("Tavik/2");
    Label31->setCaption("Tavik/3");
    Label19->setCaption("Tavik/4");
    Label20->setCaption("Tavik/8");
    // A caption alone does not identify a model: "Tavik/2" is Label18 in metric units but Label20
    // here. That is why tavikModel looks the model up by picture name and not by caption.
    if (st.UnitSystem.num() != 0) {
        Label18->setCaption("Tavik/.53");
        Label31->setCaption("Tavik/.75");
        Label19->setCaption("Tavik/1");
        Label20->setCaption("Tavik/2");
    }
    // The pipe found here is what later model clicks depend on. While it is null, tavikModel
    // returns at once and Label18, Label19 and Label20 act as wall-class captions.
    tavikPipe_ = tavikPipeOf(pipePicture);
    if (tavikPipe_)
        storeTavikPipe(st, *tavikPipe_);
}

void Form5cd::Image25_Click() {
    tavikGroup(Image25, "Image25");
}

void Form5cd::Image26_Click() {
    tavikGroup(Image26, "Image26");
}

void Form5cd::tavikModel(Image *picture) {
    SharedState &st = shared();
    const bool us = st.UnitSystem.num() > 0;
    // The model pictures are shown by a group click only, so a pipe is known.
    if (!tavikPipe_)
        return;
    // The lookup comes before any change to the screen or the shared state, so a picture without a
    // dripper leaves both as they were.
    const auto dripper =
        tavikDripper(picture->objectName().toStdString(), *tavikPipe_, st.ModelCode.str(), us);
    if (!dripper)
        return;
    holdForReport(picture);
    SSCommand1->hide();
    SSCommand2->hide();
    Frame3->hide();
    // c only refers into the lookup result; onShow_ below keeps its own copy, which outlives this
    // call.
    const DriplineChoice &c = dripper->choice;
    st.EmitterK = c.emitterK;
    st.EmitterX = c.emitterX;
    st.SeriesFileName = c.featuresCode;
    st.ProductTitle = c.title;
    Frame2->setCaption(QString::fromLatin1(c.frameCaption.c_str()));
    showChosenModelLevel();
    // Set before Timer1_Timer runs, so that the routine finds the panel area on the features of a
    // compensated model.
    TablesToggle = 2;
    st.EmitterFlow = dripper->flow;
    st.SelectedModel = c.model;
    onShow_ = c;
    Timer1_Timer();
    // Placed after the table routine, so this position is the last one set. The clicked picture
    // itself stands at the left, and Image24 is hidden to leave it the space.
    picture->show();
    picture->moveTwips(200, 200);
    Image24->hide();
}

void Form5cd::Image27_Click() {
    tavikModel(Image27);
}
void Form5cd::Image30_Click() {
    tavikModel(Image30);
}
void Form5cd::Image28_Click() {
    tavikModel(Image28);
}
void Form5cd::Image29_Click() {
    tavikModel(Image29);
}

// --- Thin-walled families ----------------------------------------------------

void Form5cd::thinWalledGroup(Image *picture, OptionButton *family,
                              std::initializer_list<QWidget *> shown) {
    groupClick(picture, shown);
    // The option button is the only record of the family made here; wallClass and flowChoice read
    // it back later.
    family->setValue(true);
}

void Form5cd::image21_Click() {
    thinWalledGroup(Image21, Option1,
                    {Image15, Label18, Image38, Label47, Image16, Label19, Image17, Label20});
    Label18->setCaption("Bix/10");
    Label47->setCaption("Bix/13");
    Label19->setCaption("Bix/25");
    Label20->setCaption("Bix/35");
}

void Form5cd::Image22_Click() {
    thinWalledGroup(Image22, Option2, {Image16, Label19, Image17, Label20});
    Label19->setCaption("Nuv/25");
    Label20->setCaption("Nuv/35");
}

void Form5cd::Image23_Click() {
    thinWalledGroup(Image23, Option3, {Image16, Label19, Image17, Label20});
    // Only the captions speak of pipe sizes: the two pictures still pass classes "25" and "35" to
    // wallClass, as they do for the other families.
    Label19->setCaption("Zub 16 mm");
    Label20->setCaption("Zub 20 mm");
}

// Second step of a thin-walled choice. It stores no dripline yet: it keeps the class in
// SeriesFileName for flowChoice and puts the two flow buttons at the given heights, SSCommand2 for
// the low flow and SSCommand1 for the high one.
void Form5cd::wallClass(Image *picture, const char *cls, double lowTop, double highTop) {
    holdForReport(picture);
    shared().SeriesFileName = cls;
    SSCommand2->moveTwips(8160, lowTop);
    SSCommand1->moveTwips(8160, highTop);
    for (SSCommand *b : {SSCommand2, SSCommand1}) {
        b->show();
        b->raise();
    }
    const std::string c = cls;
    // Only the Bix group shows the pictures of classes 10 and 13, so the class settles the family.
    if (c == "10" || c == "13") {
        Option1->setValue(true);
        return;
    }
    // The Zub buttons make 2 and 3 l/h driplines.
    const bool zub = Option3->value();
    SSCommand2->setCaption(zub ? "2  L/H" : "1.7 L/H");
    SSCommand1->setCaption(zub ? "3  L/H" : "3.0 L/H");
}

void Form5cd::image15_Click() {
    wallClass(Image15, "10", 870, 1480);
}
void Form5cd::Image38_Click() {
    wallClass(Image38, "13", 870, 1480);
}
void Form5cd::image16_Click() {
    wallClass(Image16, "25", 2400, 3010);
}
void Form5cd::image17_Click() {
    wallClass(Image17, "35", 3900, 4410);
}

// Under a Tavik Vek group these captions name its models and choose them;
// otherwise they are the wall-class captions.
void Form5cd::Label18_Click() {
    if (tavikPipe_)
        Image27_Click();
    else
        wallClass(Image15, "10", 870, 1480);
}
void Form5cd::Label19_Click() {
    if (tavikPipe_)
        Image28_Click();
    else
        wallClass(Image16, "25", 2400, 3010);
}
void Form5cd::Label20_Click() {
    if (tavikPipe_)
        Image29_Click();
    else
        wallClass(Image17, "35", 3900, 4410);
}

void Form5cd::flowChoice(bool highFlow) {
    SharedState &st = shared();
    // Without a thin-walled family there is no dripline to choose.
    if (!Option1->value() && !Option2->value() && !Option3->value())
        return;
    Frame3->hide();
    // The class is compared as exact text below, so surrounding blanks must go first; the trimmed
    // form is also written back.
    const std::string cls = Trim(st.SeriesFileName.str());
    st.SeriesFileName = cls;
    // Zub is what remains when no branch below applies. With class "25", Option1 set and the
    // high-flow button, the first test fails on the class, the second on the flow and the third on
    // Option2; Option3 is not set either, so the last branch picks Bix.
    ThinFamily family = ThinFamily::Zub;
    if (highFlow && (cls == "10" || cls == "13"))
        family = ThinFamily::Bix;
    else if (!highFlow && Option1->value())
        family = ThinFamily::Bix;
    else if (Option2->value())
        family = ThinFamily::Nuv;
    else if (!Option3->value()) {
        // Bix of class 25 or 35 from the 3.0 l/h button: the report shows the
        // class-10 picture.
        holdForReport(Image15);
        family = ThinFamily::Bix;
    }
    const bool us = st.UnitSystem.num() > 0;
    const DriplineChoice c = thinWalledChoice(family, cls, highFlow, us);
    storeDriplineChoice(st, c);
    Frame1->setCaption(QString::fromLatin1(c.frameCaption.c_str()));
    showChosenModelLevel();
    Frame1->show();
    SSCommand1->hide();
    SSCommand2->hide();
    onShow_ = c;
    // Only this window's copy gets the name of the picture held for the report; the shared state
    // was stored from c before.
    onShow_->picture = image24From_.toStdString();
    Timer1_Timer();
    // The flow button decides this picture, not the wall class: class 35 at low flow shows
    // Image38, and at high flow Image15.
    Image *left = highFlow ? Image15 : Image38;
    left->show();
    left->moveTwips(200, 200);
    Image24->hide();
}

void Form5cd::SSCommand1_Click() {
    flowChoice(true);
}

void Form5cd::SSCommand2_Click() {
    flowChoice(false);
}

// --- Talmiro -----------------------------------------------------------------

void Form5cd::talmiroGroup(Image *picture, std::initializer_list<QWidget *> shown) {
    groupClick(picture, shown);
}

void Form5cd::Image31_Click() {
    // The captions written by the Talmiro groups are lookup keys as well as text, because
    // talmiroModel reads them back. Rewording one without its table row makes the model click do
    // nothing.
    talmiroGroup(Image31, {Image34, Label36, Image35, Label37, Image36, Label38});
    Label36->setCaption("Drav/10");
    Label37->setCaption("Drav/25");
    Label38->setCaption("Drev/35");
}

void Form5cd::Image33_Click() {
    talmiroGroup(Image33, {Image35, Label37, Image36, Label38});
    Label37->setCaption("Fub/16 mm");
    Label38->setCaption("Fub/20 mm");
}

void Form5cd::Image32_Click() {
    talmiroGroup(Image32, {Image36, Label38});
    Label38->setCaption("Huv/35");
}

void Form5cd::talmiroModel(Image *picture, Label *caption) {
    SharedState &st = shared();
    // The picture alone is ambiguous, since the groups share it: Image36 with Label38 may stand
    // for "Drev/35", "Fub/20 mm" or "Huv/35", depending on the last group click.
    const std::string key = Trim(caption->caption().toLatin1().toStdString());
    auto c = talmiroChoice(picture->objectName().toStdString(), key, st.UnitSystem.num() > 0);
    // Every caption a group writes has its row; a picture without one stores
    // nothing.
    if (!c)
        return;
    Frame3->hide();
    storeDriplineChoice(st, *c);
    Frame1->setCaption(QString::fromLatin1(c->frameCaption.c_str()));
    showChosenModelLevel();
    SSCommand1->hide();
    SSCommand2->hide();
    // The model pictures give way to Image24, the reverse of the other families, where Image24 is
    // hidden.
    for (QWidget *w :
         std::initializer_list<QWidget *>{Image34, Image35, Image36, Label36, Label37, Label38})
        w->hide();
    // This method holds no picture itself, so the name is that of whatever an earlier click put
    // into Image24. It is set after storeDriplineChoice and so reaches onShow_ only.
    c->picture = image24From_.toStdString();
    onShow_ = *c;
    Timer1_Timer();
    Image24->show();
    Image24->raise();
    Image24->moveTwips(300, 300);
}

void Form5cd::Image34_Click() {
    talmiroModel(Image34, Label36);
}
void Form5cd::Image35_Click() {
    talmiroModel(Image35, Label37);
}
void Form5cd::Image36_Click() {
    talmiroModel(Image36, Label38);
}
