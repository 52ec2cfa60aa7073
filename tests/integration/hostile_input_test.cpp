// Every window against hostile typing. Each text box a user can type into gets
// in turn an empty text, a lone sign, a decimal comma, numbers at the edges
// of what a double holds, a thousandth, 0, a huge whole number and ten
// thousand digits; then
// the window's actions are pressed, each watched. No action may
// hang, no label, box, grid cell, chart or printed page may show an infinity
// or a not-a-number, and where a box holds a plain number the window must
// name the box in its input error line when it refuses the value.
//
// A new window adds its row to windowTable(): how it is handed over, what a
// user does before typing, the actions to press first (the first one reads
// the number boxes), the buttons that leave it, its input error line and its
// number boxes with the hostile values each one accepts.

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "app/vimro.h"
#include "catalogue/Form3cd.h"
#include "catalogue/Form4cd.h"
#include "catalogue/Form5cd.h"
#include "catalogue/form2cd.h"
#include "common/datafiles.h"
#include "distribution/Pattern.h"
#include "distribution/pizraducd.h"
#include "distribution/radial_record.h"
#include "greenhouse/camam.h"
#include "lateral/dripline_handoff.h"
#include "lateral/hadarrcd.h"
#include "mainline/class4_pipe.h"
#include "mainline/haydrcd.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"
#include "tables/printtab.h"

namespace {

const std::string kTenThousandDigits(10000, '7');
const std::string kPastedCell = "0.001\r\n";
const std::string kOtherScript = "\u05DE\u05D8\u05E8\u05D4"; // no code page of the program holds it
// A zero-width no-break space, as text copied from a file may carry.
const std::string kZeroWidthNoBreak = "2\uFEFF";
// A value pasted after a tab, taken as the value; digits of another script,
// which a refusal quotes as typed.
const std::string kLeadingTab = "\t0.001";
const std::string kArabicDigits = "\u0661\u0662";

// What a box is given, as UTF-8.
const std::vector<std::string> &hostileValues() {
    static const std::vector<std::string> v = {
        "",
        "-",
        "1,5",
        "1e308",
        "-1e308",
        "1e-300",
        "0.001",
        "0",
        "99999999999",
        kTenThousandDigits,
        kPastedCell,
        kOtherScript,
        kZeroWidthNoBreak,
        kLeadingTab,
        kArabicDigits,
    };
    return v;
}

// A value pasted from a spreadsheet cell, with the line end Ctrl+C copies,
// or after a tab: a box takes or refuses it as it does the value alone.
std::string asTyped(const std::string &value) {
    return value == kPastedCell || value == kLeadingTab ? "0.001" : value;
}

std::string shown(const std::string &value) {
    if (value == kPastedCell)
        return "\"0.001\\r\\n\"";
    if (value == kLeadingTab)
        return "\"\\t0.001\"";
    return value.size() > 20 ? "<" + std::to_string(value.size()) + " digits>" : '"' + value + '"';
}

// Names the action that runs when one takes longer than the limit, once, and
// lets it run on: a slow machine only delays the verdict, and a hang is ended
// by the test's own time limit with the action it hangs in named above it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void arm(std::string what) {
        std::lock_guard<std::mutex> lock(m_);
        what_ = std::move(what);
        deadline_ = std::chrono::steady_clock::now() + limit_;
        armed_ = true;
        cv_.notify_all();
    }
    void disarm() {
        std::lock_guard<std::mutex> lock(m_);
        armed_ = false;
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(m_);
        while (!stop_) {
            if (!armed_) {
                cv_.wait(lock);
                continue;
            }
            if (cv_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
                std::chrono::steady_clock::now() >= deadline_) {
                std::fprintf(stderr, "STILL RUNNING: %s has not ended within %lld s\n",
                             what_.c_str(), static_cast<long long>(limit_.count()));
                std::fflush(stderr);
                armed_ = false;
            }
        }
    }

    std::chrono::seconds limit_;
    std::mutex m_;
    std::condition_variable cv_;
    std::string what_;
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// An infinity or not-a-number as the number texts spell them (" Inf",
// "-Inf", " NaN", "nan"), not as part of a word.
bool spellsNonFinite(const QString &t) {
    if (!t.contains(QLatin1String("inf"), Qt::CaseInsensitive) &&
        !t.contains(QLatin1String("nan"), Qt::CaseInsensitive))
        return false;
    static const QRegularExpression re(QStringLiteral("(^|[^A-Za-z])(inf|nan)([^A-Za-z]|$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(t).hasMatch();
}

// Every text the loaded windows show (their controls on screen), and the last
// printed pages, that spells a value that is not a finite number.
std::vector<std::string> nonFiniteShown(const PrintDialogHook &hook) {
    std::vector<std::string> found;
    const auto check = [&](const QString &where, const QString &t) {
        if (spellsNonFinite(t))
            found.push_back((where + ": " + t.left(60)).toStdString());
    };
    for (const QString &name : Forms::loadedNames()) {
        Form *f = Forms::get(name);
        if (!f)
            continue;
        for (const Label *l : f->findChildren<Label *>())
            if (l->isVisible())
                check(name + " label", l->caption());
        for (const TextBox *b : f->findChildren<TextBox *>())
            if (b->isVisible())
                check(name + " box", b->text());
        for (const CommandButton *b : f->findChildren<CommandButton *>())
            if (b->isVisible())
                check(name + " button", b->caption());
        for (const Grid *g : f->findChildren<Grid *>()) {
            if (!g->isVisible())
                continue;
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    check(name + " grid cell", g->TextMatrix(r, c));
        }
        for (const Graph *g : f->findChildren<Graph *>()) {
            if (!g->isVisible())
                continue;
            for (const QString &t : {g->GraphTitle(), g->LeftTitle(), g->BottomTitle()})
                check(name + " chart title", t);
            bool finiteValues = true;
            for (int p = 1; p <= g->NumPoints(); ++p) {
                check(name + " chart label", g->label(p));
                for (int s = 1; s <= g->NumSets(); ++s)
                    finiteValues = finiteValues && std::isfinite(g->value(s, p));
            }
            if (!finiteValues)
                found.push_back(name.toStdString() + " chart value");
        }
    }
    for (const ReportPage &page : hook.lastPages)
        for (const TextRun &t : page.texts)
            check("printed page", QString::fromLatin1(t.text.c_str()));
    return found;
}

// A box that holds one plain number, and the hostile values it takes; every
// other value must be refused by the row's first action with a line naming
// the box (or one of the lines the window keeps for a value of 0 or below).
struct NumberBox {
    std::function<TextBox *(Form *)> box;
    std::vector<std::string> lines;
    std::set<std::string> accepted;
    // Values given to this box alone after the common ones, as
    // spreadsheet cells pasted into it ("2\t5"); each must be refused.
    std::vector<std::string> pasted = {};
};

struct WindowRow {
    const char *name;  // as registered
    const char *state; // what the row hands over, for the test's name
    std::function<void(SharedState &)> handOver;
    std::function<void(Form *)> prepare; // what a user does before typing
    // Actions pressed first, in order; the first reads the number boxes. A
    // control that does not exist (a window not opened) is passed over.
    std::vector<std::function<Control *(Form *)>> leading;
    std::set<QString> leaving;                 // captions of the buttons that leave the window
    std::function<QString(Form *)> inputError; // the error line as shown ("" when hidden)
    std::vector<NumberBox> numberBoxes;
};

template <class W> W *as(Form *f) {
    return dynamic_cast<W *>(f);
}

Control *patternEntry(int which) {
    Pattern *p = Forms::find<Pattern>("Pattern");
    if (!p)
        return nullptr;
    return which == 0 ? p->Label1 : p->Label2;
}

std::vector<WindowRow> windowTable() {
    const std::set<QString> back = {"Back"};
    std::vector<WindowRow> rows;

    // The start-up menu with its "Read First" text shown; its two other
    // texts are opened by the actions.
    rows.push_back({"vimro",
                    "",
                    {},
                    [](Form *f) { as<vimro>(f)->Label2->click(); },
                    {[](Form *f) { return as<vimro>(f)->Label4; },
                     [](Form *f) { return as<vimro>(f)->Label5; }},
                    back,
                    {},
                    {}});
    rows.push_back({"catalcd", "", {}, {}, {}, back, {}, {}});
    rows.push_back({"tavlaot", "", {}, {}, {}, back, {}, {}});
    // The requirements panel, open field and tunnel: the search from the
    // caption and from its frame; a refused box is named in the message.
    const auto panelBox = [](TextBox *catalcd::*box) {
        return [box](Form *f) -> TextBox * { return as<catalcd>(f)->*box; };
    };
    const auto lastMessage = [](Form *) {
        return lastMessages().isEmpty() ? QString() : lastMessages().back().text;
    };
    const std::vector<std::function<Control *(Form *)>> searches = {
        [](Form *f) { return as<catalcd>(f)->Label21; },
        [](Form *f) { return as<catalcd>(f)->Image1; }};
    const std::set<std::string> positive = {"1e-300", "0.001"};
    const std::set<std::string> percent = {"0", "1e-300", "0.001"};
    rows.push_back(
        {"catalcd",
         "WithTheRequirementsPanel",
         {},
         [](Form *f) { as<catalcd>(f)->Label15->click(); },
         searches,
         back,
         lastMessage,
         {
             {panelBox(&catalcd::Text2), {"Distance Between Sprinklers"}, positive},
             {panelBox(&catalcd::Text3), {"Distance Between Lines"}, positive},
             {panelBox(&catalcd::Text6), {"Precipitation"}, positive},
             {panelBox(&catalcd::Text8), {"Precision"}, percent},
             {panelBox(&catalcd::Text4), {"Lower  Limits"}, {"", "0", "1e-300", "0.001"}},
         }});
    rows.push_back({"catalcd",
                    "WithATunnel",
                    {},
                    [](Form *f) {
                        as<catalcd>(f)->Label15->click();
                        as<catalcd>(f)->Label19->click();
                    },
                    searches,
                    back,
                    lastMessage,
                    {
                        {panelBox(&catalcd::Text1), {"Tunnel width"}, positive},
                        {panelBox(&catalcd::Text2), {"Distance Between Sprinklers"}, positive},
                        {panelBox(&catalcd::Text3), {"Number of Laterals"}, {}},
                        {panelBox(&catalcd::Text8), {"Water in Pattern"}, percent},
                    }});
    rows.push_back({"Mouvies", "", {}, {}, {}, back, {}, {}});
    rows.push_back(
        {"Pattern",
         "",
         {},
         {},
         {[](Form *) { return patternEntry(0); }, [](Form *) { return patternEntry(1); }},
         back,
         {},
         {}});

    // The dripline catalogue at a model: its toolbar and help, the hand-off
    // last (it opens the lateral window above it).
    const std::vector<std::function<Control *(Form *)>> driplineActions = {
        [](Form *f) { return as<Form5cd>(f)->Label44; }, // " Performance Tables "
        [](Form *f) { return as<Form5cd>(f)->Label41; }, // "Help"
        [](Form *f) { return as<Form5cd>(f)->Label42; }, // "Exit Help"
        [](Form *f) { return as<Form5cd>(f)->Label40; }, // "Print or Send to File"
        [](Form *f) { return as<Form5cd>(f)->Label43; }, // "Hydraulic  Analysis"
    };
    rows.push_back({"Form5cd",
                    "AtARegularMetricModel",
                    {},
                    [](Form *f) {
                        as<Form5cd>(f)->Image10->click();
                        as<Form5cd>(f)->Image2->click();
                    },
                    driplineActions,
                    back,
                    {},
                    {}});
    rows.push_back({"Form5cd",
                    "AtACompensatedUsModel",
                    [](SharedState &st) { st.UnitSystem = 1; },
                    [](Form *f) {
                        as<Form5cd>(f)->Image20->click();
                        as<Form5cd>(f)->Image14->click();
                    },
                    driplineActions,
                    back,
                    {},
                    {}});

    // The dripline catalogue at a thin-walled, a Talmiro and a Tavik Vek model.
    rows.push_back({"Form5cd",
                    "AtAZubModel",
                    {},
                    [](Form *f) {
                        as<Form5cd>(f)->Label28->click();
                        as<Form5cd>(f)->Label20->click();
                        as<Form5cd>(f)->SSCommand2->click();
                    },
                    driplineActions,
                    back,
                    {},
                    {}});
    rows.push_back({"Form5cd",
                    "AtATalmiroModel",
                    {},
                    [](Form *f) {
                        as<Form5cd>(f)->Image31->click();
                        as<Form5cd>(f)->Image36->click();
                    },
                    driplineActions,
                    back,
                    {},
                    {}});
    rows.push_back({"Form5cd",
                    "AtATavikVekUsModel",
                    [](SharedState &st) { st.UnitSystem = 1; },
                    [](Form *f) {
                        as<Form5cd>(f)->Image25->click();
                        as<Form5cd>(f)->Label18->click();
                    },
                    driplineActions,
                    back,
                    {},
                    {}});

    // The lateral window with a dripline handed over by its catalogue.
    const auto lateral = [](auto box) {
        return [box](Form *f) -> TextBox * { return as<hadarrcd>(f)->*box; };
    };
    // The note line when it refuses an input: a note on the run it computed
    // ("NOTE : ...", as on a steep profile) is none.
    const auto lateralInputError = [](Form *f) {
        const Label *l = as<hadarrcd>(f)->Label10;
        return l->isVisible() && !l->caption().startsWith(QLatin1String("NOTE :")) ? l->caption()
                                                                                   : QString();
    };
    const std::set<std::string> noValue = {};
    const std::set<std::string> nozzleValues = {"", "0", "1e-300", "0.001"};
    // The profile editor's boxes: an empty box stores no point, and a number
    // past the bar's end is taken as that end.
    const std::set<std::string> profileValues = {"",       "0",     "1e308",      "-1e308",
                                                 "1e-300", "0.001", "99999999999"};
    rows.push_back(
        {"hadarrcd",
         "WithADripline",
         [](SharedState &s) {
             s.DistributionFileName = "zradus";
             s.ReturnTag = "cat";
             writeDriplineHandoff(s);
         },
         {},
         {[](Form *f) { return as<hadarrcd>(f)->Command3D1; },
          [](Form *f) { return as<hadarrcd>(f)->print3d; }},
         back,
         lateralInputError,
         {
             {lateral(&hadarrcd::txte), {"Flow Variation (%)"}, {"0", "1e-300", "0.001"}},
             {lateral(&hadarrcd::txtm),
              {"Dis. Bet. Dr/Sp (m)", "Emitter Spacing Must Exceed 0"},
              noValue},
             {lateral(&hadarrcd::txtp),
              {"Pressure (bar.)", "Head Pressure Must Exceed 0"},
              noValue},
             {lateral(&hadarrcd::txtm1),
              {"Lateral Length (m)", "Lateral Length Must Exceed 0"},
              noValue},
             {lateral(&hadarrcd::orec), {"Distance (m)"}, profileValues},
             {lateral(&hadarrcd::ship), {"Elevation (m)"}, profileValues},
         }});

    // The lateral window's flushing panels over a computed dripline.
    const std::set<std::string> spanValues = {"", "0", "1e-300", "0.001"};
    // A velocity box takes what the runs take: 0 and below 1 cm/s (0.03
    // ft/s) are refused by the box itself.
    const std::set<std::string> velocityValues = {""};
    rows.push_back({"hadarrcd",
                    "FlushingADripline",
                    [](SharedState &s) {
                        s.DistributionFileName = "zradus";
                        s.ReturnTag = "cat";
                        writeDriplineHandoff(s);
                    },
                    [](Form *f) {
                        as<hadarrcd>(f)->Command3D1->click();
                        as<hadarrcd>(f)->SSCommand6->click();
                    },
                    {[](Form *f) { return as<hadarrcd>(f)->Command2; },    // "u/d"
                     [](Form *f) { return as<hadarrcd>(f)->Command1; },    // "r/c"
                     [](Form *f) { return as<hadarrcd>(f)->Option23; },    // layout 1
                     [](Form *f) { return as<hadarrcd>(f)->Option24; },    // layout 2
                     [](Form *f) { return as<hadarrcd>(f)->Option25; },    // "1+2"
                     [](Form *f) { return as<hadarrcd>(f)->SSCommand7; }}, // "Return"
                    back,
                    [](Form *f) { return as<hadarrcd>(f)->flushNote->caption(); },
                    {
                        {lateral(&hadarrcd::Text1), {"Lateral Distance (m)"}, spanValues},
                        {lateral(&hadarrcd::Text2), {"No. Of Lateral"}, spanValues},
                        {lateral(&hadarrcd::Text3), {"Poor velocity (cm/s)"}, velocityValues},
                        {lateral(&hadarrcd::Text4), {"Good velocity (cm/s)"}, velocityValues},
                        {lateral(&hadarrcd::Text5), {"Excellent velocity (cm/s)"}, velocityValues},
                    }});
    // The same in US units, where the one "Calculate" runs the block from
    // the velocity boxes in ft/s and the manifold boxes in metres.
    rows.push_back({"hadarrcd",
                    "FlushingADriplineInUs",
                    [](SharedState &s) {
                        s.DistributionFileName = "zradus";
                        s.ReturnTag = "cat";
                        s.UnitSystem = 1;
                        writeDriplineHandoff(s);
                    },
                    [](Form *f) {
                        as<hadarrcd>(f)->Command3D1->click();
                        as<hadarrcd>(f)->SSCommand6->click();
                    },
                    {[](Form *f) { return as<hadarrcd>(f)->Command2; },    // "u/d"
                     [](Form *f) { return as<hadarrcd>(f)->SSCommand8; },  // "Calculate"
                     [](Form *f) { return as<hadarrcd>(f)->SSCommand7; }}, // "Return"
                    back,
                    [](Form *f) { return as<hadarrcd>(f)->flushNote->caption(); },
                    {
                        {lateral(&hadarrcd::Text1), {"Lateral Distance (y)"}, spanValues},
                        {lateral(&hadarrcd::Text2), {"No. Of Lateral"}, spanValues},
                        {lateral(&hadarrcd::Text3), {"Poor velocity (ft/s)"}, velocityValues},
                        {lateral(&hadarrcd::Text4), {"Good velocity (ft/s)"}, velocityValues},
                        {lateral(&hadarrcd::Text5), {"Excellent velocity (ft/s)"}, velocityValues},
                    }});

    // The lateral window from the group window: an agricultural sprinkler
    // lateral in US units, with its nozzle box and the first outlet. Its pipe
    // box was clicked and takes a typed inside diameter, which "Calculate"
    // reads.
    const std::vector<std::string> twoCells = {"2\t5", "1\r\n2"};
    rows.push_back(
        {"hadarrcd",
         "WithAUsSprinkler",
         [](SharedState &s) {
             s.ReturnTag = "cat";
             s.UnitSystem = 2;
             s.SelectedModel = "";
             s.SelectedNozzle = "";
             s.LateralLengthText = "600";
             s.ProductCode = 33;
         },
         [](Form *f) {
             as<hadarrcd>(f)->txtd->click();
             as<hadarrcd>(f)->txtd->setText("25");
         },
         {[](Form *f) { return as<hadarrcd>(f)->Command3D1; },
          [](Form *f) { return as<hadarrcd>(f)->SSCommand3; }, // "Location 1st Outlet"
          [](Form *f) { return as<hadarrcd>(f)->sscommand5; }, // "Return"
          [](Form *f) { return as<hadarrcd>(f)->print3d; }},
         back,
         lateralInputError,
         {
             {lateral(&hadarrcd::txte), {"Flow Variation (%)"}, {"0", "1e-300", "0.001"}},
             {lateral(&hadarrcd::txtm),
              {"Dis. Bet. Sp. (ft.)", "Emitter Spacing Must Exceed 0"},
              noValue},
             {lateral(&hadarrcd::txtp), {"Pressure (psi)", "Head Pressure Must Exceed 0"}, noValue},
             {lateral(&hadarrcd::txtm1),
              {"Lateral Length (ft.)", "Lateral Length Must Exceed 0"},
              noValue},
             {lateral(&hadarrcd::orec), {"Distance (ft)"}, profileValues},
             {lateral(&hadarrcd::ship), {"Elevation (ft)"}, profileValues},
             {lateral(&hadarrcd::Text11), {"Noz. Size", "Discharge"}, nozzleValues},
             {lateral(&hadarrcd::Text12), {"Second Nozzle (mm)"}, nozzleValues},
             {lateral(&hadarrcd::txtd),
              {"Pipe I.D (mm.)", "Pipe Inside Diameter Must Exceed 0"},
              noValue,
              twoCells},
         }});

    // The distribution test window with a maker's test, one spacing row
    // typed and computed, and the tree panel open with a 4 m planting.
    const auto test = [](auto box) {
        return [box](Form *f) -> TextBox * { return as<pizraducd>(f)->*box; };
    };
    const std::set<std::string> zeroOrEmpty = {"", "0"};
    const std::set<std::string> smallOrNone = {"", "0", "1e-300", "0.001"};
    rows.push_back({"pizraducd",
                    "WithAMakersTest",
                    [](SharedState &s) {
                        s.SelectedModel = "178";
                        s.DistributionFileName = "zradus";
                        s.DistributionRecordNo = "2";
                        s.SelectedDischargeText = "1.419";
                    },
                    [](Form *f) {
                        auto *w = as<pizraducd>(f);
                        w->Grid1->setTextMatrix(1, 2, "12");
                        w->Grid1->setTextMatrix(1, 3, "18");
                        w->Grid1->setSelection(1, 2, 1, 2);
                        w->SSCommand4->click(); // "Add Tree Spacing"
                        w->Text8->setText("4");
                        // A row computed before the typing: the pattern view and the
                        // printed pages draw it with the tree boxes as they are then.
                        w->Command3D6->click();
                        // The table's editor then types into the first spacing cell,
                        // clicked as a user clicks it.
                        w->Grid1->clickCell(1, 2);
                    },
                    {[](Form *f) { return as<pizraducd>(f)->Command3D6; },
                     // The chart's buttons run the table again.
                     [](Form *f) { return as<pizraducd>(f)->Command3D4; },
                     [](Form *f) { return as<pizraducd>(f)->Command3D8; },
                     [](Form *f) { return as<pizraducd>(f)->Command3D7; },
                     [](Form *f) { return as<pizraducd>(f)->Command3D5; },
                     [](Form *f) { return as<pizraducd>(f)->SSCommand9; }, // the pattern view
                     [](Form *) { return patternEntry(0); }, [](Form *) { return patternEntry(1); },
                     [](Form *f) { return as<pizraducd>(f)->SSCommand1; }, // print panel
                     [](Form *f) { return as<pizraducd>(f)->SSCommand2; }, // with pattern pages
                     [](Form *f) { return as<pizraducd>(f)->Print3d; }},
                    back,
                    [](Form *f) {
                        const Label *l = as<pizraducd>(f)->InputError;
                        return l->isVisible() ? l->caption() : QString();
                    },
                    {
                        // Every distance is a multiple of the can spacing: none is taken.
                        {test(&pizraducd::yy), {"Cans Spacings m"}, {}},
                        {test(&pizraducd::spic), {"Discharge (m3/h)"}, smallOrNone},
                        {test(&pizraducd::scl), {"SC Share (%)"}, smallOrNone},
                        // A refused spacing fills nothing; the run names it whatever
                        // the diameter.
                        {test(&pizraducd::Text8), {"Tree Spacing (Trees)"}, zeroOrEmpty},
                        {test(&pizraducd::Text9), {"Tree Spacing (Rows)"}, zeroOrEmpty},
                        {test(&pizraducd::Text10), {"Offset from Sp. (Trees)"}, smallOrNone},
                        {test(&pizraducd::Text11), {"Offset from Sp. (Rows)"}, smallOrNone},
                        {test(&pizraducd::Text12), {"Tree Diameter"}, smallOrNone},
                        // The spacing table's editor types into the first spacing cell;
                        // the run names the row when its spacing reads 0. An editor
                        // left empty writes nothing: the row keeps its spacing.
                        {test(&pizraducd::Text1),
                         {"Row 1 Bet. Sprin.", "Row 1: The sprinkler spacing must be above 0."},
                         {"", "1e-300", "0.001"}},
                    }});
    // The distribution test window entering an own test: the boxes of the
    // test's header, its notes and a catch; "Save" reads the boxes first.
    rows.push_back({"pizraducd",
                    "EnteringAnOwnTest",
                    [](SharedState &s) { s.SelectedModel = ""; },
                    [](Form *f) {
                        auto *w = as<pizraducd>(f);
                        w->mamt->setText("OWN");
                        w->piot->setText("3.5");
                        w->lahz->setText("2.5");
                        w->spic->setText("1.2");
                        w->Grid2->clickCell(2, 0);
                        w->Text3->setText("10");
                    },
                    {[](Form *f) { return as<pizraducd>(f)->SSCommand11; },
                     [](Form *f) { return as<pizraducd>(f)->Command3D9; }},
                    back,
                    [](Form *f) {
                        const Label *l = as<pizraducd>(f)->InputError;
                        return l->isVisible() ? l->caption() : QString();
                    },
                    {{test(&pizraducd::yy), {"Cans Spacings m"}, {}},
                     // Saved as typed, or with fewer decimals: a pressure of
                     // "0.001" bar as "0.00".
                     {test(&pizraducd::lahz), {"Pressure (bar)"}, {"", "0", "0.001"}},
                     {test(&pizraducd::spic), {"Discharge (m3/h)"}, {"", "0", "0.001"}}}});
    // The greenhouse window with a test of ten catches in hand and a tunnel
    // of three laterals: a plan box that does not hold one number is named on
    // the line under the plan, where a line on why a zone has no result is
    // none; the plan and the calibration must stay finite.
    const auto greenhouse = [](TextBox *camam::*box) {
        return [box](Form *f) -> TextBox * { return as<camam>(f)->*box; };
    };
    const std::pair<TextBox * camam::*, const char *> planBoxes[] = {
        {&camam::Text1, "Total width"},
        {&camam::Text9, "First Lateral, From Wall"},
        {&camam::Text6, "First Lateral, Offset"},
        {&camam::Text11, "First Lateral, Spacing"},
        {&camam::Text10, "Second Lateral, Distance to First"},
        {&camam::Text7, "Second Lateral, Offset"},
        {&camam::Text12, "Second Lateral, Spacing"},
        {&camam::Text4, "Third Lateral, Distance to Second"},
        {&camam::Text8, "Third Lateral, Offset"},
        {&camam::Text5, "Third Lateral, Spacing"},
        {&camam::Text2, "End Lateral, Distance to Third"},
        {&camam::Text3, "End Lateral, Offset"},
        {&camam::Text19, "End Lateral, Spacing"},
        {&camam::Text18, "Zones From Top"},
        {&camam::Text22, "Zones Height"},
        {&camam::Text21, "Catch window"},
    };
    std::vector<NumberBox> planNumberBoxes;
    QStringList planNames;
    for (const auto &[box, name] : planBoxes) {
        planNumberBoxes.push_back({greenhouse(box), {name}, {"", "0", "1e-300", "0.001"}});
        planNames << QString::fromLatin1(name);
    }
    const auto planRefusal = [planNames](Form *f) {
        const Label *l = as<camam>(f)->ZoneMessage;
        for (const QString &name : planNames)
            if (l->isVisible() && l->caption().startsWith(name))
                return l->caption();
        return QString();
    };
    rows.push_back({"camam",
                    "WithATunnel",
                    [](SharedState &s) {
                        radial::RadialTestRecord r;
                        for (int k = 0; k < 10; ++k)
                            r.setCatch(k, "10");
                        s.DistributionRecord = r.bytes();
                        s.SelectedModel = "T1";
                        s.SelectedDischargeText = "1";
                        s.CanSpacingTimes10 = 10;
                        s.ChosenSprinklerSpacing = 6;
                        s.ChosenLineSpacing = 12;
                        s.RequirementsTable(20, 1) = 3;
                        s.RequirementsTable(17, 1) = 8;
                        s.RequirementsTable(16, 1) = 1;
                        s.RequirementsTable(18, 1) = 0.5;
                    },
                    {},
                    {[](Form *f) { return as<camam>(f)->Label1[0]; }, // a zone: analysis
                     [](Form *f) { return as<camam>(f)->Label1[2]; },
                     [](Form *f) { return as<camam>(f)->image(2, 1); }, // a sprinkler icon
                     [](Form *f) { return as<camam>(f)->SSCommand7; },  // the pattern panel
                     [](Form *f) { return as<camam>(f)->Label40; },     // "Number"
                     [](Form *f) { return as<camam>(f)->Label41; },     // "Color"
                     [](Form *f) { return as<camam>(f)->Label42; },     // the printed report
                     [](Form *f) { return as<camam>(f)->Label43; },
                     [](Form *f) { return as<camam>(f)->Label44; }, // "Help"
                     [](Form *f) { return as<camam>(f)->Label45; },
                     [](Form *f) { return as<camam>(f)->SSCommand2; }}, // "Esc"
                    back,
                    planRefusal,
                    planNumberBoxes});
    // The micro-sprinkler catalogue: it has no box a user types into; its
    // tables in US units, a row chosen, and its buttons pressed.
    rows.push_back({"Form3cd",
                    "WithAUsTable",
                    [](SharedState &s) { s.UnitSystem = 1; },
                    [](Form *f) {
                        auto *w = as<Form3cd>(f);
                        w->image(39)->click(); // 4735
                        w->Grid1->clickCell(33, 0);
                    },
                    {[](Form *f) { return as<Form3cd>(f)->Label22; },
                     [](Form *f) { return as<Form3cd>(f)->Label18; },
                     [](Form *f) { return as<Form3cd>(f)->Label21; },
                     [](Form *f) { return as<Form3cd>(f)->Label16; }},
                    back,
                    {},
                    {}});
    rows.push_back({"Form3cd",
                    "With3970",
                    [](SharedState &s) { s.UnitSystem = 1; },
                    [](Form *f) { as<Form3cd>(f)->image(21)->click(); },
                    {[](Form *f) { return as<Form3cd>(f)->Label19; },
                     [](Form *f) { return as<Form3cd>(f)->image(40); }},
                    back,
                    {},
                    {}});
    // The agricultural catalogue: no box a user types into; a model's tables
    // in US units, rows chosen in both tables (the header row and a row past
    // the end included), and its buttons pressed.
    rows.push_back({"form2cd",
                    "WithAUsModel",
                    [](SharedState &s) { s.UnitSystem = 1; },
                    [](Form *f) {
                        auto *w = as<form2cd>(f);
                        w->SSCommand4->click();
                        w->image(23)->click(); // 6835
                        for (int r : {0, 1, 31, 40, 60}) {
                            w->Grid1->clickCell(r, 0);
                            w->Grid2->clickCell(r, 0);
                        }
                    },
                    {[](Form *f) { return as<form2cd>(f)->Label27; },
                     [](Form *f) { return as<form2cd>(f)->Label28; },
                     [](Form *f) { return as<form2cd>(f)->Label30; },
                     [](Form *f) { return as<form2cd>(f)->Label5; }},
                    back,
                    {},
                    {}});
    // The main/submain window with one line typed; the hidden editor then
    // types into that line's section length.
    for (double unit : {0.0, 1.0}) {
        const bool us = unit > 0;
        rows.push_back({"haydrcd",
                        us ? "WithAUsLine" : "WithALine",
                        [unit](SharedState &s) {
                            s.UnitSystem = unit;
                            s.SelectedPipeC = "140";
                        },
                        [](Form *f) {
                            auto *w = as<haydrcd>(f);
                            const char *line[] = {"50", "140", "100", "0", "10", "3"};
                            for (int c = 2; c <= 7; ++c)
                                w->Grid1->setTextMatrix(1, c, line[c - 2]);
                            w->Grid1->clickCell(1, 4);
                        },
                        {[](Form *f) { return as<haydrcd>(f)->Command3D8; }},
                        back,
                        [](Form *) {
                            return lastMessages().isEmpty() ? QString()
                                                            : lastMessages().back().text;
                        },
                        {{[](Form *f) { return as<haydrcd>(f)->Txt1; },
                          {us ? "Line 1, Section Length  (ft.)" : "Line 1, Section Length  (m.)"},
                          {"", "1e-300", "0.001"}}}});
    }
    // The main/submain window at a limited telescope: an ideal run of a
    // pipeline typed in line 1, then "Limited Telescope", whose count box
    // the run reads.
    rows.push_back(
        {"haydrcd",
         "AtALimitedTelescope",
         {},
         [](Form *f) {
             auto *w = as<haydrcd>(f);
             w->Command3D5->click(); // "Ideal Telescope"
             handOverClass4();
             const char *line[] = {"145", "20", "0", "1", "10"};
             for (int c = 3; c <= 7; ++c)
                 w->Grid1->setTextMatrix(1, c, line[c - 3]);
             w->Grid1->clickCell(1, 8);
             w->Txt1->setText("2");
             w->Command3D8->click();
             w->Command3D6->click(); // "Limited Telescope"
         },
         {[](Form *f) { return as<haydrcd>(f)->Command3D8; }},
         back,
         [](Form *) { return lastMessages().isEmpty() ? QString() : lastMessages().back().text; },
         {{[](Form *f) { return as<haydrcd>(f)->Txt2; }, {"No. Of Limited I.D.' s"}, {}}}});
    // A mini-sprinkler family in US units, every row of both tables chosen.
    rows.push_back({"form2cd",
                    "WithAUsFamily",
                    [](SharedState &s) { s.UnitSystem = 1; },
                    [](Form *f) {
                        auto *w = as<form2cd>(f);
                        w->SSCommand3->click();
                        w->Image20_Click(); // SBelkor
                        for (int r : {0, 1, 2, 25, 26, 40}) {
                            w->Grid1->clickCell(r, 0);
                            w->Grid2->clickCell(r, 0);
                        }
                    },
                    {[](Form *f) { return as<form2cd>(f)->Label27; },
                     [](Form *f) { return as<form2cd>(f)->Label30; }},
                    back,
                    {},
                    {}});
    // The lawn catalogue: no box a user types into; a US model's table with
    // rows chosen (the header row and rows past the end included), and its
    // buttons pressed.
    rows.push_back({"Form4cd",
                    "WithAUsModel",
                    [](SharedState &s) { s.UnitSystem = 1; },
                    [](Form *f) {
                        auto *w = as<Form4cd>(f);
                        w->Image11_Click(); // 659
                        for (int r : {0, 1, 18, 19, 40})
                            w->Grid1->clickCell(r, 0);
                    },
                    {[](Form *f) { return as<Form4cd>(f)->Label17; },
                     [](Form *f) { return as<Form4cd>(f)->Label15; },
                     [](Form *f) { return as<Form4cd>(f)->Label18; },
                     [](Form *f) { return as<Form4cd>(f)->Label13; }},
                    back,
                    {},
                    {}});
    // The lateral-length tables for a dripline with an emitter law, and for a
    // fixed-flow product (only the spacing row); "Print Table" reads the boxes.
    const auto tablesProduct = [](double code) {
        return [code](SharedState &s) {
            s.ProductCode = code;
            s.EmitterK = 0.632;
            s.EmitterX = 0.5;
            s.LateralInnerDiameter = 14;
            s.SpacingLengthCorrection = 0.07;
            s.SelectedPipeID = "14";
            s.SelectedModel = "16/2";
        };
    };
    const auto tables = [](auto box) {
        return [box](Form *f) -> TextBox * { return as<printtab>(f)->*box; };
    };
    const auto tablesMessage = [](Form *) {
        return lastMessages().empty() ? QString() : lastMessages().back().text;
    };
    const std::set<std::string> smallOk = {"", "0", "1e-300", "0.001"};
    const std::set<std::string> aboveZeroOk = {"1e-300", "0.001"};
    rows.push_back(
        {"printtab",
         "WithAnEmitterLaw",
         tablesProduct(1),
         {},
         {[](Form *f) { return as<printtab>(f)->Label7; }},
         back,
         tablesMessage,
         {
             {tables(&printtab::Text1), {"Slope From"}, smallOk},
             {tables(&printtab::Text2), {"Slope Step", "Slope:", "61 rows"}, {"0.001"}},
             {tables(&printtab::Text4), {"Flow Variation From", "Flow Variation:"}, aboveZeroOk},
             {tables(&printtab::Text5),
              {"Flow Variation Step", "Flow Variation:", "61 rows"},
              {"0.001"}},
             {tables(&printtab::Text7), {"Head Pressure From", "Head Pressure:"}, {}},
             {tables(&printtab::Text8),
              {"Head Pressure Step", "Head Pressure:", "10 heads"},
              {"0.001"}},
             {tables(&printtab::Text12), {"Spacing From", "Spacing:"}, {}},
             {tables(&printtab::Text13),
              {"Spacing Step", "Spacing:"},
              {"", "0", "1e-300", "0.001"}},
         }});
    rows.push_back({"printtab",
                    "WithAFixedFlow",
                    tablesProduct(0),
                    {},
                    {[](Form *f) { return as<printtab>(f)->Label7; }},
                    back,
                    tablesMessage,
                    {
                        {tables(&printtab::Text12), {"Spacing From", "Spacing:"}, {}},
                        {tables(&printtab::Text13), {"Spacing Step", "Spacing:"}, {}},
                        // A To above 12 Steps turns into 12 Steps before it is read;
                        // two pasted cells are no To.
                        {tables(&printtab::Text14),
                         {"Spacing To", "Spacing:"},
                         {"", "0", "1e-300", "0.001", "1e308", "99999999999"},
                         twoCells},
                    }});
    return rows;
}

class HostileInputTest : public ShellTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        setUserDataDir(path("user"));
    }
    void TearDown() override {
        closeAll();
        ShellTest::TearDown();
        setUserDataDir("");
    }

    static void closeAll() {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Form *open(const WindowRow &row) {
        closeAll();
        resetSharedState();
        clearMessages();
        hook.lastPages.clear();
        if (row.handOver)
            row.handOver(shared());
        EXPECT_TRUE(Forms::show(row.name)) << row.name;
        Form *f = Forms::get(row.name);
        if (f && row.prepare)
            row.prepare(f);
        return f;
    }

    // The boxes a user can type into now: shown and not locked.
    static std::vector<TextBox *> typingBoxes(Form *f) {
        std::vector<TextBox *> out;
        for (TextBox *b : f->findChildren<TextBox *>())
            if (b->isVisible() && b->isEnabled() && !b->locked())
                out.push_back(b);
        return out;
    }

    // False (after a failure) when a window shows a value that is no finite
    // number; the round then stops, as everything after would repeat it.
    bool expectFinite(const std::string &context) {
        const std::vector<std::string> found = nonFiniteShown(hook);
        for (const std::string &t : found)
            ADD_FAILURE() << context << " shows " << t;
        return found.empty();
    }

    // Presses one action under the watchdog and looks at what the windows show.
    bool press(Control *c, const std::string &context) {
        const std::string what =
            context + ", then " + c->metaObject()->className() + " \"" +
            (qobject_cast<CommandButton *>(c) ? qobject_cast<CommandButton *>(c)->caption()
             : qobject_cast<Label *>(c)       ? qobject_cast<Label *>(c)->caption()
                                              : QString())
                .toStdString() +
            "\"";
        dog.arm(what);
        c->click();
        QCoreApplication::sendPostedEvents();
        dog.disarm();
        return expectFinite(what);
    }

    // The row's leading actions, then every other shown button of the window
    // once, in the order they were placed, until none is left.
    void pressAll(const WindowRow &row, QPointer<Form> f, const std::string &context,
                  const NumberBox *checked, const std::string &value) {
        std::set<Control *> pressed;
        for (std::size_t k = 0; k < row.leading.size() && f; ++k) {
            Control *c = row.leading[k](f);
            if (!c || !c->isVisible())
                continue;
            pressed.insert(c);
            if (!press(c, context))
                return;
            if (k == 0 && checked && f)
                expectInputError(row, f, *checked, value, context);
        }
        for (;;) {
            if (!f)
                return;
            CommandButton *next = nullptr;
            for (CommandButton *b : f->findChildren<CommandButton *>()) {
                if (pressed.count(b) || !b->isVisible() || !b->isEnabled() ||
                    row.leaving.count(b->caption()))
                    continue;
                next = b;
                break;
            }
            if (!next)
                return;
            pressed.insert(next);
            if (!press(next, context))
                return;
        }
    }

    void expectInputError(const WindowRow &row, Form *f, const NumberBox &box,
                          const std::string &value, const std::string &context) {
        const QString line = row.inputError(f);
        if (box.accepted.count(asTyped(value))) {
            EXPECT_TRUE(line.isEmpty())
                << context << ": refused with \"" << line.toStdString() << "\"";
            return;
        }
        bool named = false;
        for (const std::string &l : box.lines)
            named = named || line.contains(QString::fromStdString(l));
        EXPECT_TRUE(named) << context << ": the input error line reads \"" << line.toStdString()
                           << "\"";
        // The refusal shows the digits as typed: quoted, or listed by a save
        // that cannot store them.
        if (value == kArabicDigits)
            EXPECT_TRUE(line.contains(QString::fromUtf8("\u0661")) &&
                        line.contains(QString::fromUtf8("\u0662")))
                << context << ": the refusal does not show what was typed: \"" << line.toStdString()
                << "\"";
    }

    QTemporaryDir out;
    PrintDialogHook hook;
    Watchdog dog{std::chrono::seconds(60)};
};

} // namespace

TEST_P(HostileInputTest, EveryBoxTakesHostileTextWithoutHangOrInfinity) {
    ScopedPrintDialogHook scoped(hook);
    hook.answer = PrintDialogHook::Answer::Accept;
    const WindowRow row = windowTable().at(GetParam());
    ASSERT_TRUE(Forms::isRegistered(row.name)) << row.name;
    // The boxes of the prepared window, by their place among its boxes.
    Form *first = open(row);
    ASSERT_NE(first, nullptr);
    const std::size_t boxes = typingBoxes(first).size();
    if (boxes == 0)
        pressAll(row, first, std::string(row.name) + " as opened", nullptr, "");
    for (std::size_t k = 0; k < boxes; ++k) {
        std::vector<std::string> values = hostileValues();
        for (std::size_t v = 0; v < values.size(); ++v) {
            const std::string value = values[v];
            Form *f = open(row);
            ASSERT_NE(f, nullptr);
            const std::vector<TextBox *> now = typingBoxes(f);
            ASSERT_EQ(now.size(), boxes);
            TextBox *box = now[k];
            const NumberBox *checked = nullptr;
            for (const NumberBox &n : row.numberBoxes)
                if (n.box(f) == box)
                    checked = &n;
            if (checked && v == 0)
                values.insert(values.end(), checked->pasted.begin(), checked->pasted.end());
            const std::string context =
                std::string(row.name) + " box " +
                (checked ? checked->lines.front() : "#" + std::to_string(k)) + " = " + shown(value);
            dog.arm(context);
            box->setText(QString::fromUtf8(value));
            dog.disarm();
            if (expectFinite(context))
                pressAll(row, f, context, checked, value);
        }
    }
    // Every number box of the row was among the boxes typed into.
    Form *f = open(row);
    const std::vector<TextBox *> now = typingBoxes(f);
    for (const NumberBox &n : row.numberBoxes)
        EXPECT_NE(std::find(now.begin(), now.end(), n.box(f)), now.end())
            << n.lines.front() << " is not shown";
}

INSTANTIATE_TEST_SUITE_P(Windows, HostileInputTest,
                         ::testing::Range<std::size_t>(0, windowTable().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             const WindowRow row = windowTable().at(info.param);
                             return std::string(row.name) + row.state;
                         });

TEST(HostileInputTable, EveryWindowOfTheProgramHasItsRow) {
    std::set<QString> covered;
    for (const WindowRow &row : windowTable())
        covered.insert(QString::fromLatin1(row.name).toLower());
    for (const QString &name : Forms::registeredNames())
        EXPECT_TRUE(covered.count(name.toLower())) << name.toStdString() << " has no row";
}
