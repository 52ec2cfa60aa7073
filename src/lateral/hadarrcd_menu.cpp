// The product menu of the lateral window: what each option writes when the
// window's load chooses it. Every write to a box runs that box's change rule
// at once, so the order of the writes is part of each option's behaviour.
#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_layout.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/product_options.h"

void hadarrcd::buildMenu() {
    Panel3D3 = new SSPanel(this);
    Panel3D3->setTwipsGeometry(960, 1000, 5940, 2250);
    Panel3D3->setBackColor(kPanelBack);
    Label6 = newLabel(Panel3D3, "Vimro Menu (Select Product For Analysis)", 120, 80, 5700, 255);
    Label6->setFontBold(true);
    Label6->setForeColor(kTitleBlue);
    Label6->setAlignment(Label::AlignCenter);

    // Five groups side by side; the hidden 12 mm dripline and mini-sprinkler
    // options lie at the foot of the panel.
    struct Group {
        // Address of the window's own label member, so the loop below can store the new heading in
        // it.
        Label **heading;
        const char *text;
        std::vector<int> options;
    };
    const std::array<Group, 5> groups = {{
        {&Label7, "Vek Driplines", {2, 5, 4, 3, 6, 7}},
        {&Label9, "Bix  Driplines", {13, 14, 15, 16, 17, 18}},
        {&Label11, "Nuv Driplines", {21, 19, 22, 20, 8}},
        {&Label29, "Zub Dripline", {26, 27, 28, 29}},
        {&Label8, "Sprinklers", {9, 12, 11}},
    }};
    // Five columns 1160 apart start at 80, 1240, 2400, 3560 and 4720; the last ends at 5860,
    // inside the panel's 5940.
    double x = 80;
    for (const Group &g : groups) {
        *g.heading = newLabel(Panel3D3, g.text, x, 420, 1140, 255);
        (*g.heading)->setFontBold(true);
        (*g.heading)->setFontUnderline(true);
        // Each column restarts at 700. Six options, the longest list, put the last row at 1900 to
        // 2140, within the panel's height of 2250.
        double y = 700;
        for (int n : g.options) {
            const MenuOption *o = menuOption(n);
            auto *opt = new SSOption(Panel3D3, QString::fromLatin1(o->caption));
            opt->setTwipsGeometry(x, y, 1140, 240);
            opt->setFontSize(7.5);
            Option[std::size_t(n)] = opt;
            y += 240;
        }
        x += 1160;
    }
    // Their row at 1980 cuts into the sixth row of the first two columns, so these two must stay
    // hidden.
    for (int n : {1, 10}) {
        auto *opt = new SSOption(Panel3D3, QString::fromLatin1(menuOption(n)->caption));
        opt->setTwipsGeometry(n == 1 ? 80 : 1240, 1980, 1140, 240);
        opt->setFontSize(7.5);
        Option[std::size_t(n)] = opt;
    }
    // A number with no menu entry is skipped before its Option slot is touched.
    for (int n = kFirstMenuOption; n <= kLastMenuOption; ++n)
        if (const MenuOption *o = menuOption(n); o && o->hidden)
            Option[std::size_t(n)]->hide();
    Option[2]->setValue(true); // the design choice; its selection has not run
}

void hadarrcd::Option_Click(int n) {
    if (actionsHeld())
        return;
    // Lives until the chosen handler returns, so it spans all of that handler's writes.
    const InputsSettling settling(this);
    if (isDriplineOption(n))
        driplineOption(n);
    else if (n == 8)
        Option8_Click();
    else if (n == 9)
        Option9_Click();
    else if (n == 10)
        Option10_Click();
    else if (n == 11 || n == 12)
        sprinklerOption(n);
}

void hadarrcd::driplineOption(int n) {
    SharedState &s = shared();
    const DriplineOptionData d = driplineOptionData(n);
    // Option 13 clears this before the box writes, so their change rules already see 0; the other
    // driplines clear it only after them.
    if (n == 13)
        s.CategoryOrLayout = 0;

    Frame1->hide();
    put(kottxt, "");
    put(txtd, "");
    put(seftxt, "");
    put(Text11, "");
    put(Text12, "");

    const std::string optionCaption =
        Trim(Option[std::size_t(n)]->caption().toLatin1().toStdString());
    ProductTypeText = optionCaption;

    // Option 1 leaves SelectedModel as it was; the other driplines replace it.
    if (n == 1) {
        put(sugtxt, "TYPE OF PIPE   " + Trim(ProductTypeText.str()));
    } else if (n <= 7) {
        put(sugtxt, d.typeLinePrefix + ProductTypeText.str());
        // The whole name, not the type line's twelve characters: the length
        // tables print it as their title.
        s.SelectedModel = optionCaption;
    } else {
        s.SelectedModel = Trim(ProductTypeText.str());
        put(sugtxt, "TYPE OF PIPE " + Trim(s.SelectedModel.str()));
    }

    // Brings the 1.5 or 2 left by a sprinkler option back to 1; the caption test below relies on
    // this.
    if (s.UnitSystem.num() > 0)
        s.UnitSystem = 1;
    if (s.UnitSystem.num() == 1)
        put(Label3, "Dis. Bet. Dr. (in.)");

    // Without a series tag the earlier SeriesFileName stays.
    if (d.seriesTag)
        s.SeriesFileName = d.seriesTag;
    if (n != 13)
        s.CategoryOrLayout = 0;
    if (n == 1)
        s.EmitterK = 0.583;
    s.ProductCode = d.productCode;
}

void hadarrcd::Option8_Click() {
    SharedState &s = shared();
    // Copied before the first write, so no change rule can alter the text that is cut up below.
    const std::string model = s.SelectedModel.str();
    const std::string t = Trim(Left(model, 5));

    Command3D7->setCaption(QStringLiteral("Change pipe Diameter"));
    Frame1->show();
    put(kottxt, "(16 or 20) ");
    put(txtd, "20");
    put(seftxt, "Discharge");
    s.ProductCode = 0;
    put(Text11, "");
    Label1->hide();
    Text12->hide();

    // "20/2.2" gives pipe size "20" from characters 1 and 2, flow "2.2" from characters 4 to 6,
    // and the type line "Type Of Pipe   20/2.2-PC".
    if (t != "Tavik") {
        // Size "/" nominal flow, such as "20/2.2".
        put(txtd, Mid(model, 1, 2));
        put(Text11, Mid(model, 4, 3));
        ProductTypeText = Trim(model);
        put(sugtxt, "Type Of Pipe   " + Trim(ProductTypeText.str()) + "-PC");
    } else {
        // A button-dripper line: the model code holds the pipe size, the
        // model text the flow from its 11th character.
        put(txtd, Trim(s.ModelCode.str()));
        put(Text11, Mid(model, 11, 1));
        // One character is enough for a flow such as "2"; a flow that starts with a point, such as
        // ".75", needs three.
        if (text(Text11) == ".")
            put(Text11, Mid(model, 11, 3));
        put(sugtxt, model);
    }

    if (s.UnitSystem.num() > 0)
        s.UnitSystem = 1;
    if (s.UnitSystem.num() == 1)
        put(Label3, "Dis. Bet. Dr. (in.)");
    if (s.UnitSystem.num() == 1)
        s.SelectedPressureText = "45";
    s.CategoryOrLayout = 0;
    s.ProductCode = 0;
}

void hadarrcd::Option9_Click() {
    SharedState &s = shared();
    if (s.UnitSystem.num() > 0)
        s.UnitSystem = 1.5;
    Command3D7->setCaption(QStringLiteral("pipe Diameter Tables"));
    Frame1->show();
    put(kottxt, " Pipe O.D ");
    // A pipe size that reads as a number above 0 is kept; blank text reads as 0 and takes the
    // default.
    if (!(Val(s.SelectedPipeOD.str()) > 0)) {
        put(txtd, "25 mm");
        s.SelectedPipeID = "20.8";
    }
    // Runs after the metric default, so in US units a diameter that is still blank ends with the
    // inch size.
    if (Trim(s.SelectedPipeOD.str()).empty() && s.UnitSystem.num() > 0) {
        put(txtd, "1 in");
        s.SelectedPipeID = "23.5";
    }
    put(seftxt, "Noz. Size");
    Label1->hide();
    Text12->hide();
    if (text(Text11).empty())
        put(Text11, "1.2");

    // Above 2.3 the box holds a compensated model's discharge, not a nozzle.
    const bool compensated = Val(text(Text11)) > 2.3;
    ProductTypeText = "Micro";
    if (compensated)
        ProductTypeText = "3970 - PC";
    put(sugtxt, "Model  " + Trim(s.ModelCode.str()) + " # " + Trim(text(Text11)));
    if (compensated)
        put(seftxt, "Discharge");

    if (s.UnitSystem.num() == 1.5) {
        put(Label3, "Dis. Bet. Sp. (ft.)");
        // An emptied box, or a spacing of 36 or more, falls back to 15 ft. The next test also
        // turns 5, the metric default, into 15.
        if (Val(text(txtm)) >= 36 || text(txtm).empty())
            put(txtm, "15");
        if (Val(text(txtm)) == 5)
            put(txtm, "15");
        if (Val(text(txtp)) < 5)
            put(txtp, "30");
        // Comes after the 30 above, so a compensated model ends with 45.
        if (Val(text(Text11)) > 2.3)
            put(txtp, "45");
    } else {
        // Replaces the US default "15", but also any other text that begins with 1, such as "10"
        // or "12".
        if (Left(text(txtm), 1) == "1" || text(txtm).empty())
            put(txtm, "5");
        if (Val(text(Text11)) > 2.3)
            put(txtp, "3");
        // Filled only while empty, so a value left by another option stays.
        if (s.NozzleTable(3, 1).empty())
            s.NozzleTable(3, 1) = "2.3";
    }
    s.ProductCode = 3970;
    s.CategoryOrLayout = 3;
}

void hadarrcd::Option10_Click() {
    SharedState &s = shared();
    Command3D7->setCaption(QStringLiteral("pipe Diameter Tables"));
    Frame1->show();
    put(kottxt, "");
    put(txtd, "");
    put(seftxt, "");
    Label1->hide();
    Text12->hide();
    put(kottxt, " Pipe O.D ");
    if (Trim(s.SelectedPipeOD.str()).empty()) {
        put(txtd, "32 mm");
        s.SelectedPipeID = "27.2";
        if (s.UnitSystem.num() > 0) {
            put(txtd, "1.25 in");
            s.SelectedPipeID = "27.2";
        }
    }
    put(seftxt, "Noz.Cell");
    if (text(Text11).empty())
        put(Text11, "1.5");
    if (text(txtm).empty() || text(txtm) == "1")
        put(txtm, "7");
    // A length above 10 makes txtm1_Change restart the ground profile, which clears the stored
    // elevations and swaps this menu panel for the profile panel.
    if (s.UnitSystem.num() == 0)
        put(txtm1, "100");
    if (s.UnitSystem.num() > 0)
        put(txtm1, "300");
    // Set after the length, so the profile restart above still reads the earlier UnitSystem.
    if (s.UnitSystem.num() > 0)
        s.UnitSystem = 1.5;
    // In US units an empty spacing became "7" above and becomes "20" here; in metric it stays "7".
    // The "45" that sprinklerOption writes for US units is replaced in either system.
    if (text(txtm) == "45" || (text(txtm) == "7" && s.UnitSystem.num() == 1.5))
        put(txtm, "20");
    if (s.UnitSystem.num() == 1.5)
        put(Label3, "Dis. Bet. Sp. (ft.)");
    ProductTypeText = "681/2 - U/H";
    put(sugtxt, "Model " + Trim(s.ModelCode.str()) + " # " + Trim(s.SelectedNozzle.str()));
    if (s.NozzleTable(3, 1).empty())
        s.NozzleTable(3, 1) = "10";
}

void hadarrcd::sprinklerOption(int n) {
    SharedState &s = shared();
    const bool garden = n == 11;
    Command3D7->setCaption(garden ? QStringLiteral("pipe Diameter Tables")
                                  : QStringLiteral("pipe Diameter Tables ?"));
    // Comes before the empty test below, so a blank Nozzle1 still ends as "5".
    if (garden)
        put(Text11, s.Nozzle1.str());
    Frame1->show();
    Label1->show();
    Text12->show();
    put(kottxt, " Pipe O.D ");
    if (Trim(s.SelectedPipeOD.str()).empty()) {
        put(txtd, "63 mm");
        s.SelectedPipeID = "56.4";
        if (s.UnitSystem.num() > 0) {
            put(txtd, "2 in");
            s.SelectedPipeID = "55.71";
        }
    }
    put(seftxt, garden ? "Noz. Cell" : "Noz. Cell ");
    if (text(Text11).empty())
        put(Text11, "5");
    // Overwrites any earlier spacing; US units replace this 12 with 45 below, so the box is then
    // written twice.
    put(txtm, "12");
    if (s.UnitSystem.num() > 0)
        s.UnitSystem = 2;
    if (s.UnitSystem.num() == 2)
        put(Label3, "Dis. Bet. Sp. (ft.)");
    if (s.UnitSystem.num() > 0)
        put(txtm, "45");
    ProductTypeText = Trim(s.SelectedModel.str());
    put(sugtxt, ProductTypeText.str());
    if (s.NozzleTable(3, 1).empty())
        s.NozzleTable(3, 1) = garden ? "10" : "25";
    // Set last, so the change rules run by the writes above do not yet see this option's code.
    s.ProductCode = garden ? 3 : 33;
    s.CategoryOrLayout = 3;
}
