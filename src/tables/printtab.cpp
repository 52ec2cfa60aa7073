#include "tables/printtab.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>

#include "app/shared_state.h"
#include "common/dates.h"
#include "common/input_check.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/gauge.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "platform/shown_text.h"
#include "platform/twips.h"
#include "tables/length_table.h"
#include "tables/length_table_page.h"
#include "tables/pressure_loss_page.h"
#include "tables/pressure_loss_table.h"
#include "tables/tables_state.h"

VZ_REGISTER_FORM(printtab)

namespace {

constexpr quint32 kLightCyan = 0x00FFFFC0; // red 192, green 255, blue 255
constexpr quint32 kCaptionBlue = 0x00800000;
constexpr int kGaugeTickMs = 50; // how often the gauge reads the worker's progress
// A fixed-flow product's spacing To is at most this many Steps, counted from 0.
constexpr double kMaxLossSteps = 12;

template <class T> T *named(T *c, const char *name) {
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

Label *rangeCaption(QWidget *parent, const char *name, const char *text, double x, double y,
                    double w) {
    auto *l = named(placeTwips<Label>(parent, x, y, w, 255, QString::fromLatin1(text)), name);
    l->setForeColor(kCaptionBlue);
    l->setTransparent(true);
    return l;
}

constexpr double kBoxWidth = 700;

TextBox *rangeBox(QWidget *parent, const char *name, const char *design, double x, double y) {
    auto *b = named(placeTwips<TextBox>(parent, x, y, kBoxWidth, 330), name);
    b->setFontSize(9.75);
    b->setFontBold(true);
    b->setAlignment(Qt::AlignCenter);
    b->setText(design);
    return b;
}

// A To box the window computes is greyed so that it does not read as a box
// to type in; one the user may type in is white.
void setComputedLook(TextBox *b, bool editable) {
    constexpr quint32 kWhite = 0x00FFFFFF, kGreyFace = 0x00E0E0E0;
    constexpr quint32 kBlack = 0x00000000, kGreyText = 0x00505050;
    b->setEnabled(editable);
    b->setBackColor(editable ? kWhite : kGreyFace);
    b->setForeColor(editable ? kBlack : kGreyText);
}

double val(const TextBox *b) {
    return Val(b->textBytes());
}

// What a box the To rules read holds: its number, 0 when empty, nothing
// for a text that is not one number ("1,5", two pasted cells "2\t5"), which
// "Print Table" refuses naming the box.
std::optional<double> ruleValue(const TextBox *b) {
    const std::string t = typedText(b);
    if (Trim(withoutCellEnds(t)).empty())
        return 0.0;
    return wholeNumber(t);
}

// A To box shows From + n Steps, or nothing while either box holds a text
// that is not one number.
std::optional<double> rangeEnd(const TextBox *from, double steps, const TextBox *step) {
    const std::optional<double> f = ruleValue(from), s = ruleValue(step);
    if (!f || !s)
        return std::nullopt;
    return *f + steps * *s;
}

void put(TextBox *b, const std::string &t) {
    b->setText(std::string_view(t));
}

// A To box shows its range's end; an end beyond any number (a Step of 1e308)
// shows nothing rather than an infinity, and so does a range whose From or
// Step is not one number.
std::string toText(std::optional<double> v) {
    return v && std::isfinite(*v) ? Trim(Str(*v)) : std::string();
}

// The boxes a print job reads, checked before anything is computed: each must
// hold one plain number in the range its quantity can take (an empty box
// counts 0). The first one refused names its box; nothing else is read.
struct BoxRule {
    TextBox *box;
    NumberRule rule;
};

std::optional<std::string> refusedBox(std::initializer_list<BoxRule> rules) {
    for (const BoxRule &r : rules) {
        const CheckedNumber n = checkNumber(typedText(r.box), r.rule);
        if (!n.ok())
            return n.error;
    }
    return std::nullopt;
}

NumberRule rule(const char *name, double min, double max) {
    return NumberRule{name, min, max, true, true};
}

// A spacing or its step, which no table can take at 0: an empty box is
// refused with the range as well.
NumberRule spacingRule(const char *name, double max) {
    return NumberRule{name, 0.01, max, true, false};
}

} // namespace

printtab::printtab(QWidget *parent) : Form(parent) {
    buildControls();
    wireHandlers();
}

void printtab::buildControls() {
    setCaption("printab");
    setBackColor(kLightCyan);

    SSPanel1 = named(placeTwips<SSPanel>(this, 120, 120, 4180, 2520), "SSPanel1");
    SSPanel1->setBackColor(kLightCyan);
    // Three columns of boxes 700 twips wide with 60 twips between them, the
    // last ending inside the panel.
    constexpr double kFrom = 1900, kTo = 2660, kStep = 3420;
    Label1 = rangeCaption(SSPanel1, "Label1", "From", kFrom, 120, kBoxWidth);
    Label3 = rangeCaption(SSPanel1, "Label3", "To", kTo, 120, kBoxWidth);
    Label2 = rangeCaption(SSPanel1, "Label2", "Step", kStep, 120, kBoxWidth);
    Label4 = rangeCaption(SSPanel1, "Label4", "Slope in %", 120, 540, 1750);
    Label5 = rangeCaption(SSPanel1, "Label5", "Flow Variation in %", 120, 1080, 1750);
    Label6 = rangeCaption(SSPanel1, "Label6", "Head Pressure  in m.", 120, 1620, 1750);
    Label9 = rangeCaption(SSPanel1, "Label9", "Dripper Spacing in m.", 120, 2100, 1750);
    Label9->resizeTwips(1750, 300);
    Text1 = rangeBox(SSPanel1, "Text1", "-5", kFrom, 480);
    Text3 = rangeBox(SSPanel1, "Text3", "5", kTo, 480);
    Text2 = rangeBox(SSPanel1, "Text2", "1", kStep, 480);
    Text4 = rangeBox(SSPanel1, "Text4", "10", kFrom, 1020);
    Text6 = rangeBox(SSPanel1, "Text6", "20", kTo, 1020);
    Text5 = rangeBox(SSPanel1, "Text5", "5", kStep, 1020);
    Text7 = rangeBox(SSPanel1, "Text7", "10", kFrom, 1560);
    Text9 = rangeBox(SSPanel1, "Text9", "30", kTo, 1560);
    Text8 = rangeBox(SSPanel1, "Text8", "5", kStep, 1560);
    Text12 = rangeBox(SSPanel1, "Text12", ".2", kFrom, 2040);
    Text14 = rangeBox(SSPanel1, "Text14", "1.2", kTo, 2040);
    Text13 = rangeBox(SSPanel1, "Text13", ".2", kStep, 2040);
    for (TextBox *to : {Text3, Text6, Text9, Text14})
        setComputedLook(to, false);

    Option1 = named(placeTwips<OptionButton>(this, 4440, 240, 900, 300, "F.V"), "Option1");
    Option2 = named(placeTwips<OptionButton>(this, 4440, 660, 900, 300, "E.U"), "Option2");
    Option1->setValue(true);

    SSPanel2 = named(placeTwips<SSPanel>(this, 120, 2760, 4180, 540), "SSPanel2");
    SSPanel2->setBackColor(kLightCyan);
    Option4 =
        named(placeTwips<OptionButton>(SSPanel2, 120, 120, 1800, 300, "Pressure Loss"), "Option4");
    Option3 =
        named(placeTwips<OptionButton>(SSPanel2, 2040, 120, 1800, 300, "F.V  0%-20%"), "Option3");
    Option4->setValue(true);
    for (OptionButton *o : {Option1, Option2, Option3, Option4})
        o->setFontBold(true);

    Gauge1 = named(placeTwips<Gauge>(this, 120, 3420, 5100, 300), "Gauge1");

    auto frame = [this](const char *pic, const char *lab, const char *text, double x,
                        Label *&label) {
        auto *p = named(placeTwips<PictureBox>(this, x, 3900, 1920, 480), pic);
        p->setPlaceholder(PictureBox::Button);
        p->setBorder(false);
        label = named(placeTwips<Label>(p, 120, 105, 1680, 270, QString::fromLatin1(text)), lab);
        label->setFontBold(true);
        label->setAlignment(Label::AlignCenter);
        label->setTransparent(true);
        return p;
    };
    Picture1 = frame("Picture1", "Label7", "Print Table", 600, Label7);
    Picture2 = frame("Picture2", "Label8", "Back", 2940, Label8);

    setTabOrder({Text1, Text2, Text4, Text5, Text7, Text8, Text12, Text13, Text14, Option1, Option2,
                 Option4, Option3, Picture1, Picture2});
}

void printtab::wireHandlers() {
    for (TextBox *b : {Text1, Text2})
        connect(b, &TextBox::Change, this, &printtab::slopeChange);
    for (TextBox *b : {Text4, Text5})
        connect(b, &TextBox::Change, this, &printtab::criterionChange);
    for (TextBox *b : {Text7, Text8})
        connect(b, &TextBox::Change, this, &printtab::headChange);
    for (TextBox *b : {Text12, Text13})
        connect(b, &TextBox::Change, this, &printtab::spacingChange);
    connect(Text14, &TextBox::Change, this, &printtab::Text14_Change);
    // The boxes the user fills empty themselves when clicked, never while a
    // table is computed from them.
    for (TextBox *b : {Text1, Text2, Text4, Text5, Text7, Text8, Text12, Text13, Text14})
        connect(b, &Control::Click, this, [this, b] {
            if (!computing_)
                b->setText("");
        });
    connect(Option1, &Control::Click, this, &printtab::Option1_Click);
    connect(Option2, &Control::Click, this, &printtab::Option2_Click);
    onClick({Label7, Picture1}, [this] { Label7_Click(); });
    onClick({Label8, Picture2}, [this] { Label8_Click(); });
}

// ------------------------------------------------------------------ load

void printtab::Form_Load() {
    setTwipsSize(5500, 5000);
    centreOnScreen();
    SharedState &s = shared();
    tablesProduct_ = lateralRunFields(s);
    const double units = s.UnitSystem.num();
    const bool sprinkler = s.CategoryOrLayout.num() == 3;
    if (units >= 1)
        Label6->setCaption("Head Pressur in psi");
    if (units == 1)
        Label9->setCaption("Dripper Spacing in in.");
    if (units >= 1.5)
        Label9->setCaption("Sprinkler Spacing in fit");
    if (sprinkler && isMetric(units))
        Label9->setCaption("Sprinkler Spacing in m.");
    applyDefaults();
    if (s.ProductCode.num() == 0) {
        for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text2, Text3, Text4, Text5, Text6,
                                                           Text7, Text8, Text9, Option1, Option2,
                                                           Option3, Label4, Label5, Label6})
            w->hide();
        setComputedLook(Text14, true);
    }
}

// The defaults by product and unit, a later line overriding an earlier one.
void printtab::applyDefaults() {
    const SharedState &s = shared();
    const double units = s.UnitSystem.num();
    struct Defaults {
        bool applies;
        const char *headFrom, *spacingFrom, *spacingStep; // nullptr: keep
    };
    const Defaults rows[] = {
        {s.CategoryOrLayout.num() == 3, "20", "10", "2"},
        {s.ProductCode.num() == 3970, nullptr, "5", "1"},
        {s.CategoryOrLayout.num() != 3, "10", ".2", ".2"},
        {units == 1, "15", "12", "6"},
        {units == 1.5, "25", "15", "3"},
        {units == 2, "30", "30", "6"},
    };
    for (const Defaults &d : rows) {
        if (!d.applies)
            continue;
        if (d.headFrom)
            Text7->setText(d.headFrom);
        Text12->setText(d.spacingFrom);
        Text13->setText(d.spacingStep);
    }
}

// ------------------------------------------------------------------ the To rules

void printtab::slopeChange() {
    put(Text3, toText(rangeEnd(Text1, 10, Text2)));
}

void printtab::criterionChange() {
    if (Option1->value())
        put(Text6, toText(rangeEnd(Text4, 2, Text5)));
    if (Option2->value())
        put(Text6, toText(rangeEnd(Text4, -2, Text5)));
}

void printtab::headChange() {
    put(Text9, toText(rangeEnd(Text7, 4, Text8)));
}

void printtab::spacingChange() {
    put(Text14, toText(rangeEnd(Text12, 5, Text13)));
    if (shared().ProductCode.num() == 0)
        put(Text14, toText(rangeEnd(Text12, kMaxLossSteps, Text13)));
}

// A fixed-flow product's table holds at most 12 steps counted from 0. Writing
// the same text again is no change, so the check ends even where the quotient
// reads a hair above 12 (8.4 / 0.7). A To or a Step that is not one number
// stays as typed, for "Print Table" to refuse naming its box.
void printtab::Text14_Change() {
    if (shared().ProductCode.num() > 0)
        return;
    const std::optional<double> to = ruleValue(Text14), step = ruleValue(Text13);
    if (!to || !step)
        return;
    if (*step > 0 && *to / *step > kMaxLossSteps && std::isfinite(kMaxLossSteps * *step))
        put(Text14, Str(kMaxLossSteps * *step));
}

// ------------------------------------------------------------------ options

void printtab::Option1_Click() {
    Label5->setCaption("Flow Variation in %");
    Text4->setText("10");
    Text5->setText("5");
    Text6->setText("20");
    Option3->setCaption("F.V  0%-20%");
    Option4->setValue(true);
}

void printtab::Option2_Click() {
    Label5->setCaption(" E. Uniformity in %");
    Text4->setText("90");
    Text5->setText("5");
    Text6->setText("80");
    Option3->setCaption("E.U  96-80");
    Option3->setValue(true);
}

// ------------------------------------------------------------------ buttons

void printtab::Label8_Click() {
    if (computing_) {
        // "Cancel" while the table is computed: stop it and keep the window.
        cancel_.store(true);
        cancelledAt_.start();
        return;
    }
    // The second click of a double click on "Cancel" comes after the table
    // has stopped, when the button reads "Back" again: it does not close.
    if (cancelledAt_.isValid() &&
        cancelledAt_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return;
    shared().HelpSavedVisibility(10) = 0;
    Forms::unload(this);
}

bool printtab::Form_QueryUnload() {
    return !computing_;
}

void printtab::Form_Unload() {
    unloaded_ = true;
    cancel_.store(true);
}

// A print job runs in a click of this window, and while it computes the
// window's events run. An unload meanwhile stops the computation, and the
// window is destroyed once the job's frames, which stand on it, have returned.
bool printtab::event(QEvent *e) {
    if (e->type() == QEvent::DeferredDelete && inJob_) {
        destroyAfterJob_ = true;
        return true;
    }
    return Form::event(e);
}

void printtab::Label7_Click() {
    if (inJob_ || unloaded_)
        return;
    const double code = shared().ProductCode.num();
    inJob_ = true;
    {
        // The job works in the product the window opened for; whatever it
        // computes or prints, the lateral's own values come back.
        const LateralRunKept lateral(shared(), tablesProduct_);
        if (code == 0)
            PrintPressureLossTables();
        else if (code > 0)
            PrintLengthTables();
    }
    inJob_ = false;
    // The deletion put off during the job, now from the event loop once the
    // click that started the job has returned.
    if (destroyAfterJob_)
        deleteLater();
}

void printtab::setComputing(bool on) {
    computing_ = on;
    setProperty("computing", on); // the lateral window holds its actions meanwhile
    for (Control *c : std::initializer_list<Control *>{Label7, Picture1})
        c->setEnabled(!on);
    // The ranges and options stay as the table was started with: the boxes
    // look like the computed ones meanwhile.
    for (TextBox *b : {Text1, Text2, Text4, Text5, Text7, Text8, Text12, Text13})
        setComputedLook(b, !on);
    for (QWidget *w : std::initializer_list<QWidget *>{Option1, Option2, Option3, Option4})
        w->setEnabled(!on);
    // Meanwhile "Back" becomes the way to stop the computation.
    Label8->setCaption(on ? "Cancel" : "Back");
    holdOtherWindows(on);
}

// The table reads and writes the shared state the other windows work in: for
// the computation they take no input, as under a modal window.
void printtab::holdOtherWindows(bool on) {
    if (!on) {
        for (const QPointer<QWidget> &w : heldWindows_)
            if (w)
                w->setEnabled(true);
        heldWindows_.clear();
        return;
    }
    for (const QString &name : Forms::loadedNames()) {
        Form *f = Forms::get(name);
        if (f && f != this && f->isEnabled()) {
            f->setEnabled(false);
            heldWindows_.emplace_back(f);
        }
    }
}

// The table is computed on a worker thread while this window keeps answering:
// the gauge follows the head passes and "Cancel" stops the worker at its next
// check. Nothing when cancelled.
std::optional<LengthTableResult> printtab::computeAside(const LengthTableInput &in) {
    std::atomic<double> percent{-1};
    std::atomic<bool> finished{false};
    cancel_.store(false);
    LengthTableResult result;
    QEventLoop loop;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        if (const double v = percent.load(); v >= 0)
            Gauge1->setValue(v);
    });
    tick.start(kGaugeTickMs);
    std::thread worker([&] {
        result = computeLengthTable(
            in, [&](double v) { percent.store(v); }, &cancel_);
        finished.store(true);
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // Left early (the program is closing): stop the worker rather than wait.
    if (!finished.load())
        cancel_.store(true);
    worker.join();
    tick.stop();
    if (result.cancelled)
        return std::nullopt;
    Gauge1->setValue(percent.load());
    return result;
}

void printtab::closeAfterPrint() {
    shared().HelpSavedVisibility(10) = 0;
    Forms::unload(this);
}

// ------------------------------------------------------------------ pressure-loss page

void printtab::PrintPressureLossTables() {
    // The To follows at most 12 steps, so its range is 12 times the Step's:
    // a Step too large is refused as the Step, the box the user typed.
    constexpr double kLargestStep = 1000;
    if (const auto refused =
            refusedBox({{Text12, spacingRule("Spacing From", 10000)},
                        {Text13, spacingRule("Spacing Step", kLargestStep)},
                        {Text14, rule("Spacing To", 0, kMaxLossSteps * kLargestStep)}})) {
        refusalBox(*refused);
        return;
    }
    SharedState &s = shared();
    const LossTableInput in = lossTableInput(s, val(Text12), val(Text13), val(Text14));
    if (const auto refusal = lossTableRefusal(in)) {
        msgBox(std::string_view(*refusal));
        return;
    }
    const LossTableResult r = computeLossTable(in);
    keepLossTable(s, r);
    // The printer dialog as for every report: it also offers the PDF file.
    PrintJob job(this, "Pressure Loss Table");
    if (!job.showDialog())
        return; // cancelled or no usable printer: nothing printed, the window stays
    printPressureLossPage(job.printer(), s, in, r, todayShortDate());
    job.printer().endDoc();
    if (job.finish())
        closeAfterPrint();
}

// ------------------------------------------------------------------ maximum-length tables

LengthTableInput printtab::lengthInput() const {
    LengthTableInput in;
    in.slope = {val(Text1), val(Text2), val(Text3)};
    in.criterion = {val(Text4), val(Text5), val(Text6)};
    in.head = {val(Text7), val(Text8), val(Text9)};
    in.spacingFrom = val(Text12);
    in.spacingStep = val(Text13);
    in.uniformity = Option2->value();
    in.unitSystem = shared().UnitSystem.num();
    in.product = lengthProduct(shared());
    return in;
}

void printtab::PrintLengthTables() {
    const bool eu = Option2->value();
    const char *criterionFrom = eu ? "E. Uniformity From" : "Flow Variation From";
    const char *criterionStep = eu ? "E. Uniformity Step" : "Flow Variation Step";
    if (const auto refused = refusedBox({{Text1, rule("Slope From", -100, 100)},
                                         {Text2, rule("Slope Step", -100, 100)},
                                         {Text4, rule(criterionFrom, 0, 100)},
                                         {Text5, rule(criterionStep, -100, 100)},
                                         {Text7, rule("Head Pressure From", 0.1, 1000)},
                                         {Text8, rule("Head Pressure Step", -1000, 1000)},
                                         {Text12, spacingRule("Spacing From", 10000)},
                                         {Text13, rule("Spacing Step", -10000, 10000)}})) {
        refusalBox(*refused);
        return;
    }
    // Everything the page is made from is read at the click.
    const LengthTableInput in = lengthInput();
    const LengthChart chart =
        Option4->value() ? LengthChart::PressureLoss : LengthChart::Uniformity;
    if (const auto refusal = lengthTableRefusal(in)) {
        msgBox(std::string_view(*refusal));
        return;
    }
    SharedState &s = shared();
    keepLengthProduct(s, in.product);
    // The gauge shows this table's head passes only: it starts empty, and it
    // empties again when the table is not printed (cancelled, or the printer
    // dialog cancelled or failing), so that no bar of an earlier table stands
    // beside the next one.
    Gauge1->setValue(0);
    setComputing(true);
    const std::optional<LengthTableResult> computed = computeAside(in);
    setComputing(false);
    if (unloaded_)
        return; // the window went meanwhile: nothing is printed
    if (!computed) {
        Gauge1->setValue(0); // cancelled: nothing was computed
        return;
    }
    const LengthTableResult &r = *computed;
    keepLengthTable(s, r);
    PrintJob job(this, "Lateral Length Tables");
    if (!job.showDialog()) {
        Gauge1->setValue(0); // cancelled or no usable printer: nothing printed, the window stays
        return;
    }
    printLengthPage(job.printer(), s, in, r, chart, todayShortDate());
    job.printer().endDoc();
    if (job.finish())
        closeAfterPrint();
    else
        Gauge1->setValue(0);
}
