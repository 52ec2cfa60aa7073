// The long computations as a user meets them: in a process whose windows
// have been shown and painted (offscreen), beside the same computations on a
// thread that has never painted. Painting leaves the upper halves of the
// vector registers in use, and where the processor charges for mixing vector
// encodings every call into the maths library then costs more, on the
// window's thread and on every thread it starts. Each pair should time alike.
//
// "windowed" runs on the window's thread right after every window has
// painted itself again (the block run pressed through the lateral window,
// whose run computes on a thread of its own); "plain" runs the same inputs on
// a thread started before the first window. The counter upper_in_use says
// whether the registers' upper halves were in use just before the run (1 or
// 0; -1 where the processor cannot tell), so a windowed run shows that it
// started from the state painting leaves. Time is each run's own wall time,
// taken on the thread that starts it (CPU, the main thread's, says nothing
// here). The pairs run in the order listed: keep random interleaving off.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <chrono>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "bench_inputs.h"
#include "catalogue/Form5cd.h"
#include "common/datafiles.h"
#include "distribution/simulation.h"
#include "greenhouse/zone_analysis.h"
#include "lateral/flushing_block.h"
#include "lateral/hadarrcd.h"
#include "lateral/lateral_solver.h"
#include "pipes/tavlaot.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "search/search_run.h"
#include "tables/length_table.h"
#include "user_click.h"

namespace {

// ---- the two states

// 1 where the upper halves of the vector registers are in use on this thread,
// 0 where they are not, -1 where the processor cannot say.
double upperHalvesInUse() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE))
        return -1;
    // The registers' in-use bits, where the processor reports them.
    if (!__get_cpuid_count(0xd, 1, &a, &b, &c, &d) || !(a & (1u << 2)))
        return -1;
    unsigned lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & (1u << 2)) ? 1 : 0;
#else
    return -1;
#endif
}

// A thread started before the first window, that never paints: it runs one
// job at a time for the caller, which waits.
class PlainThread {
public:
    PlainThread() : thread_([this] { serve(); }) {}
    ~PlainThread() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    PlainThread(const PlainThread &) = delete;
    PlainThread &operator=(const PlainThread &) = delete;

    void run(const std::function<void()> &job) {
        std::unique_lock lock(mutex_);
        job_ = &job;
        wake_.notify_all();
        wake_.wait(lock, [this] { return job_ == nullptr; });
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return done_ || job_ != nullptr; });
            if (done_)
                return;
            (*job_)();
            job_ = nullptr;
            wake_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    const std::function<void()> *job_ = nullptr;
    bool done_ = false;
    std::thread thread_;
};

PlainThread *plainThread = nullptr;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Runs `compute` on the plain thread and waits for it; the time and
// `upper_in_use` are taken there.
void runPlain(benchmark::State &state, const std::function<void()> &compute) {
    double inUse = 0;
    for (auto _ : state) {
        double seconds = 0;
        plainThread->run([&] {
            inUse = upperHalvesInUse();
            const Clock::time_point t0 = Clock::now();
            compute();
            seconds = secondsSince(t0);
        });
        state.SetIterationTime(seconds);
    }
    state.counters["upper_in_use"] = inUse;
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Every window shown paints itself again, now, then the control a user
// presses (a press paints it last).
void paintWindows(QWidget *pressed) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
    pressed->repaint();
}

hadarrcd *lateralWindow();

// Runs `compute` on the window's thread, each time right after the windows
// have painted and "Calculate" of the lateral window has been pressed.
void runWindowed(benchmark::State &state, const std::function<void()> &compute) {
    hadarrcd *h = lateralWindow();
    if (!h)
        return state.SkipWithError("the lateral window could not be reached");
    double inUse = 0;
    for (auto _ : state) {
        paintWindows(h->Command3D1);
        inUse = upperHalvesInUse();
        const Clock::time_point t0 = Clock::now();
        compute();
        state.SetIterationTime(secondsSince(t0));
    }
    state.counters["upper_in_use"] = inUse;
}

// ---- the lateral window, reached as a user reaches it

void press(QWidget *w) {
    userClick(w, w->rect().center());
    settle();
}

// The catalogue's Vek 20/2 handed from the dripline catalogue to the lateral
// window, opened once and kept open.
hadarrcd *lateralWindow() {
    static hadarrcd *const h = [] {
        Forms::show("catalcd");
        settle();
        press(Forms::find<catalcd>("catalcd")->Picture1); // "Driplines"
        auto *d = Forms::find<Form5cd>("Form5cd");
        for (const char *name : {"Label23", "Image7"}) // the Vek family, 20/2
            press(d->findChild<Control *>(name));
        press(d->Label44); // " Performance Tables "
        press(d->Label43); // "Hydraulic  Analysis"
        return Forms::find<hadarrcd>("hadarrcd");
    }();
    return h;
}

// The Vek 20/2 at 30 cm and 1 bar, `length` m long, its far end `fall` m
// below the inlet (flat for ""), computed in the window.
hadarrcd *vek20Computed(const char *length, const char *fall, const char *variation) {
    hadarrcd *h = lateralWindow();
    if (!h)
        return nullptr;
    h->Rturen_Click(); // no ground point of another run stays
    h->txtm->setText(".3");
    h->txtp->setText("1");
    h->txte->setText(variation);
    h->txtm1->setText(length);
    if (*fall) {
        h->orec->setText(length); // the profile point at the lateral's end
        h->ship->setText(fall);
    }
    press(h->Command3D1); // "Calculate"
    return h->lastRun().runDone ? h : nullptr;
}

// ---- the block of the flushing panel

// The Vek 20/2 over 60 m with its far end 2 m down, flushed at the Good
// velocity on both sides of one drainage (layout 2), 330 laterals 30 m
// apart on a class 10 32 mm distributer (26.2 mm bore): the run stops as too
// large for one run after its 55 million units of work.
hadarrcd *issueBlockPanel() {
    static hadarrcd *const h = []() -> hadarrcd * {
        hadarrcd *w = vek20Computed("60", "-2", "10");
        if (!w)
            return nullptr;
        press(w->SSCommand6); // "Flushing Velocity"
        press(w->Text6);      // the distributer box opens the pipe data base
        auto *pipes = Forms::find<tavlaot>("tavlaot");
        if (!pipes)
            return nullptr;
        pipes->Grid1->clickCell(5, 4); // PE class 10, 32 mm
        settle();
        if (shared().DistributerInnerDiameter.num() != 26.2)
            return nullptr;
        w->Text1->setText("30");
        w->Text2->setText("330");
        return w;
    }();
    return h;
}

std::optional<FlushBlockStats> plainBlockStats;

void blockCounters(benchmark::State &state, const FlushBlockStats &s) {
    state.counters["steps"] = double(s.steps);
    state.counters["restarts"] = double(s.restarts);
    state.counters["raises"] = double(s.raises);
}

bool sameWork(const FlushBlockStats &a, const FlushBlockStats &b) {
    return a.steps == b.steps && a.restarts == b.restarts && a.raises == b.raises &&
           a.marches == b.marches;
}

void BM_IssueBlock_Plain(benchmark::State &state) {
    hadarrcd *h = issueBlockPanel();
    const auto in = h ? h->blockOfBoxes(FlushLayout::TwoSides) : std::nullopt;
    if (!in)
        return state.SkipWithError("the block's panel could not be reached");
    FlushBlockResult r;
    runPlain(state, [&] {
        FlushGrid grid;
        r = flushBlockRun(*in, FlushLayout::TwoSides, grid, false);
    });
    plainBlockStats = r.stats;
    blockCounters(state, r.stats);
}

// Pressed as a user presses it: the run computes on the window's worker
// thread while the window paints its gauge.
void BM_IssueBlock_Windowed(benchmark::State &state) {
    hadarrcd *h = issueBlockPanel();
    if (!h)
        return state.SkipWithError("the block's panel could not be reached");
    double inUse = 0;
    for (auto _ : state) {
        clearMessages();
        paintWindows(h->Option24);
        inUse = upperHalvesInUse();
        const Clock::time_point t0 = Clock::now();
        press(h->Option24);
        state.SetIterationTime(secondsSince(t0));
    }
    state.counters["upper_in_use"] = inUse;
    blockCounters(state, h->lastBlockStats());
    if (plainBlockStats && !sameWork(*plainBlockStats, h->lastBlockStats()))
        state.SkipWithError("the press did other work than the plain run");
}

// ---- "Calculate" on a long lateral

// The lateral benchmarks' long dripline: a low-flow dripline (k 0.45, x 0.04)
// 0.2 m apart, 3,590 m on a 45 mm pipe, marched to 13,179 emitters nine
// times over by the end-head iteration.
struct LongLateral {
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    LateralBoxes boxes = longDripline(*state);
};

int plainLateralEmitters = -1;

void BM_LongLateral_Plain(benchmark::State &state) {
    LongLateral l;
    LateralResult r;
    runPlain(state, [&] { r = runLateral(*l.state, l.boxes); });
    plainLateralEmitters = r.emitterCount;
    state.counters["emitters"] = r.emitterCount;
}

void BM_LongLateral_Windowed(benchmark::State &state) {
    LongLateral l;
    LateralResult r;
    runWindowed(state, [&] { r = runLateral(*l.state, l.boxes); });
    state.counters["emitters"] = r.emitterCount;
    if (plainLateralEmitters >= 0 && r.emitterCount != plainLateralEmitters)
        state.SkipWithError("the windowed run marched another lateral");
}

// ---- the lateral-length tables

// The nearly compensating law (x 0.05) with flow variations to 61 %.
LengthTableInput nearlyCompensatingTable() {
    LengthTableInput in = defaultDriplineTable();
    in.product.emitterX = 0.05;
    in.criterion = {1, 30, 61};
    in.head = {15, 10, 55};
    return in;
}

// The same law on the wide uniformity table (20 slopes, EU 90 to 80, 10 heads
// of 6 spacings: 3600 solutions).
LengthTableInput nearlyCompensatingUniformityTable() {
    LengthTableInput in = defaultDriplineTable();
    in.product.emitterX = 0.05;
    in.uniformity = true;
    in.slope = {-30, 3, 27};
    in.criterion = {90, 5, 80};
    in.head = {10, 5, 55};
    return in;
}

void table(benchmark::State &state, const LengthTableInput &in, bool windowed) {
    int unsolved = 0;
    const auto compute = [&] { unsolved = computeLengthTable(in).unsolved; };
    windowed ? runWindowed(state, compute) : runPlain(state, compute);
    state.counters["unsolved"] = unsolved;
}
void BM_DefaultTable_Plain(benchmark::State &s) {
    table(s, defaultDriplineTable(), false);
}
void BM_DefaultTable_Windowed(benchmark::State &s) {
    table(s, defaultDriplineTable(), true);
}
void BM_NearlyCompensatingTable_Plain(benchmark::State &s) {
    table(s, nearlyCompensatingTable(), false);
}
void BM_NearlyCompensatingTable_Windowed(benchmark::State &s) {
    table(s, nearlyCompensatingTable(), true);
}
void BM_NearlyCompensatingUniformityTable_Plain(benchmark::State &s) {
    table(s, nearlyCompensatingUniformityTable(), false);
}
void BM_NearlyCompensatingUniformityTable_Windowed(benchmark::State &s) {
    table(s, nearlyCompensatingUniformityTable(), true);
}

// ---- the requirements search, the distribution and the greenhouse zone

void search(benchmark::State &state, bool windowed) {
    search::Requirements r;
    r.spacing = "3";
    r.lines = "3";
    r.precip = "5";
    r.precision = "20";
    r.share = "100";
    r.limit = "85";
    std::size_t offers = 0;
    const auto compute = [&] { offers = search::runSearch(r).offers.size(); };
    windowed ? runWindowed(state, compute) : runPlain(state, compute);
    state.counters["offers"] = double(offers);
}
void BM_Search_Plain(benchmark::State &s) {
    search(s, false);
}
void BM_Search_Windowed(benchmark::State &s) {
    search(s, true);
}

// The spacing table's "Calculate": 19 rows of 18 m x 18 m (36 x 36 cells) for
// an impact sprinkler of 14 m radius, cans 0.5 m apart.
void distribution(benchmark::State &state, bool windowed) {
    radial::Profile p;
    for (int k = 1; k <= 27; ++k)
        p.cell[k] = 400 * std::pow(1 - k / 28.0, 1.1) * (0.75 + 0.6 * k / 28.0);
    radial::RunSettings st;
    st.canSpacingTimes10 = 5;
    st.discharge = 1.4;
    st.scShare = 10;
    std::vector<radial::SpacingRow> rows;
    for (int r = 1; r <= 19; ++r)
        rows.push_back(radial::SpacingRow{r, 18, 18, "s"});
    const auto compute = [&] { benchmark::DoNotOptimize(radial::simulate(p, rows, st)); };
    windowed ? runWindowed(state, compute) : runPlain(state, compute);
}
void BM_Distribution_Plain(benchmark::State &s) {
    distribution(s, false);
}
void BM_Distribution_Windowed(benchmark::State &s) {
    distribution(s, true);
}

// A zone click of the greenhouse: four laterals of twenty sprinklers summed
// on the zone's cells.
void greenhouseZone(benchmark::State &state, bool windowed) {
    greenhouse::RadialCatches catches{};
    for (std::size_t n = 1; n <= 100; ++n)
        catches[n] = n <= 12 ? 40.0 - 3.0 * static_cast<double>(n) : 0.0;
    catches[0] = catches[1];
    greenhouse::ZoneInputs in;
    in.laterals.distance = {0.7, 1.9, 2.3, 1.1};
    in.laterals.offset = {0.2, 0.9, 0.4, 1.3};
    in.laterals.spacing = {1.6, 2.5, 2, 1.6};
    in.zonesHeight = 6;
    in.firstEnd = {&catches, 0.5, 1};
    in.inter = {&catches, 0.5, 1};
    in.firstEndDischarge = in.interDischarge = 100;
    in.scale = 1;
    greenhouse::ZoneResult r;
    const auto compute = [&] { r = greenhouse::analyseZone(in); };
    windowed ? runWindowed(state, compute) : runPlain(state, compute);
    if (!r.failure.empty())
        state.SkipWithError(r.failure.c_str());
}
void BM_GreenhouseZone_Plain(benchmark::State &s) {
    greenhouseZone(s, false);
}
void BM_GreenhouseZone_Windowed(benchmark::State &s) {
    greenhouseZone(s, true);
}

} // namespace

BENCHMARK(BM_IssueBlock_Plain)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_IssueBlock_Windowed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LongLateral_Plain)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LongLateral_Windowed)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DefaultTable_Plain)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DefaultTable_Windowed)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_NearlyCompensatingTable_Plain)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_NearlyCompensatingTable_Windowed)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_NearlyCompensatingUniformityTable_Plain)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_NearlyCompensatingUniformityTable_Windowed)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_Search_Plain)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Search_Windowed)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Distribution_Plain)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Distribution_Windowed)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_GreenhouseZone_Plain)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_GreenhouseZone_Windowed)->Unit(benchmark::kMicrosecond)->UseManualTime();

int main(int argc, char **argv) {
    // Started before any window: it inherits no state a window leaves.
    PlainThread plain;
    plainThread = &plain;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    useWindowFontByDefault();
    std::setlocale(LC_ALL, "C");
    setDataDir(VZ_DATA_DIR);
    // A refusal's message box is recorded, not waited on.
    setMessageRecording(true);
    benchmark::RunSpecifiedBenchmarks();
    Forms::unloadAll();
    settle();
    benchmark::Shutdown();
    return 0;
}
