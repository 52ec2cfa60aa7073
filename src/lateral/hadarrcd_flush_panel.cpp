// The flushing velocity panel of the lateral window: its opening, the three
// velocity boxes and "Return".
#include <QFont>
#include <QFontMetrics>

#include "app/shared_state.h"
#include "common/input_check.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/flushing.h"
#include "lateral/flushing_limits.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_layout.h"
#include "lateral/hadarrcd_text.h"
#include "platform/gauge.h"
#include "platform/grid.h"
#include "platform/scrolling_label.h"

namespace {

template <class T> T *named(T *c, const char *name) {
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The velocities a flushing takes, in a box and in every run alike: up to
// 10 m/s, and from about 1 cm/s in either unit: below it even a 10 mm
// lateral lets out less than 3 l/h at its open end, which no figure tells
// from no flushing at all, while a flushing criterion asks tens of times
// more.
constexpr double kMinFlushVelocityCmPerS = 1;
constexpr double kMinFlushVelocityFtPerS = 0.03;
constexpr double kMaxFlushVelocityCmPerS = 1000;
constexpr double kMaxFlushVelocityFtPerS = 33;

// The smallest size the notes under the panels are drawn at, that of the
// window's smallest labels.
constexpr double kLeastNoteSize = 7;

const char *const kClassWords[3] = {"Poor", "Good", "Excellent"};

bool usUnits() {
    return shared().UnitSystem.num() > 0;
}

// Headings of the block results, metric and US.
struct GridHeading {
    int width;
    const char *metric;
    const char *us;
};
constexpr GridHeading kGrid2Headings[7] = {
    {650, "Lateral    No", "Lateral    No"},
    {960, "P(m)    Distributer", "P(psi)    Distributer"},
    {960, "Q(l/h)    Distributer", "Q(gph)    Distributer"},
    {960, "P(m)  End of Lateral", "P(psi) End of Lateral"},
    {960, "P(m)       Flu. Drain", "P(psi)       Flu. Drain"},
    {960, "Q(l/h) Lat. on Drain", "Q(gph) Lat on Drain"},
    {960, "Q(l/h)    Drain", "Q(gph)    Drain"},
};

} // namespace

void hadarrcd::buildVelocityPanel() {
    SSPanel1 = named(new SSPanel(this), "SSPanel1");
    // Below the input boxes, whose inlet pressure the block runs read, down
    // to the top of "Print or Send to File", which prints the classes.
    SSPanel1->setTwipsGeometry(6960, 1760, 2700, 4150);
    SSPanel1->setCaption(QStringLiteral("Flushing Velocity"));
    SSPanel1->setCaptionAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // One group per class: heading, box and unit on one line, then the three
    // results.
    const auto group = [this](Label *&heading, const char *caption, TextBox *&v, Label *&unit,
                              Label *&head, Label *&flush, Label *&lateral, double y) {
        heading = newLabel(SSPanel1, caption, 100, y + 30, 1000, 255);
        heading->setFontBold(true);
        v = box(SSPanel1, "", 1100, y, 600, 285);
        unit = newLabel(SSPanel1, "cm/s", 1760, y + 30, 600, 255);
        head = newLabel(SSPanel1, "", 100, y + 290, 2500, 225);
        flush = newLabel(SSPanel1, "", 100, y + 515, 2500, 225);
        lateral = newLabel(SSPanel1, "", 100, y + 740, 2500, 225);
    };
    group(Label13, "Poor", Text3, Label12, Label21, Label16, Label24, 250);
    group(Label14, "Good", Text4, Label19, Label22, Label17, Label25, 1230);
    group(Label15, "Excellent", Text5, Label20, Label23, Label18, Label26, 2210);
    const std::pair<QObject *, const char *> names[] = {
        {Label13, "Label13"}, {Label14, "Label14"}, {Label15, "Label15"}, {Text3, "Text3"},
        {Text4, "Text4"},     {Text5, "Text5"},     {Label12, "Label12"}, {Label19, "Label19"},
        {Label20, "Label20"}, {Label21, "Label21"}, {Label22, "Label22"}, {Label23, "Label23"},
        {Label16, "Label16"}, {Label17, "Label17"}, {Label18, "Label18"}, {Label24, "Label24"},
        {Label25, "Label25"}, {Label26, "Label26"}};
    for (const auto &[c, n] : names)
        c->setObjectName(QString::fromLatin1(n));
    Label12->hide();
    // Three lines: a refusal that quotes a box, or what the last block run
    // flushed.
    flushNote = named(placeTwips<ScrollingLabel>(SSPanel1, 100, 3180, 2500, 600), "flushNote");
    flushNote->setForeColor(kWarningRed);
    // High enough that the focus frame goes round the caption, not across it.
    SSCommand7 = named(button(SSPanel1, "Return", 100, 3790, 1095, 330), "SSCommand7");
    // Beside "Return", which reads "Cancel" while a block computes: how far
    // the run has come.
    flushGauge = named(placeTwips<Gauge>(SSPanel1, 1300, 3825, 1300, 255), "flushGauge");
    flushGauge->hide();
    SSCommand7->hide();
    SSPanel1->hide();
    // Under the manifold panel, between "Flow Charts" and "Reset", where the
    // opening hides "Flushing Velocity": a line for each class the ground
    // concerns, and for the block on show, in the colour of the window's
    // captions, not of a refusal.
    // It ends a few pixels above the window's bottom edge.
    groundNote = named(placeTwips<ScrollingLabel>(this, 1760, 6000, 3580, 840), "groundNote");
    groundNote->setForeColor(kCaptionBlue);
    groundNote->hide();
}

// ------------------------------------------------------------------ the opening

void hadarrcd::SSCommand6_Click() {
    if (actionsHeld())
        return;
    SharedState &s = shared();
    const bool us = usUnits();
    openingFlush_ = true;
    put(flushNote, "");
    manifoldNote_ = false;
    noteRefuses_ = false;

    // Panels.
    Picture1->show();
    SSCommand7->show();
    SSCommand6->hide();
    Label12->show();
    SSPanel1->show();
    groundNote->show();
    // The panels stand above the window's title line; Help stays reachable.
    Picture1->raise();
    SSPanel1->raise();
    groundNote->raise();
    for (QWidget *c : {static_cast<QWidget *>(Label47), static_cast<QWidget *>(Label48),
                       static_cast<QWidget *>(SSPanel3)})
        c->raise();
    Panel3D2->hide();
    Panel3D1->hide();
    // The results grid would peek out beside the manifold panel; it comes
    // back with "Return".
    gridBeforeFlushing_ = visibleFlag(Grid1);
    Grid1->hide();
    holdNoteLine(true);

    // Diagram and layout flags.
    if (!us)
        Picture4->show();
    Picture5->hide();
    if (!us)
        Command1->show();
    s.FlushLayoutRC = 0;
    s.FlushLayoutThird = 1;

    // Manifold pipes.
    takePick(Text6, s.DistributerInnerDiameter, distributerBefore_, distributerDBefore_);
    takeDrainagePick();

    // Units of the manifold panel.
    if (us) {
        SSCommand8->show();
        Option23->hide();
        Option24->hide();
        Option25->hide();
    }
    put(Label31, us ? "Lateral Distance (y)" : "Lateral Distance (m)");
    distanceUnit->setVisible(us);
    showResultGrid(!us);
    layoutResultGrid(us);

    // The lateral as the last run computed it, the same at every opening.
    LateralLength = lastRun().marchedLength;
    s.MarchedLength = 0;

    // Velocity defaults: Poor, Excellent, then Good.
    put(Label12, us ? "ft/s" : "cm/s");
    writeDefault(Text3, us ? "1.5" : "46", 0);
    put(Label20, us ? "ft/s" : "cm/s");
    writeDefault(Text5, us ? "2.5" : "76", 2);
    put(Label19, us ? "ft/s" : "cm/s");
    writeDefault(Text4, us ? "2.0" : "61", 1);

    // The Good march; the block runs flush at the Good velocity until
    // another box changes.
    velocityClass_ = 1;
    FlushVelocity = Val(text(Text4)) * (us ? kCentimetresPerFoot : 1);
    const double d = s.LateralInnerDiameter.num();
    const double endFlow = flushEndFlow(FlushVelocity, d);
    const FlushMarchResult good = flushMarchNow(flushEndHead(endFlow, d), endFlow);

    // Distributer head from the inlet pressure.
    if (const auto pressure = flushInletPressure()) {
        const double head = *pressure * kHeadMetresPerBar / (us ? kPsiPerBar : 1);
        s.DistributerHead = head;
        if (us)
            put(Label27, "Head Pressure " + NumText(Int(0.5 + kPsiPerBar * head) / 10) + " psi");
        else
            put(Label27, "Head Pressure " + NumText(Int(0.5 + 10 * head) / 10) + " m");
        put(Label28, good.marched ? flushLateralText(good.inletFlow, us) : std::string());
        s.SavedDistributerHead = head;
    }

    // The US drawing of the single block.
    if (us) {
        Shape2->show();
        Shape3->show();
        Shape4->show();
        Lines[2]->show();
        Text7->moveTwips(2400, Text7->topTwips());
    }

    s.FlushInletHead = flushNeededHead(good);
    Text6_Change();
    // A block of an earlier opening stays only while the boxes still ask
    // for it.
    if (shownBlock_)
        keepBlockOnlyIfOfBoxes(shownBlock_->layout);
    if (shownBlock_ && !noteRefuses_)
        showFlushWords(shownBlock_->words);
    openingFlush_ = false;
    showGroundNotes();
}

// A default written into a velocity box runs its recompute; a box that held it
// already is recomputed all the same, so that no label keeps the figures of
// an earlier lateral.
void hadarrcd::writeDefault(TextBox *box, const char *value, int cls) {
    if (text(box) == value)
        flushBoxRecompute(cls);
    else
        put(box, value);
}

void hadarrcd::layoutResultGrid(bool us) {
    for (int c = 0; c < 7; ++c) {
        Grid2->setColWidth(c, kGrid2Headings[c].width);
        Grid2->setTextMatrix(0, c, us ? kGrid2Headings[c].us : kGrid2Headings[c].metric);
    }
    // Three heading lines: the grid puts "P(m)" on a line of its own and
    // "End of Lateral" takes two more in its column.
    Grid2->setRowHeight(0, 600);
}

// ------------------------------------------------------------------ marches

// A flushing march of the lateral the last run left, from its open end.
FlushLateral hadarrcd::flushLateralNow() const {
    SharedState &s = shared();
    FlushLateral lat;
    lat.emitterK = s.EmitterK.num();
    lat.emitterX = s.EmitterX.num();
    lat.nominalFlow = s.ProductCode.num() == 0;
    lat.pipe.innerDiameter = s.LateralInnerDiameter.num();
    lat.pipe.insertionC = s.InsertionLossCoefficient.num();
    lat.pipe.insertionM = s.InsertionLossExponent.num();
    lat.pipe.lengthE = s.SpacingLengthCorrection.num();
    lat.spacing = s.EmitterSpacing.num();
    lat.length = LateralLength;
    lat.segments = lastRun().segments;
    return lat;
}

FlushMarchResult hadarrcd::flushMarchNow(double endHead, double endFlow) {
    SharedState &s = shared();
    const FlushLateral lat = flushLateralNow();
    // Emitters too close for any flushing: the panel says so as the runs do,
    // and marches nothing.
    if (std::string why = closeSetRefusal(lat); !why.empty()) {
        showFlushNote(why);
        return {};
    }
    const FlushMarchResult r = flushMarch(lat, endHead, endFlow);
    showFlushNote(r.note);
    if (r.marched) {
        s.MarchHead = r.inletHead;
        s.MarchedLength = r.marchedLength;
        s.SegmentEnd = r.segmentEnd;
        s.EmitterFlow = r.emitterFlow;
        SegmentSlope = r.segmentSlope;
    }
    return r;
}

// Every flushing of a lateral whose emitters stand too close is refused, in
// the words of the block runs.
std::string hadarrcd::closeSetRefusal(const FlushLateral &lat) const {
    return flushFrictionLengthRefusal(lat, usUnits(), spacingInFeet(shared().UnitSystem));
}

// A refusal of a velocity box or a march that could not be made, in red on
// the note line; "" takes such a line away (not a refusal of the manifold
// boxes, which goes with them). The opening keeps the first thing its
// marches had to say; a box typed afterwards says its own.
void hadarrcd::showFlushNote(const std::string &note) {
    if (openingFlush_ && note.empty())
        return;
    if (openingFlush_ && !flushNote->caption().isEmpty())
        return;
    if (note.empty()) {
        if (noteRefuses_ && !manifoldNote_) {
            put(flushNote, "");
            noteRefuses_ = false;
        }
        return;
    }
    flushNote->setForeColor(kWarningRed);
    putRefusal(flushNote, note);
    noteRefuses_ = true;
}

void hadarrcd::showFlushWords(const std::string &words) {
    flushNote->setForeColor(kCaptionBlue);
    put(flushNote, words);
    noteRefuses_ = false;
    manifoldNote_ = false;
}

// Every class whose march the ground concerns, each on its line, then the
// block on show.
void hadarrcd::showGroundNotes() {
    std::string lines;
    for (const std::string &n : groundNotes_)
        if (!n.empty())
            lines += (lines.empty() ? "" : "\n") + n;
    if (const std::string block = blockLine(); !block.empty())
        lines += (lines.empty() ? "" : "\n") + block;
    put(groundNote, lines);
    // In the labels' own size where the lines fit the strip, smaller where
    // all three classes and the block have their say, down to the window's
    // smallest readable size; past that the strip scrolls.
    const double labelSize = Label13->font().pointSizeF();
    QFont f = Label13->font();
    f.setBold(false);
    for (double size = labelSize;; size -= 0.25) {
        f.setPointSizeF(size);
        const QRect need =
            QFontMetrics(f).boundingRect(QRect(0, 0, groundNote->width(), 100000),
                                         Qt::TextWordWrap | Qt::AlignTop, groundNote->caption());
        if (need.height() <= groundNote->height() || size <= kLeastNoteSize)
            break;
    }
    groundNote->setFont(f);
    groundNote->refit();
}

// ------------------------------------------------------------------ velocity boxes

void hadarrcd::flushBoxRecompute(int cls) {
    struct Group {
        TextBox *box;
        Label *head, *flush, *lateral;
    };
    const Group groups[3] = {{Text3, Label21, Label16, Label24},
                             {Text4, Label22, Label17, Label25},
                             {Text5, Label23, Label18, Label26}};
    const Group &g = groups[cls];
    if (Trim(text(g.box)).empty())
        return;
    if (!runAnswersInputs()) {
        for (Label *l : {g.head, g.flush, g.lateral})
            put(l, "");
        showFlushNote(kLateralToCalculate);
        return;
    }
    SharedState &s = shared();
    const bool us = usUnits();
    // The box changed last is the class the block runs flush at.
    velocityClass_ = cls;
    const CheckedNumber v = checkNumber(typedText(g.box), velocityRule(cls));
    groundNotes_[std::size_t(cls)].clear();
    if (!openingFlush_)
        showGroundNotes();
    if (!v.ok()) {
        // Nothing computed: no figures of another velocity stay beside it,
        // and the box's lines say it is not flushed.
        put(g.head, kVelocityRefused);
        for (Label *l : {g.flush, g.lateral})
            put(l, "");
        showFlushNote(v.error);
        return;
    }
    FlushVelocity = v.value * (us ? kCentimetresPerFoot : 1);
    const double d = s.LateralInnerDiameter.num();
    const double endFlow = flushEndFlow(FlushVelocity, d);
    put(g.flush, flushDischargeText(endFlow, us));
    const FlushMarchResult r = flushMarchNow(flushEndHead(endFlow, d), endFlow);
    if (!r.marched) {
        // No march: no head or flow to show for this lateral, nor the
        // flushing discharge that would go with them.
        for (Label *l : {g.head, g.flush, g.lateral})
            put(l, "");
        return;
    }
    // Where the ground's fall alone drives the velocity, no head is needed:
    // none below 0 is offered as the pressure to set, nor taken as the
    // block runs' least start head.
    const double need = flushNeededHead(r);
    s.FlushInletHead = need;
    s.MarchHead = need / 10;
    put(g.head, flushHeadText(s.MarchHead.num(), us));
    put(g.lateral, flushLateralText(r.inletFlow, us));
    groundNotes_[std::size_t(cls)] = flushGroundNote(
        kClassWords[cls], Trim(text(g.box)), us ? "ft/s" : "cm/s", r, s.EmitterSpacing.num(), us);
    showFlushNote("");
    if (!openingFlush_)
        showGroundNotes();
}

TextBox *hadarrcd::velocityBox(int cls) const {
    return cls == 0 ? Text3 : cls == 1 ? Text4 : Text5;
}

NumberRule hadarrcd::velocityRule(int cls) const {
    const bool us = usUnits();
    NumberRule rule{std::string(kClassWords[cls]) + (us ? " velocity (ft/s)" : " velocity (cm/s)"),
                    us ? kMinFlushVelocityFtPerS : kMinFlushVelocityCmPerS,
                    us ? kMaxFlushVelocityFtPerS : kMaxFlushVelocityCmPerS};
    rule.commaHint = true;
    return rule;
}

// A class's velocity as the runs read it: the box's text without the blanks,
// tabs and line ends around it; nothing and why where the box's text is
// refused.
std::optional<std::string> hadarrcd::velocityTaken(int cls, std::string &why) const {
    const std::string typed = typedText(velocityBox(cls));
    const CheckedNumber v = checkNumber(typed, velocityRule(cls));
    if (!v.ok()) {
        why = v.error;
        return std::nullopt;
    }
    return Trim(withoutCellEnds(text(velocityBox(cls))));
}

// The box is read as it stands, never a velocity an earlier text left: a
// text being typed ("1,5") or an emptied box is refused, naming the box.
// The head is that of the box's own march, worked out again for the lateral
// the panel flushes.
std::optional<hadarrcd::BlockVelocity> hadarrcd::blockVelocity(std::string &why) const {
    const int cls = velocityClass_;
    const CheckedNumber v = checkNumber(typedText(velocityBox(cls)), velocityRule(cls));
    if (!v.ok()) {
        why = v.error;
        return std::nullopt;
    }
    const bool us = usUnits();
    BlockVelocity b;
    b.cmPerS = v.value * (us ? kCentimetresPerFoot : 1);
    const FlushLateral lat = flushLateralNow();
    if (std::string close = closeSetRefusal(lat); !close.empty()) {
        why = close;
        return std::nullopt;
    }
    const double d = lat.pipe.innerDiameter;
    const double endFlow = flushEndFlow(b.cmPerS, d);
    const FlushMarchResult r = flushMarch(lat, flushEndHead(endFlow, d), endFlow);
    if (!r.marched) {
        why = r.note;
        return std::nullopt;
    }
    b.inletHead = flushNeededHead(r);
    b.words =
        std::string(kClassWords[cls]) + " " + *velocityTaken(cls, why) + (us ? " ft/s" : " cm/s");
    return b;
}

void hadarrcd::Text3_Change() {
    flushBoxRecompute(0);
}
void hadarrcd::text4_Change() {
    flushBoxRecompute(1);
}
void hadarrcd::text5_Change() {
    flushBoxRecompute(2);
}
void hadarrcd::Text3_Click() {
    if (actionsHeld())
        return;
    put(Text3, "");
}
void hadarrcd::text4_Click() {
    if (actionsHeld())
        return;
    put(Text4, "");
}
void hadarrcd::text5_Click() {
    if (actionsHeld())
        return;
    put(Text5, "");
}

// ------------------------------------------------------------------ return

// Both flushing panels close and the lateral's pressure curve comes back,
// with the ground profile and its boxes under the results grid, ready for
// the next calculation. While a block run computes the button reads
// "Cancel" and stops it.
void hadarrcd::SSCommand7_Click() {
    if (blockRunning()) {
        cancelBlockRun();
        return;
    }
    if (actionsHeld())
        return;
    SSCommand7->hide();
    SSCommand6->show();
    Picture1->hide();
    Label12->hide();
    SSPanel1->hide();
    groundNote->hide();
    Panel3D1->show();
    Panel3D2->show();
    if (gridBeforeFlushing_) {
        Grid1->show();
        Grid1->raise();
    }
    holdNoteLine(false);
}
