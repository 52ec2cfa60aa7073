// The ground-profile editor of the lateral window: stations at whole metres
// (US feet) from the inlet, a distance bar and an elevation bar kept in step
// with their boxes, and the profile graph.
#include <algorithm>
#include <optional>

#include "app/shared_state.h"
#include "common/input_check.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_layout.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/lateral_inputs.h"
#include "lateral/profile_editor.h"
#include "platform/graph.h"
#include "platform/shown_text.h"

void hadarrcd::buildProfileEditor() {
    Panel3D1 = new SSPanel(this);
    Panel3D1->setTwipsGeometry(1, 600, 6900, 2700);
    Panel3D1->setBackColor(kPanelBack);
    Graph2 = new Graph(Panel3D1);
    Graph2->setTwipsGeometry(100, 100, 5500, 2100);
    Graph2->setGraphTitle(QStringLiteral("Ground Profile"));
    Graph2->setLeftTitle(QStringLiteral("Elevation"));
    Graph2->setGraphType(Graph::Line);
    Graph2->setGridStyle(Graph::GridBoth);
    VScroll1 = new ScrollBar(Panel3D1, Qt::Vertical);
    VScroll1->setTwipsGeometry(5650, 100, 255, 2100);
    HScroll1 = new ScrollBar(Panel3D1, Qt::Horizontal);
    HScroll1->setTwipsGeometry(100, 2260, 5500, 255);
    elevationCaption = newLabel(Panel3D1, "Elevation", 5980, 140, 850, 255);
    ship = box(Panel3D1, "0", 6000, 400, 780, 285);
    ship->setAlignment(Qt::AlignCenter);
    Command3D8 = button(Panel3D1, "Reset ", 6000, 1000, 780, 420);
    distanceCaption = newLabel(Panel3D1, "Distance", 5980, 1960, 850, 255);
    orec = box(Panel3D1, "1", 6000, 2230, 780, 285);
    orec->setAlignment(Qt::AlignCenter);
    for (Label *l : {elevationCaption, distanceCaption}) {
        l->setFontBold(true);
        l->setForeColor(kTitleBlue);
    }
    for (ScrollBar *b : {HScroll1, VScroll1}) {
        b->setSmallChange(1);
        b->setLargeChange(10);
    }
}

// The elevation bar keeps the top value at its top: its position is the
// negative of the elevation it stands for.
int hadarrcd::elevationBarValue() const {
    return -VScroll1->value();
}

void hadarrcd::setElevationBar(int elevation) {
    VScroll1->setValue(-elevation);
}

void hadarrcd::command3d8_click() {
    const InputsSettling settling(this);
    SharedState &s = shared();
    clearProfile(s.ProfileElevationText);
    Panel3D3->hide();
    Panel3D1->show();

    // A length box that holds no one number (refused by "Calculate") leaves
    // the profile as long as the last length it took.
    const std::optional<double> length = wholeNumber(typedText(txtm1));
    const std::string lengthText = length ? text(txtm1) : NumText(HScroll1->max());
    const int stations = profileStationCount(lengthText);
    HScroll1->setMin(1);
    HScroll1->setMax(stations);
    HScroll1->setValue(1);

    profileTop_ = profileElevationLimit(s.UnitSystem);
    VScroll1->setMin(-profileTop_);
    put(ship, "0");
    // The redraw at the end stores this 0 at distance 1, wherever the
    // distance box stood.
    elevationUnstored_ = false;
    elevationDropNote_.clear();
    VScroll1->setMax(profileTop_);
    setElevationBar(0);

    Graph2->setYAxisMax(profileTop_);
    Graph2->setYAxisMin(-profileTop_);
    Graph2->setBottomTitle(s.UnitSystem.num() > 0 ? QStringLiteral("Distance From Head (ft)")
                                                  : QStringLiteral("Distance From Head (m)"));
    put(orec, "1");

    Graph2->setAutoInc(true);
    Graph2->setNumPoints(length ? profileGraphPointCount(lengthText) : Graph2->NumPoints());
    Graph2->setTickEvery(Graph2->NumPoints() / 10);
    Graph2->redraw();

    bilt_click();
}

void hadarrcd::ship_Change() {
    if (droppingElevation_)
        return;
    SharedState &s = shared();
    elevationDropNote_.clear();
    // An elevation is stored at the distance shown: none while the distance
    // box holds a text it refused.
    if (const ProfileEntry d = distanceEntry(); d.kind == ProfileEntry::Kind::Refused) {
        elevationUnstored_ = true;
        showProfileNote(d.line);
        return;
    }
    elevationUnstored_ = false;
    const ProfileEntry e = readProfileEntry(typedText(ship), profileElevationRule(s.UnitSystem));
    if (e.kind == ProfileEntry::Kind::Refused) {
        showProfileNote(e.line);
        return;
    }
    if (e.kind == ProfileEntry::Kind::Clamped) {
        // The bar's end, as Str writes it (" 20", "-20"); its own change
        // stores it.
        put(ship, Str(e.value));
        showProfileNote(e.line);
        return;
    }
    showProfileLine();
    // A typed elevation moves the bar to its whole value; the bar's change
    // then writes that value back into the box. 0 leaves the bar alone.
    if (e.value != 0)
        setElevationBar(int(CInt(e.value)));
    // Stored at the current distance as the box reads now, without a tab or
    // line end pasted with it; an emptied box removes the point.
    s.ProfileElevationText(HScroll1->value()) =
        e.kind == ProfileEntry::Kind::Empty ? std::string() : withoutCellEnds(text(ship));
}

ProfileEntry hadarrcd::distanceEntry() const {
    return readProfileEntry(typedText(orec),
                            profileDistanceRule(shared().UnitSystem, HScroll1->max()));
}

std::string hadarrcd::profileRefusal() const {
    if (const ProfileEntry d = distanceEntry(); d.kind == ProfileEntry::Kind::Refused)
        return d.line;
    const ProfileEntry e =
        readProfileEntry(typedText(ship), profileElevationRule(shared().UnitSystem));
    return e.kind == ProfileEntry::Kind::Refused ? e.line : std::string();
}

// A refusal of the profile boxes leads their line as an error; the word on
// an elevation they emptied refuses nothing and reads as a note.
void hadarrcd::showProfileLine() {
    if (const std::string refused = profileRefusal(); !refused.empty())
        return showProfileNote(refused);
    showProfileNote(elevationDropNote_, NoteLine::Note);
}

// An elevation typed while the distance box held a text it refused was
// stored nowhere. Once that box holds a distance again, or nothing, the
// elevation box is emptied rather than the value stored there: a distance
// typed key by key passes other stations on its way ("1" before "15"). The
// note line says so until the elevation is entered again. A refused
// elevation keeps its own line.
void hadarrcd::dropUnstoredElevation() {
    if (!elevationUnstored_)
        return;
    elevationUnstored_ = false;
    const NumberRule rule = profileElevationRule(shared().UnitSystem);
    const std::string typed = typedText(ship);
    const ProfileEntry e = readProfileEntry(typed, rule);
    if (e.kind != ProfileEntry::Kind::Taken && e.kind != ProfileEntry::Kind::Clamped)
        return;
    droppingElevation_ = true;
    put(ship, "");
    droppingElevation_ = false;
    elevationDropNote_ = rule.name + ": \"" + Trim(withoutCellEnds(typed)) +
                         "\", typed while the distance was refused, was not stored; type it "
                         "again at this distance.";
}

// The profile boxes' lines share the window's note line. A line of theirs
// stands over the note it found, which comes back when the boxes hold
// nothing refused again; a note written since is left alone.
void hadarrcd::showProfileNote(const std::string &line, NoteLine kind) {
    if (line.empty()) {
        if (profileNote_.isEmpty())
            return;
        const bool ours = visibleFlag(Label10) && Label10->caption() == profileNote_;
        profileNote_.clear();
        if (!ours)
            return;
        if (noteBeforeProfile_.shown)
            showNoteLine(noteBeforeProfile_.caption, noteBeforeProfile_.kind);
        else
            Label10->hide();
        return;
    }
    if (profileNote_.isEmpty())
        noteBeforeProfile_ = {Label10->caption(), noteKind_, visibleFlag(Label10)};
    const std::string lead = kind == NoteLine::Warning ? kInputErrorLead : "";
    showNoteLine(refusalLine(lead + line, Label10->font()), kind);
    profileNote_ = Label10->caption();
}

void hadarrcd::bilt_click() {
    SharedState &s = shared();
    ship_Change();
    const int stations = HScroll1->max();
    // The lateral end always has a point. The empty text takes the digit by
    // push_back: assigning a literal here draws a false -Wstringop-overflow
    // from GCC 12 at -O2.
    std::string &endPoint = s.ProfileElevationText(stations);
    if (endPoint.empty())
        endPoint.push_back('0');

    const std::vector<double> points = profileGraphPoints(s.ProfileElevationText, stations);
    Graph2->setThisSet(1);
    Graph2->setThisPoint(1);
    const int n = std::min(Graph2->NumPoints(), int(points.size()));
    for (int i = 0; i < n; ++i)
        Graph2->setGraphData(points[std::size_t(i)]);
    Graph2->redraw();
    dropRunOfOtherInputs();
}

void hadarrcd::Rturen_Click() {
    clearProfile(shared().ProfileElevationText);
    dropRunOfOtherInputs();
}

void hadarrcd::HScroll1_Change() {
    put(orec, NumText(HScroll1->value()));
}

void hadarrcd::orec_Change() {
    const ProfileEntry d = distanceEntry();
    if (d.kind == ProfileEntry::Kind::Clamped) {
        // The bar's end as text; its own change moves the bar.
        put(orec, NumText(d.value));
        showProfileNote(d.line);
        return;
    }
    // The bar holds whole stations from 1 to the lateral's end; an empty box
    // changes nothing.
    if (d.kind == ProfileEntry::Kind::Taken)
        HScroll1->setValue(int(CInt(d.value)));
    if (d.kind != ProfileEntry::Kind::Refused)
        dropUnstoredElevation();
    showProfileLine();
}

void hadarrcd::orec_Click() {
    if (actionsHeld())
        return;
    put(orec, "");
}

void hadarrcd::VScroll1_Change() {
    put(ship, NumText(elevationBarValue()));
    bilt_click();
}

void hadarrcd::ship_Click() {
    if (actionsHeld())
        return;
    put(ship, "");
}

// A length that is not one number (two pasted cells, "1,5") resets
// nothing: "Calculate" refuses it naming the box.
void hadarrcd::txtm1_Change() {
    if (const std::optional<double> length = wholeNumber(typedText(txtm1)); length && *length > 10)
        command3d8_click();
}

void hadarrcd::txtm1_click() {
    if (actionsHeld())
        return;
    const InputsSettling settling(this);
    put(txtm1, "");
    clearProfile(shared().ProfileElevationText);
}
