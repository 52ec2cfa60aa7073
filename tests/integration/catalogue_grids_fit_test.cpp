// Every table of the catalogue windows can be read: each cell's text fits its
// row and column in the grid's own font, ends before the scroll bar of a long
// table, and a header that has room for two lines shows its unit on a line
// of its own; and the window around it passes the layout check (every table
// inside its frame, every picture's name inside its picture). Checked for
// every model's tables, in metric and US units.
#include <QFontMetrics>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/Form3cd.h"
#include "catalogue/Form4cd.h"
#include "catalogue/Form5cd.h"
#include "catalogue/form2cd.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/micro_models.h"
#include "catalogue/sprinkler_models.h"
#include "layout_check.h"
#include "platform/forms.h"
#include "platform/twips.h"

namespace {

// Where a grid's cells stop being seen: at its vertical scroll bar when a
// long table shows one, else at its border.
int seenRight(const Grid *g) {
    int right = g->width() - 1;
    for (const QScrollBar *s : g->findChildren<QScrollBar *>())
        if (s->orientation() == Qt::Vertical && s->isVisible())
            right = std::min(right, s->mapTo(g, QPoint(0, 0)).x());
    return right;
}

// The cells of a shown grid that cannot be read whole, one line each.
QStringList unreadableCells(Grid *g) {
    QStringList bad;
    if (!g->isVisible())
        return bad;
    const QFontMetrics fm(g->font());
    const int right = seenRight(g);
    for (int r = 0; r < g->Rows(); ++r) {
        // The column's left edge inside the grid's one-pixel border.
        int left = 1;
        for (int c = 0; c < g->Cols(); left += g->twipsToPixelsX(g->ColWidth(c)), ++c) {
            const QStringList lines = g->shownLines(r, c);
            // Work columns and rows of no width hold texts for the code.
            if (lines.isEmpty() || g->ColWidth(c) < 30 || g->RowHeight(r) < 30)
                continue;
            const QSize room = g->textRoom(r, c);
            int wide = 0;
            for (const QString &line : lines)
                wide = std::max(wide, fm.horizontalAdvance(line));
            const int high = lines.size() == 1 ? fm.height() : fm.lineSpacing() * lines.size();
            const QString text = g->TextMatrix(r, c);
            const QString where = QStringLiteral("%1 (%2,%3) \"%4\" as \"%5\"")
                                      .arg(g->objectName())
                                      .arg(r)
                                      .arg(c)
                                      .arg(text, lines.join('|'));
            if (wide > room.width() || high > room.height() + 1)
                bad << where + QStringLiteral(" needs %1x%2, has %3x%4")
                                   .arg(wide)
                                   .arg(high)
                                   .arg(room.width())
                                   .arg(room.height());
            // Heading lines stand centred in their column, the rest from its
            // left; either way the text ends before the scroll bar.
            const bool centred = r < g->FixedRows() && lines.size() > 1;
            const int end = left + 2 + (centred ? (room.width() + wide) / 2 : wide);
            if (end > right)
                bad << where + QStringLiteral(" ends at %1, past the seen edge at %2")
                                   .arg(end)
                                   .arg(right);
            // A heading in a row of two lines shows its unit, what follows
            // its last run of blanks, on a line of its own, also where the
            // whole heading would fit on one line.
            const QString shown = text.trimmed();
            const qsizetype run = shown.lastIndexOf(QStringLiteral("  "));
            if (r >= g->FixedRows() || run < 0 || room.height() < 2 * fm.lineSpacing())
                continue;
            const QString unit = shown.mid(run).simplified();
            bool own = false;
            for (qsizetype i = 1; i < lines.size(); ++i)
                own = own || lines.mid(i).join(' ') == unit;
            if (!own)
                bad << where + QStringLiteral(": the unit \"%1\" shares a line").arg(unit);
        }
    }
    return bad;
}

class CatalogueGridsFit : public ShellTest {
protected:
    // Runs each road from a freshly loaded window and checks its grids.
    template <class W>
    void check(const char *window, const Variant &units,
               const std::vector<std::pair<std::string, std::function<void(W *)>>> &roads,
               const std::function<std::vector<Grid *>(W *)> &grids) {
        for (const auto &[name, road] : roads) {
            SCOPED_TRACE(name);
            shared().UnitSystem = units;
            ASSERT_TRUE(Forms::show(window));
            W *w = Forms::find<W>(window);
            road(w);
            QStringList bad;
            for (Grid *g : grids(w))
                bad << unreadableCells(g);
            EXPECT_TRUE(bad.isEmpty()) << bad.join("\n").toStdString();
            QStringList layout;
            for (const layout_check::Finding &f : layout_check::findings(w))
                layout << f.text();
            EXPECT_TRUE(layout.isEmpty()) << layout.join("\n").toStdString();
            Forms::unloadAll();
        }
    }
};

TEST_F(CatalogueGridsFit, Agricultural) {
    std::vector<std::pair<std::string, std::function<void(form2cd *)>>> roads;
    // Every model picture and the three mini-sprinkler families, each with
    // the group panel that holds it.
    std::vector<std::pair<int, std::string>> pictures;
    for (const SprinklerModel &m : sprinklerModels())
        pictures.emplace_back(m.panel, m.picture);
    for (const char *family : {"Image18", "Image20", "Image21"})
        pictures.emplace_back(3, family);
    for (const auto &entry : pictures) {
        const int group = entry.first;
        const std::string picture = entry.second;
        roads.emplace_back(picture, [group, picture](form2cd *w) {
            SSCommand *buttons[] = {w->SSCommand1, w->SSCommand2, w->SSCommand3, w->SSCommand4};
            buttons[group - 1]->click();
            w->findChild<Control *>(QString::fromStdString(picture))->click();
            w->Label27->click(); // the tables
        });
    }
    // Back from a model to its group, and on to the group menu.
    for (int backs : {1, 2})
        roads.emplace_back("894 and Back x" + std::to_string(backs), [backs](form2cd *w) {
            w->SSCommand1->click();
            w->image(4)->click();
            w->Label27->click();
            for (int i = 0; i < backs; ++i)
                w->Label12->click();
        });
    for (double units : {0.0, 2.0}) {
        SCOPED_TRACE(units);
        check<form2cd>("form2cd", units, roads, [](form2cd *w) {
            return std::vector<Grid *>{w->Grid1, w->Grid2};
        });
    }
}

TEST_F(CatalogueGridsFit, Micro) {
    std::vector<std::pair<std::string, std::function<void(Form3cd *)>>> roads;
    auto seriesClick = [](Form3cd *w, const MicroSeries &m) {
        w->image(QString::fromLatin1(m.picture).mid(5).toInt())->click();
    };
    for (const MicroSeries &m : microSeries())
        roads.emplace_back(m.code, [&m, seriesClick](Form3cd *w) { seriesClick(w, m); });
    for (const SubModel &s : subModels())
        roads.emplace_back(s.code, [s, seriesClick](Form3cd *w) {
            seriesClick(w, *findMicroSeries("3970"));
            w->image(s.picture)->click();
        });
    roads.emplace_back("regulators", [seriesClick](Form3cd *w) {
        seriesClick(w, *findMicroSeries("3970"));
        w->Image4->click();
    });
    for (const GarnoliPart &p : garnoliParts())
        roads.emplace_back(p.table, [p, seriesClick](Form3cd *w) {
            seriesClick(w, *findMicroSeries("Garnoli"));
            w->image(p.picture)->click();
        });
    roads.emplace_back("4731 Bla.", [seriesClick](Form3cd *w) {
        seriesClick(w, *findMicroSeries("4731"));
        w->image(23)->click();
    });
    for (double units : {0.0, 1.0}) {
        SCOPED_TRACE(units);
        check<Form3cd>("Form3cd", units, roads, [](Form3cd *w) {
            return std::vector<Grid *>{w->Grid1, w->Grid2};
        });
    }
}

TEST_F(CatalogueGridsFit, Driplines) {
    std::vector<std::pair<std::string, std::function<void(Form5cd *)>>> roads;
    const std::vector<const char *> steps[] = {
        {"Image10", "Image2"},  {"Image10", "Image4"},  {"Image18", "Image7"},
        {"Image19", "Image8"},  {"Image20", "Image14"}, {"Image21", "Image15", "SSCommand1"},
        {"Image25", "Image27"}, {"Image31", "Image36"},
    };
    for (const auto &road : steps)
        roads.emplace_back(road.back(), [road](Form5cd *w) {
            for (const char *step : road)
                w->findChild<Control *>(step)->click();
            w->Label44->click(); // the tables
        });
    for (double units : {0.0, 1.0}) {
        SCOPED_TRACE(units);
        check<Form5cd>("Form5cd", units, roads, [](Form5cd *w) {
            return std::vector<Grid *>{w->Grid1, w->Grid2, w->Grid3};
        });
    }
}

TEST_F(CatalogueGridsFit, Lawn) {
    std::vector<std::pair<std::string, std::function<void(Form4cd *)>>> roads;
    for (int n : {1, 2, 3, 5, 6, 7, 8, 11})
        roads.emplace_back("Image" + std::to_string(n), [n](Form4cd *w) {
            w->image(n)->click();
            w->findChild<Control *>("Label17")->click(); // the table
        });
    for (double units : {0.0, 1.0}) {
        SCOPED_TRACE(units);
        check<Form4cd>("Form4cd", units, roads,
                       [](Form4cd *w) { return std::vector<Grid *>{w->Grid1}; });
    }
}

} // namespace
