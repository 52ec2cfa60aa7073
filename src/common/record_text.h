#pragma once
// What a sound text record of a data file can hold. The data files are
// single-byte text (Windows-1252) written by the program's own generators: a
// control byte, or a number field that is not a number, means the bytes are
// not what was written, and the record must not reach the screen as data.

#include <string>
#include <string_view>

// A byte below 32, or 127: no text field of a data file holds one.
bool isControlByte(unsigned char c);
bool holdsControlBytes(std::string_view text);
// The text with every control byte except those in `kept` turned into a blank:
// a line break or tab pasted into a one-line box, or a stray control byte in
// a box, is stored as a blank that trimming and the number parse pass over.
std::string blankControlBytes(std::string_view text, std::string_view kept = {});

// Printable ASCII only (32 to 126): what a designation, a date or a type
// code holds; a byte above 126 there is a byte of something else.
bool isPlainText(std::string_view text);

// Blank, or a decimal number as a whole (blanks around it allowed): an
// optional sign, digits with at most one point, at least one digit.
bool isBlankOrNumber(std::string_view text);
