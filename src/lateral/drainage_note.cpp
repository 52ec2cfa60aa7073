#include "lateral/drainage_note.h"

#include <optional>

#include "common/units.h"
#include "common/vbtext.h"

namespace {

// A bore (mm) in the unit of the pipe box: mm to 0.1, or inches to 0.01.
std::string boreText(double mm, bool us) {
    if (us)
        return PlainText(Int(mm / kMillimetresPerInch * 100 + 0.5) / 100) + " in";
    return PlainText(Int(mm * 10 + 0.5) / 10) + " mm";
}

// The first pipe of the class list (smallest first) whose bore is at least
// mm, as the box would show it; nothing when every pipe is narrower.
std::optional<std::string> pipeAtLeast(const FlushBlockInputs &in, double mm) {
    for (const auto &[size, bore] : in.classList)
        if (Val(bore) > 0 && Val(bore) >= mm)
            return Trim(size);
    return std::nullopt;
}

// Whether the class list holds a pipe: none before the first pick.
bool anyPipe(const FlushBlockInputs &in) {
    for (const auto &[size, bore] : in.classList)
        if (Val(bore) > 0)
            return true;
    return false;
}

// Whether the box's pipe is a pipe of the class list with this bore.
bool pipeOfClass(const FlushBlockInputs &in, const std::string &box, double mm) {
    for (const auto &[size, bore] : in.classList)
        if (Trim(size) == box && Val(bore) == mm)
            return true;
    return false;
}

} // namespace

std::string flushDrainageNote(const FlushBlockInputs &in, const FlushBlockResult &r,
                              const DrainagePipe &own) {
    if (!r.ok)
        return {};
    const std::string box = Trim(r.drainageTextChanged ? r.drainageText : in.drainageText);
    const std::string ownText = Trim(own.text);
    const double bore = r.drainageDiameter;
    if (box == ownText && bore == own.bore)
        return {};
    const bool thisRun = bore != in.drainageDiameter;
    // A kept pipe or bore is why this block's nozzle and times differ from
    // those the same block showed before an earlier run widened it.
    const std::string goBack =
        ", and this block is computed with it: to go back, pick " + ownText + ".";
    if (pipeOfClass(in, box, bore)) {
        if (thisRun)
            return "Drainage pipe enlarged to " + box + " to carry the flushing flow.";
        return "The drainage box keeps " + box + " from an earlier run" + goBack;
    }
    // The run computed with a bore that no pipe the box can show has.
    const auto wider = pipeAtLeast(in, bore);
    const std::string b = boreText(bore, in.us);
    const std::string which = !anyPipe(in) ? ""
                              : wider      ? ", which no pipe of the class has"
                                           : ", wider than any pipe of the class";
    if (!thisRun)
        return "The drainage box keeps an earlier run's " + b + " bore" + which + goBack;
    if (wider)
        return "Drainage bore needed: " + b + which + ". Pick " + *wider + " or a wider pipe.";
    if (!anyPipe(in))
        return "Drainage bore needed: " + b + ". Pick a pipe that wide or fewer laterals.";
    return "Drainage bore needed: " + b + which + ". Pick another class or fewer laterals.";
}

std::string flushDrainageBoxText(const FlushBlockInputs &in, const FlushBlockResult &r) {
    if (!r.ok || r.drainageDiameter == in.drainageDiameter)
        return {};
    const std::string box = Trim(r.drainageTextChanged ? r.drainageText : in.drainageText);
    if (r.drainageTextChanged && pipeOfClass(in, box, r.drainageDiameter))
        return box;
    return "ID " + boreText(r.drainageDiameter, in.us);
}
