#pragma once
// Checks of what the user typed into a box that holds one plain number (a
// pressure, a spacing, a length, a percentage, a flow): the whole text must be
// one decimal number, and the number must lie in the range the quantity can
// physically take, before it enters a computation. The leading-number parse
// of the text conventions reads "1,5" as 1 and "1e308" as a number that
// overflows the formulas; these checks refuse both with a line that names the
// box, so that a result is never computed from a value other than the one
// shown.
//
// Texts are taken as typed, in UTF-8, and the error lines are UTF-8: a line
// quotes what the box holds, whatever its script. A half of a UTF-16 pair
// typed without its other half, which UTF-8 has no form for, comes as the
// three bytes its code would take (0xED 0xA0..0xBF, one more), and a line
// names it by that code. Only plain ASCII can make
// up a number, so a text holding anything else is refused whichever of UTF-8
// and Windows-1252 it comes in, and a text accepted is the same in both.

#include <optional>
#include <string>
#include <string_view>

// A character's code as the windows name a character that shows nothing or
// that nothing can draw: "U+0001", "U+D83D", "U+1F600".
std::string characterCode(char32_t u);

// The number a text holds when the whole text, blanks (and NULs) around it
// aside, is one decimal number: an optional sign, digits with an optional
// decimal point, an optional exponent introduced by E, e, D or d ("1.5",
// " .5 ", "-2", "1E3"). Line breaks and tabs before and after the number
// count as blanks: a spreadsheet cell copied with Ctrl+C ends in one
// ("1\r\n"), and a paste may bring one before the value ("\t5").
// Nothing for "", "-", "1,5", "1 2", "2\t5", "&H10", "12abc", and for a
// number beyond the range of a double ("1e400", "1e-400").
std::optional<double> wholeNumber(std::string_view text);

// True when the whole text is one decimal number beyond the range of a
// double ("1e400", "-1e309", "1e-400"): a number, though wholeNumber gives
// nothing for it.
bool beyondDouble(std::string_view text);

// True when a line break or a tab in the text has something other than line
// breaks, tabs and blanks after it: several cells of a spreadsheet pasted
// into one box ("2\t5", "10\n8\n5"), which the leading-number parse would
// run together into one number.
bool holdsSeveralCells(std::string_view text);

// The text without the tabs and line breaks a pasted cell brings before or
// after its value ("\t5" and "5\r\n" give "5"), for a line that shows the
// value taken; blanks stay, and a text holding several cells is returned
// whole.
std::string withoutCellEnds(std::string_view text);

// The line that refuses such a text, naming the box: what it holds, with
// its line breaks and tabs shown as blanks, and that one value is wanted.
// The line is UTF-8.
std::string severalCellsError(const std::string &boxName, std::string_view text);

// The box and the values it accepts.
struct NumberRule {
    std::string name;         // as the error line names the box: "Pressure (bar.)"
    double min = 0;           // the physically possible range, both ends included
    double max = 0;           // (min refused where aboveMin is set)
    bool emptyIsZero = false; // an empty box reads 0 (where the window gives that a meaning)
    bool zeroAllowed = false; // 0 is accepted outside the range (the window's "none")
    // min itself is refused: the range is "above min and at most max" (a
    // spacing or a rate that only has to be above 0).
    bool aboveMin = false;
    // A number typed with a decimal comma ("1,5") is answered with the same
    // number typed with a point ("type a point: 1.5"). What is accepted
    // stays the same.
    bool commaHint = false;
};

enum class NumberProblem { None, Empty, NotANumber, OutOfRange };

struct CheckedNumber {
    double value = 0; // the number computed with; also set when only its range is wrong
    NumberProblem problem = NumberProblem::None;
    std::string error; // the line for the user (UTF-8), naming the box; empty when accepted
    bool ok() const { return problem == NumberProblem::None; }
};

CheckedNumber checkNumber(std::string_view text, const NumberRule &rule);
