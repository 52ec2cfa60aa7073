// The block flushing runs of the manifold panel: the inputs they read, the
// run computed off the window's thread with the panel busy and "Cancel",
// and the results put on the panel (grid, captions, graphs, US labels).
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <thread>

#include "app/shared_state.h"
#include "common/input_check.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/drainage_note.h"
#include "lateral/flushing.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/lateral_inputs.h"
#include "lateral/manifold_head.h"
#include "platform/forms.h"
#include "platform/gauge.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"

// A block run under way: what "Cancel" and an unload reach.
struct hadarrcd::BlockWork {
    std::atomic<bool> cancel{false}; // read by the computation at each march
    FlushBlockProgress progress;     // how far the run has come: the gauge
    bool stopped = false;            // "Cancel" or an unload: nothing is shown
    QEventLoop loop;
    std::thread worker;
};

namespace {

// How often the gauge reads how far the worker has come.
constexpr int kGaugeTickMs = 50;

// The busy pointer for as long as a run computes, however the run ends.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

std::optional<FlushBlockInputs> hadarrcd::blockOfBoxes(FlushLayout layout) {
    std::string why;
    return readBlockInputs(layout, flushPasses(false, shared().FlushLayoutUD.num() == 1), why);
}

// The block the boxes describe now, or nothing and why.
std::optional<FlushBlockInputs> hadarrcd::readBlockInputs(FlushLayout layout, FlushPasses passes,
                                                          std::string &why) {
    SharedState &s = shared();
    const auto refuse = [&why](const std::string &reason) {
        why = reason;
        return std::nullopt;
    };
    if (!runAnswersInputs())
        return refuse(kLateralToCalculate);
    const CheckedNumber y = checkNumber(typedText(Text1), {distanceBoxName(), 0, kMaxManifoldSpan});
    if (!y.ok())
        return refuse(y.error);
    const CheckedNumber n =
        checkNumber(typedText(Text2), {kWalkEndBoxName, 0, kMaxManifoldSpan, true, true});
    if (!n.ok())
        return refuse(n.error);
    const auto pressure = flushInletPressure();
    if (!pressure)
        return refuse(flushNote->caption().toStdString());
    const auto velocity = blockVelocity(why);
    if (!velocity)
        return std::nullopt;
    FlushBlockInputs in;
    in.lateral = flushLateralNow();
    in.nominalWalkFlow = s.ProductCode.num() == 0;
    in.typedPressure = *pressure;
    in.us = s.UnitSystem.num() > 0;
    in.spacingInFeet = spacingInFeet(s.UnitSystem);
    in.flushInletHead = velocity->inletHead;
    in.velocity = velocity->cmPerS;
    in.distance = y.value;
    in.walkEnd = n.value;
    in.distributerDiameter = s.DistributerInnerDiameter.num();
    in.drainageDiameter = s.DrainageInnerDiameter.num();
    in.drainageText = text(Text7);
    // Each pipe by its size text as a pick shows it, unit and all.
    for (int r = 1; r <= 18; ++r)
        in.classList.emplace_back(s.PipeClassList(r, 3), s.PipeClassList(r, 2));
    in.pressureLimitTyped = s.FlushLayoutRC.num() == 1;
    in.farOutletChosen = s.FlushLayoutUD.num() == 1;
    in.savedDistributerHead = s.SavedDistributerHead.num();
    in.fast = fastFlushSearch_;
    in.workBudget = blockWorkBudget_;
    if (std::string refusal = flushBlockRefusal(in, layout, passes); !refusal.empty())
        return refuse(refusal);
    return in;
}

// The block results on show no longer answer the boxes: the grid, both
// graphs, the time, nozzle and US result captions and the drainage note go,
// so that no figure of another block stands beside new inputs.
void hadarrcd::clearBlockResults() {
    shownBlock_.reset();
    rowsLayout_.reset();
    Grid2->setRows(2);
    for (int c = 0; c < 7; ++c)
        Grid2->setTextMatrix(1, c, "");
    for (Graph *g : {Graph3, Graph4}) {
        g->setAutoInc(false);
        g->setNumSets(1);
        g->setNumPoints(0);
        g->resetData();
        g->redraw();
    }
    for (Label *l : {Label32, Label33, Label37, Label39, Label42, Label44, Label46})
        put(l, " ");
    drainageWords_.clear();
    // Words on a block that is no longer shown go with it.
    if (!noteRefuses_)
        put(flushNote, "");
    blockGroundNote_.clear();
    showGroundNotes();
}

// A refused block: nothing of another block stays, nor the manifold's head
// and flow of the refused one (a head the refusal says no run reaches); the
// next change of the manifold boxes computes them again.
void hadarrcd::clearRefusedBlock() {
    clearBlockResults();
    for (Label *l : {Label27, Label28})
        put(l, "");
}

// After a refusal or a "Cancel": the block on show stays only when it is the
// one the boxes describe for this layout.
void hadarrcd::keepBlockOnlyIfOfBoxes(FlushLayout layout) {
    if (!shownBlock_)
        return clearBlockResults();
    std::string why;
    const auto now = readBlockInputs(layout, shownBlock_->passes, why);
    if (now && shownBlock_->layout == layout && flushSameBlock(shownBlock_->inputs, *now))
        return;
    clearBlockResults();
}

// The opening's own writes are judged once, when it ends; while a run
// computes, the boxes it read take no typing.
void hadarrcd::dropBlockOfOtherBoxes() {
    if (openingFlush_ || actionsHeld() || (!shownBlock_ && !rowsLayout_))
        return;
    if (!shownBlock_ || shownBlock_->velocityClass != velocityClass_)
        return clearBlockResults();
    keepBlockOnlyIfOfBoxes(shownBlock_->layout);
}

// The drawing of a layout: one block, a drainage between two blocks, or
// laterals joined across the block.
void hadarrcd::blockDiagram(FlushLayout layout) {
    const bool joined = layout == FlushLayout::Joined;
    Shape1->setVisible(joined);
    Shape2->setVisible(layout == FlushLayout::Single);
    Shape3->setVisible(layout != FlushLayout::TwoSides);
    Shape4->setVisible(!joined);
    Lines[2]->setVisible(!joined);
    Text7->moveTwips(joined ? 4200 : 2400, 0);
}

std::string hadarrcd::blockLine() const {
    if (drainageWords_.empty())
        return blockGroundNote_;
    return (blockGroundNote_.empty() ? "Block:" : blockGroundNote_) + " " + drainageWords_;
}

bool hadarrcd::actionsHeld() const {
    return blockRunning_ || tablesComputing();
}

// While a run computes, the panel says so, "Return" (and in US units the
// run's own "Calculate") reads "Cancel", the boxes the run read take no
// typing and the other layouts no press.
void hadarrcd::showBlockBusy(bool on) {
    blockRunning_ = on;
    if (on) {
        noteBeforeRun_ = flushNote->caption();
        put(flushNote, "Computing the block. \"Cancel\" stops it.");
    } else {
        flushNote->setCaption(noteBeforeRun_);
    }
    if (on)
        flushGauge->setValue(0);
    flushGauge->setVisible(on);
    holdTablesWindow(on);
    SSCommand7->setCaption(on ? QStringLiteral("Cancel") : QStringLiteral("Return"));
    SSCommand8->setCaption(on ? QStringLiteral("Cancel") : QStringLiteral("Calculate"));
    for (TextBox *b : {Text1, Text2, Text3, Text4, Text5, txte, txtm, txtp, txtm1})
        b->setLocked(on);
    const std::pair<OptionButton *, FlushLayout> options[] = {{Option23, FlushLayout::Single},
                                                              {Option24, FlushLayout::TwoSides},
                                                              {Option25, FlushLayout::Joined}};
    for (const auto &[o, layout] : options)
        o->setEnabled(!on || layout == runningLayout_);
}

void hadarrcd::cancelBlockRun() {
    if (!blockWork_)
        return;
    blockWork_->stopped = true;
    blockWork_->cancel.store(true);
}

// An unload while a block run computes (the window closed, the program
// ending) stops the worker and waits for it here, called from the unload
// every window passes, and ends the run's loop; the run then shows nothing.
void hadarrcd::endBlockRunForUnload() {
    if (!blockWork_)
        return;
    cancelBlockRun();
    holdTablesWindow(false);
    if (blockWork_->worker.joinable())
        blockWork_->worker.join();
    blockWork_->loop.quit();
}

// The tables window reads and writes the shared state a block run reads:
// while a block computes its "Print Table" waits, and this window's "Cancel"
// stays in reach.
void hadarrcd::holdTablesWindow(bool on) {
    if (!on) {
        if (heldTables_)
            heldTables_->setEnabled(true);
        heldTables_.clear();
        return;
    }
    Form *tables = Forms::get("printtab");
    if (tables && tables->isEnabled()) {
        tables->setEnabled(false);
        heldTables_ = tables;
    }
}

// The computation runs on a worker thread while this window keeps answering;
// "Cancel" stops the worker at its next march. The gauge shows the share of
// the run done (its walks, and of the rest the share of its bounds spent, so
// that it moves on while a run starts over), never falling, and is full when
// the run ends with a result (empty otherwise). Nothing when cancelled or unloaded; after an
// unload the window may be gone, and nothing of it is touched.
std::optional<FlushBlockResult> hadarrcd::computeBlockAside(
    const std::function<FlushBlockResult(const std::atomic<bool> &, FlushBlockProgress &)>
        &compute) {
    QPointer<hadarrcd> self(this);
    BusyCursor busy;
    BlockWork work;
    FlushBlockResult result;
    blockWork_ = &work;
    showBlockBusy(true);
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [this, &work] {
        const double share = work.progress.share.load(std::memory_order_relaxed);
        flushGauge->setValue(std::clamp(Gauge::kMax * share, 0.0, Gauge::kMax));
    });
    tick.start(kGaugeTickMs);
    if (blockProgressWatch_)
        work.progress.shown = [&work, watch = blockProgressWatch_](double share) {
            watch(share, work.progress.restarts.load(std::memory_order_relaxed));
        };
    work.worker = std::thread([&] {
        result = compute(work.cancel, work.progress);
        QMetaObject::invokeMethod(
            &work.loop, [&work] { work.loop.quit(); }, Qt::QueuedConnection);
    });
    work.loop.exec();
    tick.stop();
    // Left early (the program is closing): stop the worker rather than wait.
    work.cancel.store(true);
    if (work.worker.joinable())
        work.worker.join();
    if (!self)
        return std::nullopt;
    blockWork_ = nullptr;
    // The bar's last frame: at its end for a run that found its block.
    const bool found = !work.stopped && !result.cancelled && result.ok;
    flushGauge->setValue(found ? Gauge::kMax : 0);
    flushGauge->repaint();
    showBlockBusy(false);
    if (work.stopped || result.cancelled)
        return std::nullopt;
    return result;
}

// One run (or rerun) of a layout from the boxes, its rows and captions put on
// the panel. When it is refused or does not settle, the panel shows no block;
// when it is cancelled, it keeps the block it showed only if that is the
// block of the boxes.
hadarrcd::BlockOutcome hadarrcd::runBlock(FlushLayout layout, bool rerunOnly, bool rerunAfter) {
    const FlushPasses passes = flushPasses(rerunOnly, rerunAfter);
    std::string why;
    auto in = readBlockInputs(layout, passes, why);
    if (!in) {
        blockStats_ = {}; // refused before the first march
        clearRefusedBlock();
        // A velocity box's refusal stays on the note line, under the boxes.
        std::string velocityWhy;
        if (!blockVelocity(velocityWhy) && velocityWhy == why)
            showFlushNote(why);
        refusalBox(why, QStringLiteral("Flushing"));
        return BlockOutcome::Refused;
    }
    const auto velocity = blockVelocity(why); // as the inputs read it
    const std::string flushedAt = velocity ? velocity->words : std::string();
    SharedState &s = shared();
    FlushGrid grid;
    grid.rows.resize(std::size_t(std::max(1, Grid2->Rows())));
    grid.values.resize(grid.rows.size());
    for (int r = 0; r < grid.count(); ++r)
        for (int c = 0; c < 7; ++c)
            grid.rows[std::size_t(r)][std::size_t(c)] = Grid2->textMatrixStd(r, c);
    QPointer<hadarrcd> self(this);
    runningLayout_ = layout;
    const std::optional<FlushBlockResult> computed =
        computeBlockAside([&](const std::atomic<bool> &cancel, FlushBlockProgress &progress) {
            return rerunOnly ? flushBlockRerun(*in, layout, grid, &cancel, &progress)
                             : flushBlockRun(*in, layout, grid, rerunAfter, &cancel, &progress);
        });
    if (!self)
        return BlockOutcome::Gone;
    if (!computed) {
        keepBlockOnlyIfOfBoxes(layout);
        showFlushWords(shownBlock_ ? "Run cancelled: the block shown is the one computed before "
                                     "for these boxes."
                                   : "Run cancelled: no figures are shown.");
        return BlockOutcome::Cancelled;
    }
    const FlushBlockResult &r = *computed;
    blockStats_ = r.stats;
    if (!r.ok) {
        clearRefusedBlock();
        msgBox(r.error, QStringLiteral("Flushing"));
        return BlockOutcome::Refused;
    }
    Grid2->setRows(grid.count());
    rowsLayout_ = layout;
    for (int row = 1; row < grid.count(); ++row)
        for (int c = 0; c < 7; ++c)
            Grid2->setTextMatrix(row, c, grid.rows[std::size_t(row)][std::size_t(c)]);
    put(Label32, r.label32);
    put(Label33, r.label33);
    if (r.drainageDiameter != s.DrainageInnerDiameter.num()) {
        s.DrainageInnerDiameter = r.drainageDiameter;
        drainageDBefore_ = r.drainageDiameter;
    }
    // The box shows the pipe the run used; where it grew the bore past
    // every pipe its list offers, that bore.
    const std::string drainageBox = flushDrainageBoxText(*in, r);
    if (!drainageBox.empty()) {
        put(Text7, drainageBox);
        drainageBefore_ = drainageBox;
    }
    drainageWords_ = flushDrainageNote(*in, r, drainageOwn_);
    // The head and flow of the manifold panel, which a refused run took away.
    manifoldHeadRecompute(ManifoldMember::Distance);
    // The manifold's walk counts no lateral where the walk end is below the
    // lateral distance; the block's one lateral takes what its row shows.
    if (grid.count() == 2)
        put(Label28, flushLateralText(grid.values[1][1], in->us));
    // What the rows are of: the drainage arrangement, and a start head that
    // the typed pressure, not the class, set.
    std::string words = blockWords(layout, flushedAt, grid.count() - 1, in->distance) + " " +
                        flushDrainageOutletWords(passes != FlushPasses::Run);
    // A double click's rows are walked anew from row 1 of the rows the
    // press showed; a lone lateral is the press's own block.
    if (passes == FlushPasses::Rerun && grid.count() > 2)
        words += " Rerun from the rows shown.";
    if (r.typedStart)
        words +=
            " " + flushTypedStartWords(in->typedPressure, flushedAt.substr(0, flushedAt.find(' ')),
                                       in->flushInletHead, in->us);
    showFlushWords(words);
    blockGroundNote_ = r.note;
    showGroundNotes();
    s.FlushLayoutThird = 1;
    s.DistributerHead = 0;
    // The block on show, as the boxes now describe it (with the drainage
    // pipe the run may have enlarged): a rerun starts from it only while
    // they still do. A run with its rerun is judged by the rerun alone, so
    // the boxes are read as this press read them.
    if (auto now = readBlockInputs(layout, passes, why))
        shownBlock_ = ShownBlock{layout, passes, std::move(*now), words, velocityClass_};
    else
        shownBlock_.reset();
    return BlockOutcome::Shown;
}

// The laterals of a block: a row each, in layout 2 one on each side of the
// drainage ("2 x 16 laterals"), joined two to a line ("16 x 2 joined").
std::string hadarrcd::blockWords(FlushLayout layout, const std::string &flushedAt, int rows,
                                 double distance) const {
    const auto laterals = [](int n) {
        return NumText(double(n)) + (n == 1 ? " lateral" : " laterals");
    };
    std::string what;
    switch (layout) {
    case FlushLayout::Single:
        what = laterals(rows);
        break;
    case FlushLayout::TwoSides:
        what = "2 \xD7 " + laterals(rows);
        break;
    case FlushLayout::Joined:
        what = NumText(double(rows)) + " \xD7 2 joined laterals";
        break;
    }
    if (rows > 1)
        what += ", " + NumText(distance) + " m apart";
    return "Flushed at " + flushedAt + ": " + what + ".";
}

// Both graphs read the grid back: heads at the laterals' ends and in the
// drainage, and the distributer head.
void hadarrcd::drawBlockGraphs() {
    const int points = std::max(1, Grid2->Rows() - 1);
    const auto fill = [&](Graph *g, std::initializer_list<int> cols) {
        g->setAutoInc(false);
        g->setNumSets(int(cols.size()));
        g->setNumPoints(points);
        g->resetData();
        g->setAutoInc(true);
        for (int c : cols)
            for (int r = 1; r <= points; ++r)
                g->setGraphData(Val(Grid2->textMatrixStd(r, c)));
        g->setAutoInc(false);
        g->redraw();
    };
    fill(Graph3, {3, 4});
    fill(Graph4, {1});
}

// A layout's run, with its rerun when the drainage opens at the far end, and
// the rerun of a double click that came while it computed. A cancelled run
// leaves the drawing of the layout shown before.
void hadarrcd::layoutRun(FlushLayout layout) {
    if (actionsHeld())
        return;
    const bool shown[] = {Shape1->visibleFlag(), Shape2->visibleFlag(), Shape3->visibleFlag(),
                          Shape4->visibleFlag(), Lines[2]->visibleFlag()};
    const double text7Left = Text7->leftTwips(), text7Top = Text7->topTwips();
    blockDiagram(layout);
    rerunAfterRun_.reset();
    pressShown_.reset();
    const bool ud = shared().FlushLayoutUD.num() == 1;
    const BlockOutcome outcome = runBlock(layout, false, ud);
    if (outcome == BlockOutcome::Shown)
        pressShown_ = layout;
    switch (outcome) {
    case BlockOutcome::Gone:
        return;
    case BlockOutcome::Cancelled:
        Shape1->setVisible(shown[0]);
        Shape2->setVisible(shown[1]);
        Shape3->setVisible(shown[2]);
        Shape4->setVisible(shown[3]);
        Lines[2]->setVisible(shown[4]);
        Text7->moveTwips(text7Left, text7Top);
        return;
    case BlockOutcome::Refused:
        // As after a block: the dot at the layout pressed, never at one
        // pressed while the run computed.
        layoutOption(layout)->setValue(true);
        return;
    case BlockOutcome::Shown:
        break;
    }
    drawBlockGraphs();
    // The dot stands at the layout whose rows are shown, also where the
    // press was let go outside its option.
    layoutOption(layout)->setValue(true);
    if (rerunAfterRun_ == layout) {
        rerunAfterRun_.reset();
        layoutRerun(layout);
    }
}

// A double click's rerun. The press of the double click started the layout's
// run: when it still computes, the rerun waits for it, as the click would
// have waited for a run on the window's thread. A press whose run was
// refused, cancelled or held leaves nothing to rerun from: the double click
// then ends with the press. The rerun starts from the grid only while the
// grid is this layout's block of the boxes as they are.
void hadarrcd::layoutRerun(FlushLayout layout) {
    if (blockRunning_) {
        if (layout == runningLayout_)
            rerunAfterRun_ = layout;
        return;
    }
    if (actionsHeld() || pressShown_ != layout || !shownBlock_ || shownBlock_->layout != layout)
        return;
    // The boxes are read as the block on show was read; the rerun's own
    // refusals are said by the rerun.
    std::string why;
    const auto now = readBlockInputs(layout, shownBlock_->passes, why);
    if (!now || !flushSameBlock(shownBlock_->inputs, *now))
        return;
    if (runBlock(layout, true, false) == BlockOutcome::Shown)
        drawBlockGraphs();
}

OptionButton *hadarrcd::layoutOption(FlushLayout layout) const {
    switch (layout) {
    case FlushLayout::Single:
        return Option23;
    case FlushLayout::TwoSides:
        return Option24;
    case FlushLayout::Joined:
        break;
    }
    return Option25;
}

// A dot moved without a run of its layout (a press held while another
// computation works, a press let go elsewhere): the rows of another layout
// do not stay under it. A run under way puts its own rows, or none, when it
// ends.
void hadarrcd::layoutChosen(FlushLayout layout) {
    if (blockRunning_ || !rowsLayout_ || *rowsLayout_ == layout)
        return;
    clearBlockResults();
}

void hadarrcd::Option23_MouseDown() {
    layoutRun(FlushLayout::Single);
}
void hadarrcd::Option23_DblClick() {
    layoutRerun(FlushLayout::Single);
}
void hadarrcd::Option24_MouseDown() {
    layoutRun(FlushLayout::TwoSides);
}
void hadarrcd::Option24_DblClick() {
    layoutRerun(FlushLayout::TwoSides);
}
void hadarrcd::Option25_MouseDown() {
    layoutRun(FlushLayout::Joined);
}
void hadarrcd::Option25_DblClick() {
    layoutRerun(FlushLayout::Joined);
}

// The US run: layout 1 in metres, its rerun when the drainage opens at the
// far end, then the grid in psi and gph, the five labels and the graphs.
void hadarrcd::runUsBlock() {
    usPressDuringRun_ = false;
    usDoubleClickPress_ = false;
    SharedState &s = shared();
    blockDiagram(FlushLayout::Single);
    if (runBlock(FlushLayout::Single, false, s.FlushLayoutUD.num() == 1) != BlockOutcome::Shown)
        return;
    if (!(s.UnitSystem.num() > 0))
        return;
    FlushGrid grid;
    grid.rows.resize(std::size_t(Grid2->Rows()));
    for (int r = 0; r < grid.count(); ++r)
        for (int c = 0; c < 7; ++c)
            grid.rows[std::size_t(r)][std::size_t(c)] = Grid2->textMatrixStd(r, c);
    const auto labels = convertFlushGridToUs(grid, s.FlushLayoutUD.num() == 1);
    for (int r = 1; r < grid.count(); ++r)
        for (int c = 1; c < 7; ++c)
            Grid2->setTextMatrix(r, c, grid.rows[std::size_t(r)][std::size_t(c)]);
    put(Label37, labels[0]);
    put(Label39, labels[1]);
    put(Label42, labels[2]);
    put(Label44, labels[3]);
    put(Label46, labels[4]);
    drawBlockGraphs();
}

// A press runs the US computation once; the click that follows it does not
// repeat it. A click without a press (the keyboard) runs it. While the run
// computes the button reads "Cancel": a press on it cancels at its click,
// unless it is the second press of a double click, which the window system
// marks with a double click before its release: a double click on
// "Calculate" starts the run and lets it end, however fast it computes.
void hadarrcd::SSCommand8_MouseDown() {
    usDoubleClickPress_ = false;
    if (blockRunning_) {
        usPressDuringRun_ = true;
        return;
    }
    if (actionsHeld())
        return;
    usPressRan_ = true;
    usPressDuringRun_ = false;
    runUsBlock();
}
void hadarrcd::SSCommand8_DblClick() {
    usDoubleClickPress_ = true;
}
void hadarrcd::SSCommand8_Click() {
    const bool secondOfDouble = usDoubleClickPress_;
    usDoubleClickPress_ = false;
    if (blockRunning_) {
        const bool pressed = usPressDuringRun_;
        usPressDuringRun_ = false;
        if (!pressed && usPressRan_) {
            usPressRan_ = false; // the release of the press that started the run
            return;
        }
        if (!secondOfDouble)
            cancelBlockRun();
        return;
    }
    if (usPressRan_) {
        usPressRan_ = false;
        return;
    }
    if (actionsHeld())
        return;
    runUsBlock();
}
