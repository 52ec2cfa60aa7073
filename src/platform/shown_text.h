#pragma once
// What a user typed, as the windows read it for the number checks and as
// their refusals show it. A box or a cell keeps its text as typed; the checks
// take that text in UTF-8 and quote it in their lines, and a line shows every
// character as it is, except one that would show nothing or that no font
// reachable from the control's font can draw: that one is named by its code,
// so that a refusal never quotes something other than what was typed.

#include <QFont>
#include <QString>
#include <string>
#include <string_view>

class Grid;
class TextBox;

// The text of a box, or of a grid cell, as typed (UTF-8). A half of a UTF-16
// pair without its other half comes as the three bytes its code would take
// (see common/input_check.h), which the number checks name by its code.
std::string typedText(const TextBox *box);
std::string typedCell(const Grid *grid, int row, int col);

// The character itself, or its code ("U+00A0") where it shows nothing of its
// own: a blank other than the plain one, a line or paragraph separator, a
// control, a format character (a direction mark, a joiner, U+FEFF), a
// combining accent or a variation selector (which only change the character
// before them), a private or unassigned code; or where no font the text can
// fall back on from `font` has it.
QString shownCharacter(char32_t u, const QFont &font);
// The same for one character given as its UTF-16 units (one, or a pair): a
// surrogate without its other half is named by its own code ("U+D800").
QString shownCharacter(const QString &ch, const QFont &font);

// The text with each character as shownCharacter gives it, a code set off in
// angle brackets within the text: " \u00A010" shows as " <U+00A0>10".
QString shownText(const QString &text, const QFont &font);

// A refusal line (UTF-8) as a control with this font shows it.
QString refusalLine(std::string_view utf8Line, const QFont &font);

// Shows a refusal line (UTF-8) in a message box.
void refusalBox(std::string_view utf8Line, const QString &title = QString());
