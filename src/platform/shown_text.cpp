#include "platform/shown_text.h"

#include <QApplication>
#include <QGlyphRun>
#include <QStringDecoder>
#include <QStringView>
#include <QTextLayout>

#include "common/input_check.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/msgbox.h"

namespace {

// One character as a string (QString::fromUcs4 would drop a lone U+FEFF as a
// byte-order mark).
QString itself(char32_t u) {
    return QStringView(QChar::fromUcs4(u)).toString();
}

// True when the character draws something of its own.
bool drawsItself(char32_t u) {
    if (u == U' ')
        return true;
    if (!QChar::isPrint(u)) // controls, format characters, private and unassigned codes
        return false;
    switch (QChar::category(u)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
        return false;
    default:
        return true;
    }
}

// True when the font, or a font the text falls back on from it, has a glyph
// for the character: laid out alone, it takes no missing glyph.
bool fontShows(char32_t u, const QFont &font) {
    if (u < 0x80)
        return true; // every face the windows use has the ASCII signs
    QTextLayout layout(itself(u), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return false;
    for (const QGlyphRun &run : runs)
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    return true;
}

bool showsAsItself(char32_t u, const QFont &font) {
    return drawsItself(u) && fontShows(u, font);
}

QString code(char32_t u) {
    return QString::fromStdString(characterCode(u));
}

// The text in UTF-8; a half of a UTF-16 pair without its other half, which
// UTF-8 has no form for and a plain conversion turns into "?", as the three
// bytes its code would take, so that a refusal names it by its code.
std::string asTyped(const QString &text) {
    std::string out;
    qsizetype from = 0; // the start of the run not yet written
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!QChar::isSurrogate(u))
            continue;
        out += text.mid(from, i - from).toStdString();
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
        from = i + 1;
    }
    return from == 0 ? text.toStdString() : out + text.mid(from).toStdString();
}

} // namespace

std::string typedText(const TextBox *box) {
    return asTyped(box->text());
}

std::string typedCell(const Grid *grid, int row, int col) {
    return asTyped(grid->TextMatrix(row, col));
}

QString shownCharacter(char32_t u, const QFont &font) {
    return showsAsItself(u, font) ? itself(u) : code(u);
}

QString shownCharacter(const QString &ch, const QFont &font) {
    if (ch.isEmpty())
        return {};
    // A lone surrogate would read as U+FFFD, a character it is not.
    const bool pair = ch.size() >= 2 && ch.at(0).isHighSurrogate() && ch.at(1).isLowSurrogate();
    return shownCharacter(pair ? QChar::surrogateToUcs4(ch.at(0), ch.at(1)) : ch.at(0).unicode(),
                          font);
}

QString shownText(const QString &text, const QFont &font) {
    QString out;
    out.reserve(text.size());
    for (const char32_t u : text.toUcs4())
        out += showsAsItself(u, font) ? itself(u) : QLatin1Char('<') + code(u) + QLatin1Char('>');
    return out;
}

QString refusalLine(std::string_view utf8Line, const QFont &font) {
    // A U+FEFF the line begins with is a character typed, not a byte-order mark.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return shownText(utf8(QByteArrayView(utf8Line.data(), qsizetype(utf8Line.size()))), font);
}

void refusalBox(std::string_view utf8Line, const QString &title) {
    msgBox(refusalLine(utf8Line, QApplication::font()), title);
}
