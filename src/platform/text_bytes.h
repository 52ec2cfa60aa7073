#pragma once
// Windows-1252 bytes (the data files' texts, kept as std::string in the
// computation) to and from the QStrings the widgets show.

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

QString fromCp1252(std::string_view bytes);
// A character the code page lacks becomes "?". Characters up to U+00FF are
// their own byte, so texts made with QString::fromLatin1 come back unchanged.
std::string toCp1252(const QString &text);

// The characters of the text that Windows-1252 cannot hold, each once, in
// the order they first come: letters of other scripts, emoji, direction
// marks, a zero-width no-break space, and the C1 controls U+0080 to U+009F,
// whose bytes the code page gives to other characters ("\u20AC" and its
// like). Exactly the characters whose bytes from toCp1252 read back as
// something else.
QStringList charsNotInCp1252(const QString &text);

// A fixed text never written holds NULs: what is shown of a text ends at its
// first NUL.
QString upToNul(const QString &text);
